// The desktop window: an SDL2 window with a GLES 2.0 context, its events and its clock.
// Implements: choosing the SDL video driver (for instance "offscreen", which gives a GLES context
// on Mesa with no display); RGBA 8-bit colour, 24-bit depth and 8-bit stencil requested before the
// window is made; a resizable window, F11 toggling desktop fullscreen; vsync when the driver has
// it, and pacing to the frame interval when presenting does not wait for the display; mouse and
// touch as one finger in frame pixels (a touch's synthesised mouse events are dropped); Escape,
// Backspace and AC Back as the back key; minimise/hide as background, restore/show as foreground;
// closing as quitting.
// The frame is the drawable's size when the window opens and stays so: the game lays itself out
// once for the window's shape at start-up, so a window later resized (or made fullscreen) to another
// shape shows that same frame scaled to fit, with black bars, and input is mapped back into it.
// Does not: draw (Gles2Renderer does), map pixels to design points (the director does), report
// resizes to the game (the frame never changes), or make more than one GL context.
#pragma once

#include "engine/platform/Window.h"
#include "engine/render/Gles2Renderer.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace kit {

class SdlWindow final : public Window {
public:
    struct Options {
        std::string title = "Tumbrelo";
        int width = 405; // a phone's shape
        int height = 720;
        // SDL video driver to use ("offscreen", "x11", ...); empty lets SDL choose.
        std::string videoDriver;
        bool fullscreen = false;
        bool vsync = true;
        // The shortest time between two presents, in seconds; 0 presents as fast as possible.
        double frameInterval = 1.0 / 60.0;
        // With the offscreen driver, whose surface no one sees: the frame is kept in the renderers'
        // canvas (createRenderer) and the driver's surface is one pixel, so that its storage (four
        // bytes a pixel of the frame) is not held for nothing. The drawable's size is still the
        // window's. For runs that read their frames through the renderer (Renderer::readPixels), not
        // from the drawable; ignored where the context cannot keep frames in a canvas.
        bool frameInRenderer = false;
    };

    // Opens the window and makes its GL context current. nullptr, with the reason in `error`, when
    // no window or no GLES 2.0 context can be had.
    static std::unique_ptr<SdlWindow> open(const Options& options, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Window
    Size frameSize() const override;
    void pumpEvents(WindowEvents& events) override;
    void present() override;
    double now() const override;
    void sleep(double seconds) override;

    // Where the frame is shown on the drawable: its size and the fitted rectangle, in pixels from
    // the lower-left corner (GL's viewport convention).
    struct Surface {
        int width = 0, height = 0;
        int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
        bool operator==(const Surface&) const = default;
    };
    // Called with the surface now and whenever it changes (the renderer's viewport follows it).
    void setSurfaceListener(std::function<void(const Surface&)> listener);
    // A renderer for this window's context whose viewport follows the surface (through the
    // surface listener). It must go before the window does (the engine that owns it first). The
    // renderers made one after another (a script's launches) share the context's programs and
    // buffers, so each launch neither compiles them again nor has the driver generate its code anew.
    std::unique_ptr<Gles2Renderer> createRenderer();
    const Surface& surface() const { return surface_; }
    // Handles one SDL event as pumpEvents would (tests feed synthetic events through it).
    void handleEvent(const SDL_Event& event, WindowEvents& events);

    // Switches between a window and desktop fullscreen.
    void toggleFullscreen();
    bool isFullscreen() const;
    // The drawable in pixels (what the renderer covers; with frameInRenderer, the window's size).
    int pixelWidth() const;
    int pixelHeight() const;
    // True when presenting was asked to wait for the display and the driver accepted.
    bool hasVsync() const { return vsync_; }
    // The SDL video driver in use ("offscreen", "x11", ...).
    const std::string& videoDriver() const { return driver_; }
    SDL_Window* handle() const { return window_; }

private:
    SdlWindow() = default;
    void updateSurface();
    // A point of the window (screen coordinates) in frame pixels.
    Vec2 windowToFrame(float x, float y) const;
    // Cancels the mouse button or finger held down: its release goes to whatever takes the focus.
    void letGo(WindowEvents& events);
    // The window's size in screen coordinates.
    void windowSize(int& w, int& h) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::shared_ptr<Gles2Renderer::Gpu> gpu_; // what the renderers on context_ share
    bool vsync_ = false;
    double frameInterval_ = 0;
    double lastPresent_ = -1;
    std::string driver_;
    std::function<void(const Surface&)> surfaceListener_;
    Surface surface_;
    int frameW_ = 1, frameH_ = 1;
    int standInW_ = 0, standInH_ = 0; // the window's size when its surface is one pixel (frameInRenderer)
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    long long finger_ = 0;
};

} // namespace kit
