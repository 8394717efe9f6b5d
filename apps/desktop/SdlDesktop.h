// What the desktop host takes from SDL: the per-user data folder, opening an address in the
// desktop's browser or mail program, and showing the grown-up question as a dialog.
// Implements: SDL_GetPrefPath, SDL_OpenURL (which runs the desktop's opener with the address as
// one argument, never through a shell), SDL_ShowMessageBox with one button per answer and a
// Cancel button (Escape). Does not: check addresses (HostSettings does), know whether a browser
// really opened (SDL_OpenURL answers success whenever an opener could be started).
#pragma once

#include "ParentalGate.h"

#include <optional>
#include <string>

struct SDL_Window;

namespace desktop {

// The per-user folder for progress and the host's files (~/.local/share/tumbrelo/ on Linux),
// created when missing; empty when SDL cannot give one.
std::string sdlDataFolder();

// Opens an address with the desktop's opener; false when SDL could not start one.
bool openAddressWithSdl(const std::string& address);

// Shows the question as a dialog over `parent` (may be nullptr) and waits for an answer; nothing
// when it was cancelled or no dialog can be shown.
std::optional<int> askWithSdlDialog(SDL_Window* parent, const GateQuestion& question);

} // namespace desktop
