// The game's part in automation scripts: the variables a script reads with expect-var (the
// working variables of CustomVar, the host counters of GlobalVar, and the running screen's
// frozen, nextScene and panelMode), the host's reports a script can play (finish-video KEY,
// banner-loaded yes|no), video-available yes|no, and set-today DATE for the once-a-day bonus.
// docs/launcher.md lists them.
#pragma once

#include "engine/platform/Application.h"

#include <memory>

namespace kit {
class AutomationHooks;
} // namespace kit

namespace desktop {

// Adds the game's variables and commands to a script session.
void installGameAutomation(kit::AutomationHooks& hooks);

// The game for one launch of a script: its process-wide state put back to launch values first,
// so a second launch in one script starts as a restarted program would (only the store is kept).
std::unique_ptr<kit::Application> makeFreshGame();

} // namespace desktop
