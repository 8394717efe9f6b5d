// The desktop window's events become the engine's: mouse and touch as one finger in frame pixels,
// the back key, background and foreground, quitting; and a resized window keeps its start-up frame.
#include "engine/platform/SdlWindow.h"

#include "engine/input/KeyCode.h"
#include "engine/render/Gles2Renderer.h"

#include <SDL.h>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tests drive a window on SDL's offscreen driver and compare what it reports with fixed
// values. Hand-made SDL events go through handleEvent, or queued ones through pumpEvents, and the
// Recorder turns each callback into one string in arrival order, so a missing, extra or reordered
// event fails the comparison. The mapping suite plays short sequences rather than single events,
// because the window remembers which pointer is down and that decides what a later motion or
// release becomes. The remaining tests check how the frame sits in its surface, and the last one
// also draws and reads pixels back.
class Recorder final : public kit::WindowEvents {
public:
    std::vector<std::string> seen;

    void touch(kit::TouchPhase phase, int id, kit::Vec2 p) override {
        // Indexed by the phase's numeric value, so the order here has to match the TouchPhase
        // enumerators; a reordered enum would mislabel touches.
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        std::ostringstream s;
        // Rounding to whole pixels keeps the expected strings exact; halves go away from zero, so
        // 202.5 is written as 203.
        s << "touch " << names[static_cast<int>(phase)] << " " << id << " " << std::lround(p.x) << " "
          << std::lround(p.y);
        seen.push_back(s.str());
    }
    void key(int keyCode, bool pressed) override {
        seen.push_back("key " + std::to_string(keyCode) + (pressed ? " down" : " up"));
    }
    void resized(kit::Size) override { seen.push_back("resized"); }
    void enteredBackground() override { seen.push_back("background"); }
    void enteredForeground() override { seen.push_back("foreground"); }
    void quitRequested() override { seen.push_back("quit"); }
};

// Returns null when opening fails. The failure is only recorded here, with SDL's reason, because a
// function that returns a value cannot use ASSERT; callers therefore assert the pointer themselves
// before using it.
std::unique_ptr<kit::SdlWindow> openOffscreen(int w = 405, int h = 720) {
    kit::SdlWindow::Options options;
    options.videoDriver = "offscreen";
    options.width = w;
    options.height = h;
    std::string error;
    auto window = kit::SdlWindow::open(options, error);
    EXPECT_TRUE(window) << error;
    return window;
}

// Synthetic SDL events, as the drivers would send them.
SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // SDL puts SDL_TOUCH_MOUSEID here on the mouse events it synthesises from a touch; the default
    // 0 plays a real mouse.
    e.button.which = which;
    e.button.button = button;
    e.button.x = x, e.button.y = y;
    return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x, e.motion.y = y;
    return e;
}
// Touch positions are fractions of the window, from 0 to 1, whereas the mouse helpers take window
// pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}
SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// The id is a parameter so that a case can also address a window other than the one under test.
SDL_Event windowEvent(Uint8 what, Uint32 windowId) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = windowId;
    return e;
}
SDL_Event quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

struct EventCase {
    const char* name;
    // A function rather than a ready vector, because the window's id exists only once the test has
    // opened it. Lambdas without captures convert to this pointer.
    std::vector<SDL_Event> (*events)(Uint32 windowId);
    std::vector<std::string> expected;
};
// googletest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class WindowEventMapping : public ::testing::TestWithParam<EventCase> {};

TEST_P(WindowEventMapping, BecomesTheEnginesEvents) {
    // A fresh window for each case: some sequences end with a finger still down, which would
    // otherwise change how the next case's events are read.
    auto window = openOffscreen();
    ASSERT_TRUE(window);
    Recorder recorder;
    for (const SDL_Event& e : GetParam().events(SDL_GetWindowID(window->handle())))
        window->handleEvent(e, recorder);
    EXPECT_EQ(recorder.seen, GetParam().expected);
}

const Uint8 kMinimized = SDL_WINDOWEVENT_MINIMIZED, kHidden = SDL_WINDOWEVENT_HIDDEN,
            kRestored = SDL_WINDOWEVENT_RESTORED, kShown = SDL_WINDOWEVENT_SHOWN,
            kClose = SDL_WINDOWEVENT_CLOSE, kFocusLost = SDL_WINDOWEVENT_FOCUS_LOST;

// The lambda at the end makes each case's name part of the test's name, so names must be unique
// and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Events, WindowEventMapping,
    ::testing::Values(EventCase{"MouseDragIsOneFinger",
                                [](Uint32) {
                                    // Five events give three strings: motion counts only between
                                    // press and release, so the moves to (5, 5) and (130, 250)
                                    // vanish.
                                    return std::vector{mouseMotion(5, 5), mouseButton(true, 100, 200),
                                                       mouseMotion(110, 220), mouseButton(false, 120, 240),
                                                       mouseMotion(130, 250)};
                                },
                                {"touch began 0 100 200", "touch moved 0 110 220", "touch ended 0 120 240"}},
                      EventCase{"OtherMouseButtonsAreIgnored",
                                [](Uint32) {
                                    // The right button must neither begin nor end a touch.
                                    return std::vector{mouseButton(true, 10, 10, 0, SDL_BUTTON_RIGHT),
                                                       mouseButton(false, 10, 10, 0, SDL_BUTTON_RIGHT)};
                                },
                                {}},
                      EventCase{"ATouchIsTakenOnceNotAlsoAsItsMouseCopy",
                                [](Uint32) {
                                    // On a 405 by 720 window 0.5 across is 202.5, recorded as 203,
                                    // and 0.25 down is 180. Finger 7 is reported as id 1, apart
                                    // from the mouse's id 0. Were the copies taken too, a second
                                    // "touch began 0 202 180" would follow the first line.
                                    return std::vector{finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
                                                       mouseButton(true, 202, 180, SDL_TOUCH_MOUSEID),
                                                       finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
                                                       mouseMotion(202, 360, SDL_TOUCH_MOUSEID),
                                                       finger(SDL_FINGERUP, 7, 1.0f, 0.5f),
                                                       mouseButton(false, 405, 360, SDL_TOUCH_MOUSEID)};
                                },
                                {"touch began 1 203 180", "touch moved 1 203 360", "touch ended 1 405 360"}},
                      EventCase{"ASecondFingerIsIgnored",
                                [](Uint32) {
                                    // Finger 2 comes and goes while finger 1 is held, and its lift
                                    // must not end finger 1's touch. That one ends at 0.2 of each
                                    // side: 81 and 144.
                                    return std::vector{finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f),
                                                       finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
                                                       finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f),
                                                       finger(SDL_FINGERUP, 2, 0.8f, 0.8f),
                                                       finger(SDL_FINGERUP, 1, 0.2f, 0.2f)};
                                },
                                {"touch began 1 41 72", "touch ended 1 81 144"}},
                      EventCase{"EscapeBackspaceAndAcBackAreTheBackKey",
                                [](Uint32) {
                                    // Seven events, four strings: the auto-repeat of Escape is
                                    // dropped, and the letter and Return produce nothing. The lone
                                    // presses of Backspace and AC_BACK show that each maps to code
                                    // 6 by itself.
                                    return std::vector{key(true, SDLK_ESCAPE),  key(true, SDLK_ESCAPE, true),
                                                       key(false, SDLK_ESCAPE), key(true, SDLK_BACKSPACE),
                                                       key(true, SDLK_AC_BACK), key(true, SDLK_a),
                                                       key(true, SDLK_RETURN)};
                                },
                                {"key 6 down", "key 6 up", "key 6 down", "key 6 down"}},
                      EventCase{"MinimiseAndHideAreBackgroundRestoreAndShowForeground",
                                [](Uint32 id) {
                                    // The last event carries another window's id and must be
                                    // ignored, so five events leave four strings.
                                    return std::vector{windowEvent(kMinimized, id),
                                                       windowEvent(kRestored, id), windowEvent(kHidden, id),
                                                       windowEvent(kShown, id),
                                                       windowEvent(kMinimized, id + 1)};
                                },
                                {"background", "foreground", "background", "foreground"}},
                      EventCase{"ClosingQuits",
                                [](Uint32 id) {
                                    // Closing the window and SDL's own quit event are separate
                                    // routes, and each reports a quit; the two are not merged.
                                    return std::vector{windowEvent(kClose, id), quit()};
                                },
                                {"quit", "quit"}},
                      EventCase{"LosingFocusMidDragCancelsTheTouch",
                                [](Uint32 id) {
                                    // After the cancel, the rest of the old drag is silent: the
                                    // motion and the release at (60, 60) belong to no touch. The
                                    // press at (70, 70) then starts a new one. A cancel carries no
                                    // position, hence the zeros.
                                    return std::vector{mouseButton(true, 50, 50), windowEvent(kFocusLost, id),
                                                       mouseMotion(60, 60), mouseButton(false, 60, 60),
                                                       mouseButton(true, 70, 70)};
                                },
                                {"touch began 0 50 50", "touch cancelled 0 0 0", "touch began 0 70 70"}},
                      // The finger's lift goes to whatever took the focus: until it was let go here,
                      // every later finger was taken for a second one and ignored.
                      EventCase{"LosingFocusOrHidingMidTouchLetsTheFingerGo",
                                [](Uint32 id) {
                                    // Losing focus cancels finger 3, so finger 4 can begin.
                                    // Minimising cancels finger 4 before the background is
                                    // reported, and its late lift is ignored. Finger 5 then begins
                                    // at 0.9 of each side: 364.5, recorded as 365, and 648.
                                    return std::vector{finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f),
                                                       windowEvent(kFocusLost, id),
                                                       finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f),
                                                       windowEvent(kMinimized, id),
                                                       windowEvent(kRestored, id),
                                                       finger(SDL_FINGERUP, 4, 0.5f, 0.5f),
                                                       finger(SDL_FINGERDOWN, 5, 0.9f, 0.9f)};
                                },
                                {"touch began 1 41 72", "touch cancelled 1 0 0", "touch began 1 203 360",
                                 "touch cancelled 1 0 0", "background", "foreground",
                                 "touch began 1 365 648"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlWindow, OpensTheRequestedDriverWithItsSizeAsTheFrame) {
    auto window = openOffscreen(405, 720);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->videoDriver(), "offscreen");
    EXPECT_EQ(window->frameSize(), kit::Size(405, 720));
    const kit::SdlWindow::Surface& s = window->surface();
    // The first pair is the whole surface, then come the offset and size of the frame within it;
    // here the frame fills the surface, so there are no bars.
    EXPECT_EQ(s, (kit::SdlWindow::Surface{405, 720, 0, 0, 405, 720}));
}

// A window made wider than its start-up shape shows the same frame in the middle, with bars, and a
// click maps back into the frame.
TEST(SdlWindow, AResizedWindowKeepsItsFrameFittedAndMapsInputIntoIt) {
    auto window = openOffscreen(405, 720);
    ASSERT_TRUE(window);
    std::vector<kit::SdlWindow::Surface> surfaces;
    // Registered before the resize so that the new surface is captured when it is reported.
    window->setSurfaceListener([&](const kit::SdlWindow::Surface& s) { surfaces.push_back(s); });
    SDL_SetWindowSize(window->handle(), 810, 360);
    Recorder recorder;
    // The resize arrives through SDL's event queue, so the listener's result is checked only after
    // pumping.
    window->pumpEvents(recorder);
    ASSERT_FALSE(surfaces.empty());
    // The smaller of 810/405 = 2 and 360/720 = 0.5 is the scale, giving a frame 202.5 wide,
    // rounded to 203, and 360 high. The 607 pixels left over are split into bars, so the frame
    // starts at 303. Only the last report counts, since resizing may produce several.
    EXPECT_EQ(surfaces.back(), (kit::SdlWindow::Surface{810, 360, 303, 0, 203, 360}));
    EXPECT_EQ(window->frameSize(), kit::Size(405, 720)) << "the game's frame does not change";
    // Drops whatever the resize itself recorded, leaving just the two clicks below.
    recorder.seen.clear();
    // 101 pixels past the left bar is about 202 frame pixels at half scale, and 180 down becomes
    // 360. The release at (303, 0) is the frame's own corner, so it maps to (0, 0).
    window->handleEvent(mouseButton(true, 303 + 101, 180), recorder);
    window->handleEvent(mouseButton(false, 303, 0), recorder);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"touch began 0 202 360", "touch ended 0 0 0"}));
}

// Offscreen with the frame kept in the renderer: the driver's surface is one pixel, yet the window
// reports its own size, maps input into it, and its renderers read back whole frames, those that
// clip and those that do not.
TEST(SdlWindow, AFrameKeptInTheRendererNeedsNoSurfaceOfItsSize) {
    kit::SdlWindow::Options options;
    options.videoDriver = "offscreen";
    options.width = 64;
    options.height = 48;
    options.frameInRenderer = true;
    std::string error;
    auto window = kit::SdlWindow::open(options, error);
    ASSERT_TRUE(window) << error;
    // SDL is asked directly, because the window's own surface() reports the 64 by 48 frame and
    // would not reveal the one-pixel drawable.
    int drawableW = 0, drawableH = 0;
    SDL_GL_GetDrawableSize(window->handle(), &drawableW, &drawableH);
    EXPECT_EQ(drawableW * drawableH, 1) << "the driver's surface";
    EXPECT_EQ(window->frameSize(), kit::Size(64, 48));
    EXPECT_EQ(window->surface(), (kit::SdlWindow::Surface{64, 48, 0, 0, 64, 48}));
    Recorder recorder;
    window->handleEvent(mouseButton(true, 40, 12), recorder);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"touch began 0 40 12"}));

    auto renderer = window->createRenderer();
    ASSERT_TRUE(renderer->ready());
    // Fills a rectangle with one colour and no texture. The corners run counter-clockwise from the
    // lower left, with y growing upwards.
    auto rect = [&](float x, float y, float w, float h, kit::Color4B c) {
        const kit::Vertex v[4] = {
            {x, y, 0, 1, c}, {x + w, y, 1, 1, c}, {x + w, y + h, 1, 0, c}, {x, y + h, 0, 0, c}};
        renderer->drawQuad(nullptr, kit::Blend::Alpha, v);
    };
    // The colour at (x, y), design points from the lower left, of a frame read back top row first.
    auto at = [](const std::vector<std::uint8_t>& px, int x, int y) {
        // Row 0 is the top, so y is flipped: (44, 5) lies in row 42, and its pixel starts at byte
        // (42 * 64 + 44) * 4 = 10928.
        const std::size_t i = (static_cast<std::size_t>(47 - y) * 64 + x) * 4;
        return std::vector<int>{px[i], px[i + 1], px[i + 2]};
    };
    kit::FrameInfo frame;
    // The visible size equals the frame size, so one design point is one pixel and the sampled
    // positions need no scaling.
    frame.visibleSize = {64, 48};
    frame.clear = {0, 0, 255, 255};
    // The clipping frame sits between two plain ones: the first proves drawing works before any
    // clip, the last that clipping leaves nothing behind to affect a later frame.
    for (const bool clips : {false, true, false}) {
        SCOPED_TRACE(clips ? "a frame that clips" : "a frame without clips");
        renderer->beginFrame(frame);
        rect(0, 0, 32, 48, {255, 0, 0, 255});
        if (clips) {
            // The order matters: what is drawn after beginClipMask shapes the mask, and what
            // follows beginClipContent shows only inside it. The mask spans x 40 to 48, so the
            // green rectangle from 32 to 64 survives just there.
            renderer->beginClipMask(1, false);
            rect(40, 0, 8, 48, {255, 255, 255, 255});
            renderer->beginClipContent();
            rect(32, 0, 32, 48, {0, 255, 0, 255});
            renderer->endClip();
        }
        renderer->endFrame();
        int w = 0, h = 0;
        const std::vector<std::uint8_t> px = renderer->readPixels(w, h);
        ASSERT_EQ(w, 64);
        ASSERT_EQ(h, 48);
        EXPECT_EQ(at(px, 10, 40), (std::vector<int>{255, 0, 0}));
        // x 44 is inside the mask: green when clipping, otherwise the blue clear colour. The next
        // check, at x 60, is under the green rectangle but outside the mask, so it stays blue in
        // all three frames.
        EXPECT_EQ(at(px, 44, 5), (std::vector<int>{0, clips ? 255 : 0, clips ? 0 : 255}));
        EXPECT_EQ(at(px, 60, 30), (std::vector<int>{0, 0, 255})) << "outside the clip";
    }
    // Checked once at the end, after both kinds of frame have been drawn and read back.
    EXPECT_EQ(renderer->stats().glErrors, 0);
}

} // namespace
