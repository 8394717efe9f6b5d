// SdlMessageBox: the MessageBox over SDL_ShowSimpleMessageBox.
// Implements: an information dialog with the text, the title and one OK button, modal to the
// game's window; the log as the fallback when SDL cannot show a dialog (headless, no display).
// Does not implement: other buttons, icons, a dialog that leaves the game running behind it (the
// game's notices wait for the player to read them, so the loop resumes when the dialog closes).
#include "engine/platform/SdlMessageBox.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <string>

namespace kit {

void SdlMessageBox::show(std::string_view text, std::string_view title) {
    std::string t(title), m(text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), parent_) == 0) return;
    logLine("message", t + ": " + m + " (no dialog: " + SDL_GetError() + ")");
}

} // namespace kit
