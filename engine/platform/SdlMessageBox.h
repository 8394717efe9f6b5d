// The desktop message box: a real SDL dialog over the game's window. Where no dialog can be shown
// (no display), the message is written to the log instead.
#pragma once

#include "engine/platform/MessageBox.h"

struct SDL_Window;

namespace kit {

class SdlMessageBox final : public MessageBox {
public:
    // `parent` is the window the dialog belongs to; nullptr for none.
    explicit SdlMessageBox(SDL_Window* parent = nullptr) : parent_(parent) {}

    // Shows the dialog and returns when the player closes it.
    void show(std::string_view text, std::string_view title) override;

private:
    SDL_Window* parent_;
};

} // namespace kit
