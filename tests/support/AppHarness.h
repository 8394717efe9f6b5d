// The C++ test harness: an application driven headless through kit::AppSession, with GoogleTest
// assertions whose failures say what was on the screen instead.
//
//     kit::test::AppHarness h({.frameSize = {640, 960}, .seed = 3, .resourceRoot = TUMBRELO_ASSETS});
//     ASSERT_TRUE(h.launch<AppDelegate>());
//     ASSERT_TRUE(h.waitForScene("SceneMenu", 10));
//     ASSERT_TRUE(h.tapPicture("gfx/SceneMenu/ButtonPlay1.png"));
//     h.wait(0.6);
//     EXPECT_TRUE(h.expectScene("ScenePilihMonster"));
//     EXPECT_EQ(h.audio().timesPlayed("sfx/touch.ogg"), 1);
//
// Everything of AppSession is available (time, input, finding nodes, the recorders, the store, the
// hooks); the methods below only turn its CheckResults into assertion results.
#pragma once

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/automation/AppSession.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/platform/RecordingMessageBox.h"
#include "engine/render/Renderer.h" // SessionOptions makes renderers: callers need the full type
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace kit::test {

// A CheckResult as a GoogleTest assertion result (its message when it failed).
inline ::testing::AssertionResult holds(const CheckResult& result) {
    if (result.passed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << result.message;
}

class AppHarness : public AppSession {
public:
    using AppSession::AppSession;

    using AppSession::launch;
    // Starts a default-constructed App; succeeds when it started.
    template <class App>::testing::AssertionResult launchApp() {
        if (AppSession::launch<App>()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the application could not start";
    }

    ::testing::AssertionResult tap(const Showing& what) { return holds(AppSession::tap(what)); }
    using AppSession::tap;
    ::testing::AssertionResult tapPicture(std::string_view path) {
        return holds(AppSession::tapPicture(path));
    }
    ::testing::AssertionResult tapText(std::string_view text) { return holds(AppSession::tapText(text)); }

    // Ticks until the named screen runs, for at most `maxSeconds` of virtual time.
    ::testing::AssertionResult waitForScene(std::string_view name, double maxSeconds) {
        if (waitUntil([&] { return sceneName() == name; }, maxSeconds)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "after " << maxSeconds << " s the running screen is " << sceneName() << ", not " << name;
    }

    ::testing::AssertionResult expectNode(const NodeExpectation& e) const {
        return holds(AppSession::expectNode(e));
    }
    // A visible node shows the picture (near `at`, when given).
    ::testing::AssertionResult showsPicture(std::string_view path) const {
        return expectNode({Showing::picture(std::string(path))});
    }
    ::testing::AssertionResult showsPicture(std::string_view path, Vec2 at, float tolerance = 1) const {
        return expectNode(
            {Showing::picture(std::string(path)), NodeExpectation::State::Visible, at, tolerance});
    }
    // A visible label shows the text.
    ::testing::AssertionResult showsText(std::string_view text) const {
        return expectNode({Showing::text(std::string(text))});
    }
    // No visible node shows the picture.
    ::testing::AssertionResult hidesPicture(std::string_view path) const {
        return expectNode({Showing::picture(std::string(path)), NodeExpectation::State::Hidden});
    }
    ::testing::AssertionResult hidesText(std::string_view text) const {
        return expectNode({Showing::text(std::string(text)), NodeExpectation::State::Hidden});
    }
    ::testing::AssertionResult expectScene(std::string_view name) const {
        return holds(AppSession::expectScene(name));
    }
    ::testing::AssertionResult expectStore(std::string_view key, std::string_view value) const {
        return holds(AppSession::expectStore(key, value));
    }
    ::testing::AssertionResult expectVariable(std::string_view name, std::string_view value) const {
        return holds(AppSession::expectVariable(name, value));
    }
    ::testing::AssertionResult expectNoMissingPictures() const {
        return holds(AppSession::expectNoMissingPictures());
    }
};

} // namespace kit::test
