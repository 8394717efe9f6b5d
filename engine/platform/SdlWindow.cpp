#include "engine/platform/SdlWindow.h"

#include "engine/base/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Gles2Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <span>

namespace kit {
namespace {

void requestGles2(int depthBits, int stencilBits) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& options, std::string& error) {
    if (!options.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow()); // from here its destructor balances the init
    const char* current = SDL_GetCurrentVideoDriver();
    w->driver_ = current ? current : "";
    if (!options.videoDriver.empty() && w->driver_ != options.videoDriver) {
        error = "video already runs on the " + w->driver_ + " driver, not " + options.videoDriver;
        return nullptr;
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The depth buffer is asked for but never used by the renderer: drop it if it is what fails.
    // The offscreen driver's surface is a pbuffer that keeps its pixels, which the renderer draws
    // into directly: without depth and stencil there (frames that clip go through a canvas with a
    // stencil of its own) a software rasterizer takes its faster paths, and the buffers' memory is
    // saved.
    struct Buffers {
        int depth, stencil;
    };
    const bool offscreen = w->driver_ == "offscreen";
    static constexpr Buffers kAttempts[] = {{0, 0}, {24, 8}, {0, 8}};
    auto create = [&](int width, int height) {
        for (const Buffers& buffers : std::span(kAttempts).subspan(offscreen ? 0 : 1)) {
            requestGles2(buffers.depth, buffers.stencil);
            w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
            if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
            if (w->context_) return true;
            error = SDL_GetError();
            if (w->window_) SDL_DestroyWindow(w->window_);
            w->window_ = nullptr;
        }
        return false;
    };
    // The offscreen driver makes the surface at the window's size, once: a window of one pixel has
    // a surface of one pixel.
    if (offscreen && options.frameInRenderer && create(1, 1)) {
        if (Gles2Renderer::canKeepFramesInCanvas()) {
            w->standInW_ = std::max(1, options.width);
            w->standInH_ = std::max(1, options.height);
        } else {
            SDL_GL_DeleteContext(static_cast<SDL_GLContext>(w->context_));
            SDL_DestroyWindow(w->window_);
            w->context_ = nullptr;
            w->window_ = nullptr;
        }
    }
    if (!w->context_ && !create(options.width, options.height)) {
        error = "no GLES 2.0 window: " + error;
        return nullptr;
    }
    int stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    if (stencil < 8 && !offscreen)
        logLine("platform",
                "the GL surface has " + std::to_string(stencil) + " stencil bits; clips may fail");

    w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!w->vsync_) SDL_GL_SetSwapInterval(0);
    w->frameInterval_ = options.frameInterval;
    w->frameW_ = std::max(1, w->pixelWidth());
    w->frameH_ = std::max(1, w->pixelHeight());
    w->updateSurface();
    error.clear();
    return w;
}

SdlWindow::~SdlWindow() {
    gpu_.reset(); // while its context is current
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size SdlWindow::frameSize() const { return {static_cast<float>(frameW_), static_cast<float>(frameH_)}; }

void SdlWindow::setSurfaceListener(std::function<void(const Surface&)> listener) {
    surfaceListener_ = std::move(listener);
    if (surfaceListener_) surfaceListener_(surface_);
}

std::unique_ptr<Gles2Renderer> SdlWindow::createRenderer() {
    auto renderer = std::make_unique<Gles2Renderer>(Gles2Renderer::PathResolver{}, gpu_);
    if (renderer->ready()) gpu_ = renderer->gpu();
    // The offscreen driver draws into a pbuffer, one buffer that presenting leaves as it is.
    renderer->setSurfaceKeepsPixels(driver_ == "offscreen");
    renderer->setCanvasOnly(standInW_ > 0);
    setSurfaceListener([r = renderer.get()](const Surface& s) {
        r->setViewport(s.width, s.height, s.viewX, s.viewY, s.viewWidth, s.viewHeight);
    });
    return renderer;
}

void SdlWindow::updateSurface() {
    Surface s;
    s.width = std::max(1, pixelWidth());
    s.height = std::max(1, pixelHeight());
    const double scale =
        std::min(static_cast<double>(s.width) / frameW_, static_cast<double>(s.height) / frameH_);
    s.viewWidth = std::clamp(static_cast<int>(std::lround(frameW_ * scale)), 1, s.width);
    s.viewHeight = std::clamp(static_cast<int>(std::lround(frameH_ * scale)), 1, s.height);
    s.viewX = (s.width - s.viewWidth) / 2;
    s.viewY = (s.height - s.viewHeight) / 2;
    if (s == surface_) return;
    surface_ = s;
    if (surfaceListener_) surfaceListener_(surface_);
}

void SdlWindow::pumpEvents(WindowEvents& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event, events);
    // Some drivers change the drawable without a size event (fullscreen on X11, for one).
    updateSurface();
}

void SdlWindow::windowSize(int& w, int& h) const {
    if (standInW_ > 0) {
        w = standInW_, h = standInH_;
        return;
    }
    SDL_GetWindowSize(window_, &w, &h);
}

Vec2 SdlWindow::windowToFrame(float x, float y) const {
    int ww = 0, wh = 0;
    windowSize(ww, wh);
    const Surface& s = surface_;
    const float px = ww > 0 ? x * static_cast<float>(s.width) / ww : x;
    const float py = wh > 0 ? y * static_cast<float>(s.height) / wh : y;
    const float top = static_cast<float>(s.height - s.viewY - s.viewHeight); // the view's top row, y down
    return {(px - static_cast<float>(s.viewX)) * static_cast<float>(frameW_) /
                static_cast<float>(s.viewWidth),
            (py - top) * static_cast<float>(frameH_) / static_cast<float>(s.viewHeight)};
}

void SdlWindow::handleEvent(const SDL_Event& event, WindowEvents& events) {
    switch (event.type) {
    case SDL_QUIT:
        events.quitRequested();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        events.enteredBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        events.enteredForeground();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != SDL_GetWindowID(window_)) break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            letGo(events);
            events.enteredBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            events.enteredForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateSurface();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            letGo(events);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            events.quitRequested();
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat) break; // holding Escape is one back press
        const bool pressed = event.type == SDL_KEYDOWN;
        if (event.key.keysym.sym == SDLK_F11) {
            if (pressed) toggleFullscreen();
        } else if (isBackKey(event.key.keysym.sym)) {
            events.key(KeyCode::Back, pressed);
        }
        break;
    }
    // A touch screen also sends mouse events for each finger (which == SDL_TOUCH_MOUSEID): the
    // finger events are taken, their mouse copies dropped.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        if ((event.type == SDL_MOUSEBUTTONDOWN) == mouseDown_) break; // unpaired (focus changes)
        mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
        events.touch(mouseDown_ ? TouchPhase::Began : TouchPhase::Ended, 0,
                     windowToFrame(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        events.touch(TouchPhase::Moved, 0,
                     windowToFrame(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // One finger: the first one down is followed until it lifts; the others are ignored.
        const long long id = static_cast<long long>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            if (fingerDown_) break;
            fingerDown_ = true;
            finger_ = id;
        } else if (!fingerDown_ || id != finger_) {
            break;
        }
        int ww = 0, wh = 0;
        windowSize(ww, wh);
        const Vec2 p =
            windowToFrame(event.tfinger.x * static_cast<float>(ww), event.tfinger.y * static_cast<float>(wh));
        const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
        if (event.type == SDL_FINGERUP) fingerDown_ = false;
        events.touch(phase, 1, p);
        break;
    }
    default:
        break;
    }
}

// A drag whose button or finger is released elsewhere must not stay down forever: a finger left
// down here would make every later finger a second one, ignored.
void SdlWindow::letGo(WindowEvents& events) {
    if (mouseDown_) events.touch(TouchPhase::Cancelled, 0, windowToFrame(0, 0));
    if (fingerDown_) events.touch(TouchPhase::Cancelled, 1, windowToFrame(0, 0));
    mouseDown_ = fingerDown_ = false;
}

void SdlWindow::present() {
    SDL_GL_SwapWindow(window_);
    if (frameInterval_ <= 0) return;
    // Presenting that does not wait for the display (no vsync, the offscreen driver, Xvfb) would
    // spin the loop; wait out the rest of the frame interval instead.
    const double t = now();
    if (lastPresent_ >= 0) {
        const double early = frameInterval_ - (t - lastPresent_);
        if (early > 0.1 * frameInterval_) sleep(early);
    }
    lastPresent_ = now();
}

double SdlWindow::now() const {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void SdlWindow::sleep(double seconds) {
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(std::lround(seconds * 1000.0)));
}

void SdlWindow::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

int SdlWindow::pixelWidth() const {
    if (standInW_ > 0) return standInW_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    if (standInH_ > 0) return standInH_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

} // namespace kit
