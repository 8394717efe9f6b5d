// What a windowing backend gives the main loop: a surface with a frame size, an event pump feeding
// the same input path as every other backend, presenting a drawn frame, and a clock. The SDL
// desktop backend implements it; the renderer for the surface is handed to the Engine separately.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

namespace kit {

// Where a backend's events go (AppRunner implements it). Points are frame pixels, y down.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void touch(TouchPhase phase, int id, Vec2 framePoint) = 0;
    virtual void key(int keyCode, bool pressed) = 0;
    virtual void resized(Size frameSize) = 0;
    // The window was hidden or minimised / shown or restored again.
    virtual void enteredBackground() = 0;
    virtual void enteredForeground() = 0;
    // The user closed the window.
    virtual void quitRequested() = 0;
};

class Window {
public:
    virtual ~Window() = default;
    // The drawing surface's size in pixels.
    virtual Size frameSize() const = 0;
    // Hands every pending event to `events`.
    virtual void pumpEvents(WindowEvents& events) = 0;
    // Shows the frame just drawn.
    virtual void present() = 0;
    // A monotonic clock in seconds.
    virtual double now() const = 0;
    // Waits a little (the loop idles in the background).
    virtual void sleep(double seconds) = 0;
};

} // namespace kit
