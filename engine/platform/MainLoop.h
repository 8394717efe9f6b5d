// The real-time loop of a windowed run: pump events, tick by the real frame time (clamped to at
// most 1/20 s, so a stall does not launch pieces through walls), present; idle in the background.
#pragma once

namespace kit {

class AppRunner;
class Window;

// The longest step one frame may take, in seconds.
inline constexpr double kMaxFrameSeconds = 1.0 / 20.0;

// Launches the app and runs until it ends or the window closes. Answers the process exit code.
int runMainLoop(Window& window, AppRunner& runner);

} // namespace kit
