// The platform's message box: a text and a title. Desktop shows a dialog; headless records it.
#pragma once

#include <string_view>

namespace kit {

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // Shows the message; never blocks the game loop for longer than the dialog is open.
    virtual void show(std::string_view text, std::string_view title) = 0;
};

} // namespace kit
