/*
 * Wraps three SDL services so that callers see plain C++ values: a failed SDL call is logged with
 * SDL's error text and comes back as an empty string, false or nothing. The functions share no
 * state.
 */
#include "SdlDesktop.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <vector>

namespace desktop {

std::string sdlDataFolder() {
    // No organisation folder: the data lives in ~/.local/share/tumbrelo/ rather than one level deeper.
    char* path = SDL_GetPrefPath("", "tumbrelo");
    if (!path) {
        kit::logLine("launcher", std::string("no per-user data folder (") + SDL_GetError() + ")");
        return {};
    }
    std::string folder(path);
    // SDL allocated the path, so SDL_free releases it, and only after `folder` has its own copy.
    SDL_free(path);
    return folder;
}

bool openAddressWithSdl(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    kit::logLine("host", "cannot open " + address + " (" + SDL_GetError() + ")");
    return false;
}

std::optional<int> askWithSdlDialog(SDL_Window* parent, const GateQuestion& question) {
    constexpr int kCancel = -1;
    std::vector<std::string> labels;
    std::vector<SDL_MessageBoxButtonData> buttons;
    labels.reserve(question.choices.size());
    for (int value : question.choices)
        labels.push_back(std::to_string(value));
    // A second loop, because the buttons keep pointers into the labels: taken while `labels` was
    // still being filled, they could dangle if it had to grow.
    for (std::size_t i = 0; i < labels.size(); ++i)
        buttons.push_back({0, static_cast<int>(i), labels[i].c_str()});
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "Cancel"});

    const std::string text = question.text();
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = parent;
    data.title = "For grown-ups";
    data.message = text.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();

    int picked = kCancel;
    if (SDL_ShowMessageBox(&data, &picked) != 0) {
        kit::logLine("host", std::string("cannot show the grown-up question (") + SDL_GetError() + ")");
        return std::nullopt;
    }
    // Button ids are positions in `choices`, not values: with choices 70, 72, 75 the second button
    // gives 1, which returns 72. Cancel's -1 ends here as nothing.
    if (picked < 0 || picked >= static_cast<int>(question.choices.size())) return std::nullopt;
    return question.choices[static_cast<std::size_t>(picked)];
}

} // namespace desktop
