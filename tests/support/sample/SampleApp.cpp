/*
 * Looks screens up by name in one table, which serves the app's launch, the buttons of the other
 * screens and the "open" step alike. At launch the first scene goes to the director before the
 * music starts. The automation hooks keep no pointer to a screen: the variables look for the
 * running scene's game layer anew at each read.
 */
#include "sample/SampleApp.h"

#include "engine/audio/AudioEngine.h"
#include "engine/automation/AppSession.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "sample/SampleGame.h"
#include "sample/SampleMenu.h"
#include "sample/SampleSettings.h"

namespace sample {

namespace {

struct ScreenEntry {
    std::string_view name;
    // A function rather than a scene, so the table stays constexpr and nothing is built until a
    // screen is asked for.
    kit::RefPtr<kit::Scene> (*make)();
};

// Every screen of the sample, by name: a new screen is one file pair and one line here.
constexpr ScreenEntry kScreens[] = {
    {"SampleMenu", &SampleMenu::scene},
    {"SampleSettings", &SampleSettings::scene},
    {"SampleGame", &SampleGame::scene},
};

// Null when there is no engine or running scene, when the scene is empty, or when its first child
// is another kind of layer. Relies on SampleGame::scene() adding the game layer as the first
// child.
SampleGame* runningGame() {
    kit::Engine* engine = kit::Engine::current();
    kit::Scene* scene = engine ? engine->director().runningScene() : nullptr;
    if (!scene || scene->childCount() == 0) return nullptr;
    return dynamic_cast<SampleGame*>(scene->children().front());
}

} // namespace

kit::RefPtr<kit::Scene> makeScreen(std::string_view name) {
    for (const ScreenEntry& e : kScreens) {
        if (e.name == name) return e.make();
    }
    // The launch and "open" test for this null; the buttons pass fixed names untested, so a name
    // changed in the table must change there too.
    return nullptr;
}

std::vector<std::string> screenNames() {
    std::vector<std::string> names;
    for (const ScreenEntry& e : kScreens)
        names.emplace_back(e.name);
    return names;
}

bool SampleApp::didFinishLaunching() {
    kit::RefPtr<kit::Scene> first = makeScreen(firstScreen_);
    if (!first) return false;
    kit::Engine::get().director().runWithScene(first);
    kit::Engine::get().audio().playMusic("sfx/sample/theme.ogg", true);
    return true;
}

void SampleApp::didEnterBackground() { kit::Engine::get().audio().pauseAll(); }

void SampleApp::willEnterForeground() { kit::Engine::get().audio().resumeAll(); }

void installSampleHooks(kit::AutomationHooks& hooks) {
    hooks.addVariable("dropped", [] {
        SampleGame* game = runningGame();
        return game ? std::to_string(game->dropped()) : std::string("none");
    });
    hooks.addVariable("seconds", [] {
        SampleGame* game = runningGame();
        return game ? std::to_string(game->seconds()) : std::string("none");
    });
    hooks.addStep("open", "open SCREEN", [](kit::AppSession& session, std::span<const std::string> args) {
        if (args.size() != 1) return kit::CheckResult::fail("usage: open SCREEN");
        if (!session.isRunning()) return kit::CheckResult::fail("open needs a running app (launch first)");
        kit::RefPtr<kit::Scene> screen = makeScreen(args[0]);
        if (!screen) return kit::CheckResult::fail("no screen " + args[0]);
        kit::Engine::get().director().replaceScene(screen);
        return kit::CheckResult::pass();
    });
    hooks.addStep("bonus-ready", "bonus-ready yes|no",
                  [](kit::AppSession& session, std::span<const std::string> args) {
                      if (args.size() != 1 || (args[0] != "yes" && args[0] != "no"))
                          return kit::CheckResult::fail("usage: bonus-ready yes|no");
                      // Sets the answer the menu's gift button asks for; the class and method name
                      // must match the call in SampleMenu::claimBonus().
                      session.setHostAnswer(kHostClass, "isBonusReady", args[0] == "yes");
                      return kit::CheckResult::pass();
                  });
}

} // namespace sample
