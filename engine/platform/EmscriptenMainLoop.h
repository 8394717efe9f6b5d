// The real-time loop of a page: the browser calls one frame at each animation frame
// (emscripten_set_main_loop), and each frame pumps events, ticks by the real frame time (clamped
// as the desktop loop clamps it) and presents. A hidden tab gets no animation frames, so the
// background costs nothing; the window still reports it so the game pauses its sound.
// The loop never returns to its caller: the page keeps running until it is closed or the game
// ends, and then `ended` runs once with the exit status (the page says the game has closed).
#pragma once

#include <functional>

namespace kit {

class AppRunner;
class Window;

// Launches the app and hands the frames to the browser. The window and runner must live for the
// rest of the page (allocate them, do not keep them on main's stack).
void runEmscriptenMainLoop(Window& window, AppRunner& runner, std::function<void(int status)> ended);

} // namespace kit
