#include "app/Navigation.h"

#include "scenes/eating/SceneMakan.h"
#include "scenes/menus/SceneBreak.h"
#include "scenes/menus/SceneDailyBonus.h"
#include "scenes/menus/SceneExit.h"
#include "scenes/menus/SceneGrownUps.h"
#include "scenes/menus/SceneLoading.h"
#include "scenes/menus/SceneMenu.h"
#include "scenes/menus/SceneSetting.h"
#include "scenes/menus/SceneSplash.h"
#include "scenes/selection/ScenePilihAlat.h"
#include "scenes/selection/ScenePilihBahan.h"
#include "scenes/selection/ScenePilihKarakter.h"
#include "scenes/selection/ScenePurchaseCoin.h"
#include "scenes/serving/SceneTuangBakaran.h"
#include "scenes/serving/SceneTuangBlender.h"
#include "scenes/serving/SceneTuangOven.h"
#include "scenes/serving/SceneTuangPanci.h"
#include "scenes/serving/SceneTuangTeflon.h"
#include "scenes/stations/SceneMasakBakaran.h"
#include "scenes/stations/SceneMasakBlender.h"
#include "scenes/stations/SceneMasakOven.h"
#include "scenes/stations/SceneMasakPanci.h"
#include "scenes/stations/SceneMasakPisau.h"
#include "scenes/stations/SceneMasakTeflon.h"
#include "state/CustomVar.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"

#include <map>
#include <string>

namespace {

using Move = Navigation::Move;
constexpr int ANY_TOOL = Navigation::ANY_TOOL_CODE;
// A marker compared by its text, so no real screen may carry this name.
constexpr std::string_view STATION = Navigation::STATION_OF_CODE;

// Every screen of the game, one line each.
const Navigation::Screen screenTable[] = {
    {SceneSplash::NAME, &SceneSplash::scene},
    {SceneLoading::NAME, &SceneLoading::scene},
    {SceneMenu::NAME, &SceneMenu::scene},
    {SceneSetting::NAME, &SceneSetting::scene},
    {SceneGrownUps::NAME, &SceneGrownUps::scene},
    {SceneBreak::NAME, &SceneBreak::scene},
    {SceneExit::NAME, &SceneExit::scene},
    {SceneDailyBonus::NAME, &SceneDailyBonus::scene},
    {ScenePilihKarakter::NAME, &ScenePilihKarakter::scene},
    {ScenePilihAlat::NAME, &ScenePilihAlat::scene},
    {ScenePilihBahan::NAME, &ScenePilihBahan::scene},
    {ScenePurchaseCoin::NAME, &ScenePurchaseCoin::scene},
    {SceneMasakTeflon::NAME, &SceneMasakTeflon::scene},
    {SceneMasakBakaran::NAME, &SceneMasakBakaran::scene},
    {SceneMasakPanci::NAME, &SceneMasakPanci::scene},
    {SceneMasakPisau::NAME, &SceneMasakPisau::scene},
    {SceneTuangTeflon::NAME, &SceneTuangTeflon::scene},
    {SceneTuangBakaran::NAME, &SceneTuangBakaran::scene},
    {SceneTuangPanci::NAME, &SceneTuangPanci::scene},
    {SceneMasakOven::NAME, &SceneMasakOven::scene},
    {SceneTuangOven::NAME, &SceneTuangOven::scene},
    {SceneMasakBlender::NAME, &SceneMasakBlender::scene},
    {SceneTuangBlender::NAME, &SceneTuangBlender::scene},
    {SceneMakan::NAME, &SceneMakan::scene},
};

// Every move of the game. Where a move also changes game state or music, the leaving screen does
// that itself before it closes; this table says only where it goes and how.
const Navigation::Route routeTable[] = {
    // application and menus
    {SceneSplash::NAME, SceneSplash::Exit::TO_LOADING, SceneLoading::NAME, Move::Replace},
    {SceneLoading::NAME, SceneLoading::Exit::TO_MENU, SceneMenu::NAME, Move::Fade},
    {SceneMenu::NAME, SceneMenu::Exit::TO_SETTING, SceneSetting::NAME, Move::Fade},
    {SceneMenu::NAME, SceneMenu::Exit::TO_CHARACTERS, ScenePilihKarakter::NAME, Move::Fade},
    {SceneMenu::NAME, SceneMenu::Exit::TO_DAILY_BONUS, SceneDailyBonus::NAME, Move::Fade},
    {SceneMenu::NAME, SceneMenu::Exit::TO_FREE_COINS, ScenePurchaseCoin::NAME, Move::Fade},
    {SceneMenu::NAME, SceneMenu::Exit::TO_EXIT, SceneExit::NAME, Move::Fade},
    {SceneSetting::NAME, SceneSetting::Exit::TO_MENU, SceneMenu::NAME, Move::Fade},
    {SceneSetting::NAME, SceneSetting::Exit::TO_GROWN_UPS, SceneGrownUps::NAME, Move::Fade}, // a grown-up
    {SceneGrownUps::NAME, SceneGrownUps::Exit::TO_SETTINGS, SceneSetting::NAME, Move::Fade},
    {SceneGrownUps::NAME, SceneGrownUps::Exit::TO_FIRST_LAUNCH, SceneSplash::NAME, Move::Fade},
    {SceneBreak::NAME, SceneBreak::Exit::BACK_TO_PLAY, "", Move::Pop},
    {SceneExit::NAME, SceneExit::Exit::TO_MENU, SceneMenu::NAME, Move::Fade},
    {SceneDailyBonus::NAME, SceneDailyBonus::Exit::TO_MENU, SceneMenu::NAME, Move::Fade},
    // the coin screen leaves by CALLER_SCENE, the screen that opened it
    {ScenePurchaseCoin::NAME, ScenePurchaseCoin::Exit::TO_MENU, SceneMenu::NAME, Move::Fade},
    {ScenePurchaseCoin::NAME, ScenePurchaseCoin::Exit::TO_EATING, SceneMakan::NAME, Move::Fade},

    // selection screens
    {ScenePilihKarakter::NAME, ScenePilihKarakter::Exit::TO_PAN, SceneMasakTeflon::NAME, Move::Fade},
    {ScenePilihKarakter::NAME, ScenePilihKarakter::Exit::TO_MENU, SceneMenu::NAME, Move::Fade},
    {ScenePilihAlat::NAME, ANY_TOOL, STATION, Move::FadeOrPopWhenSliced},
    {ScenePilihAlat::NAME, ScenePilihAlat::Exit::BACK_TO_STATION, "", Move::Pop},
    {ScenePilihBahan::NAME, ANY_TOOL, STATION, Move::Fade}, // nextScene = selectedAlat
    {ScenePilihBahan::NAME, ScenePilihBahan::Exit::BACK_TO_STATION, "", Move::Pop},

    // pan, grill, pot and oven stations
    {SceneMasakTeflon::NAME, SceneMasakTeflon::Exit::HOME, SceneMenu::NAME, Move::Fade},
    {SceneMasakTeflon::NAME, SceneMasakTeflon::Exit::NEXT, SceneTuangTeflon::NAME, Move::Fade},
    {SceneMasakTeflon::NAME, SceneMasakTeflon::Exit::TO_TOOLS, ScenePilihAlat::NAME, Move::Push},
    {SceneMasakTeflon::NAME, SceneMasakTeflon::Exit::TO_PANTRY, ScenePilihBahan::NAME, Move::Push},
    {SceneMasakTeflon::NAME, SceneMasakTeflon::Exit::TO_MONSTERS, ScenePilihKarakter::NAME, Move::Fade},
    {SceneMasakBakaran::NAME, SceneMasakBakaran::Exit::HOME, SceneMenu::NAME, Move::Fade},
    {SceneMasakBakaran::NAME, SceneMasakBakaran::Exit::NEXT, SceneTuangBakaran::NAME, Move::Fade},
    {SceneMasakBakaran::NAME, SceneMasakBakaran::Exit::TO_TOOLS, ScenePilihAlat::NAME, Move::Push},
    {SceneMasakBakaran::NAME, SceneMasakBakaran::Exit::TO_PANTRY, ScenePilihBahan::NAME, Move::Push},
    {SceneMasakBakaran::NAME, SceneMasakBakaran::Exit::TO_MONSTERS, ScenePilihKarakter::NAME, Move::Fade},
    {SceneMasakPanci::NAME, SceneMasakPanci::Exit::HOME, SceneMenu::NAME, Move::Fade},
    {SceneMasakPanci::NAME, SceneMasakPanci::Exit::NEXT, SceneTuangPanci::NAME, Move::Fade},
    {SceneMasakPanci::NAME, SceneMasakPanci::Exit::TO_TOOLS, ScenePilihAlat::NAME, Move::Push},
    {SceneMasakPanci::NAME, SceneMasakPanci::Exit::TO_PANTRY, ScenePilihBahan::NAME, Move::Push},
    {SceneMasakPanci::NAME, SceneMasakPanci::Exit::TO_MONSTERS, ScenePilihKarakter::NAME, Move::Fade},
    {SceneMasakOven::NAME, SceneMasakOven::Exit::HOME, SceneMenu::NAME, Move::Fade},
    {SceneMasakOven::NAME, SceneMasakOven::Exit::NEXT, SceneTuangOven::NAME, Move::Fade},
    {SceneMasakOven::NAME, SceneMasakOven::Exit::TO_TOOLS, ScenePilihAlat::NAME, Move::Push},
    {SceneMasakOven::NAME, SceneMasakOven::Exit::TO_PANTRY, ScenePilihBahan::NAME, Move::Push},
    {SceneMasakOven::NAME, SceneMasakOven::Exit::TO_MONSTERS, ScenePilihKarakter::NAME, Move::Fade},
    // blender station: its home button leads to the character selection too
    {SceneMasakBlender::NAME, SceneMasakBlender::Exit::HOME, ScenePilihKarakter::NAME, Move::Fade},
    {SceneMasakBlender::NAME, SceneMasakBlender::Exit::NEXT, SceneTuangBlender::NAME, Move::Fade},
    {SceneMasakBlender::NAME, SceneMasakBlender::Exit::TO_TOOLS, ScenePilihAlat::NAME, Move::Push},
    {SceneMasakBlender::NAME, SceneMasakBlender::Exit::TO_PANTRY, ScenePilihBahan::NAME, Move::Push},
    {SceneMasakBlender::NAME, SceneMasakBlender::Exit::TO_MONSTERS, ScenePilihKarakter::NAME, Move::Fade},

    // knife station
    {SceneMasakPisau::NAME, SceneMasakPisau::Exit::HOME, SceneMenu::NAME, Move::Fade},
    {SceneMasakPisau::NAME, SceneMasakPisau::Exit::START_AGAIN, SceneMasakPisau::NAME, Move::Fade},
    {SceneMasakPisau::NAME, SceneMasakPisau::Exit::TO_TOOLS, ScenePilihAlat::NAME, Move::Push},
    {SceneMasakPisau::NAME, SceneMasakPisau::Exit::TO_PANTRY, ScenePilihBahan::NAME, Move::Push},
    {SceneMasakPisau::NAME, SceneMasakPisau::Exit::TO_BLENDER, SceneTuangBlender::NAME, Move::Fade},
    {SceneMasakPisau::NAME, SceneMasakPisau::Exit::TO_EATING, SceneMakan::NAME, Move::Fade},
    {SceneMasakPisau::NAME, SceneMasakPisau::Exit::TO_POT, SceneMasakPanci::NAME, Move::Fade},
    {SceneMasakPisau::NAME, SceneMasakPisau::Exit::TO_PAN, SceneMasakTeflon::NAME, Move::Fade},
    {SceneMasakPisau::NAME, SceneMasakPisau::Exit::TO_MONSTERS, ScenePilihKarakter::NAME, Move::Fade},

    // serving screens: back to their station, or on to eating
    {SceneTuangTeflon::NAME, SceneTuangTeflon::Exit::BACK, SceneMasakTeflon::NAME, Move::Fade},
    {SceneTuangTeflon::NAME, SceneTuangTeflon::Exit::NEXT, SceneMakan::NAME, Move::Fade},
    {SceneTuangBakaran::NAME, SceneTuangBakaran::Exit::BACK, SceneMasakBakaran::NAME, Move::Fade},
    {SceneTuangBakaran::NAME, SceneTuangBakaran::Exit::NEXT, SceneMakan::NAME, Move::Fade},
    {SceneTuangPanci::NAME, SceneTuangPanci::Exit::BACK, SceneMasakPanci::NAME, Move::Fade},
    {SceneTuangPanci::NAME, SceneTuangPanci::Exit::NEXT, SceneMakan::NAME, Move::Fade},
    {SceneTuangOven::NAME, SceneTuangOven::Exit::BACK, SceneMasakOven::NAME, Move::Fade},
    {SceneTuangOven::NAME, SceneTuangOven::Exit::NEXT, SceneMakan::NAME, Move::Fade},
    {SceneTuangBlender::NAME, SceneTuangBlender::Exit::BACK, SceneMasakBlender::NAME, Move::Fade},
    {SceneTuangBlender::NAME, SceneTuangBlender::Exit::NEXT, SceneMakan::NAME, Move::Fade},

    // eating: back to the station of selectedAlat, or to the coin screen when out of coins
    {SceneMakan::NAME, ANY_TOOL, STATION, Move::Fade},
    {SceneMakan::NAME, SceneMakan::Exit::TO_FREE_COINS, ScenePurchaseCoin::NAME, Move::Fade},
    // the dish is over and a break is due
    {SceneMakan::NAME, SceneMakan::Exit::TO_BREAK, SceneBreak::NAME, Move::Push},
};

// The station of each tool code, 1 to 6.
const std::string_view stationTable[] = {SceneMasakTeflon::NAME, SceneMasakBakaran::NAME,
                                         SceneMasakPanci::NAME,  SceneMasakBlender::NAME,
                                         SceneMasakPisau::NAME,  SceneMasakOven::NAME};

std::map<std::string, Navigation::Factory, std::less<>>& standIns() {
    static std::map<std::string, Navigation::Factory, std::less<>> table;
    return table;
}

// Finds the row for a move, or nullptr when there is none. A row with the exact code wins over an
// any-tool row, wherever the two stand in the table. The result points into routeTable and stays
// valid for the whole run.
const Navigation::Route* findRoute(std::string_view from, int code) {
    const Navigation::Route* anyTool = nullptr;
    for (const Navigation::Route& r : routeTable) {
        if (r.from != from) continue;
        if (r.code == code) return &r;
        // Only remembered, not returned: an exact row may still follow. For SceneMakan the
        // any-tool row comes before the coin and break rows, and returning here would hide those
        // if their codes ever fell within the tool range.
        if (r.code == ANY_TOOL && code >= 1 && code <= CustomVar::JUMLAH_ALAT) anyTool = &r;
    }
    return anyTool;
}

} // namespace

std::span<const Navigation::Screen> Navigation::screens() { return screenTable; }

std::span<const Navigation::Route> Navigation::routes() { return routeTable; }

// The range is checked against JUMLAH_ALAT and not against the table, so stationTable needs at
// least that many entries, in tool-code order. Code 1 reads entry 0, SceneMasakTeflon; code 6
// reads entry 5, SceneMasakOven; 0 gives an empty name.
std::string_view Navigation::stationOf(int toolCode) {
    if (toolCode < 1 || toolCode > CustomVar::JUMLAH_ALAT) return {};
    return stationTable[toolCode - 1];
}

kit::RefPtr<kit::Scene> Navigation::create(std::string_view name) {
    Factory factory = nullptr;
    if (auto it = standIns().find(name); it != standIns().end()) factory = it->second;
    for (const Screen& s : screenTable) {
        if (!factory && s.name == name) factory = s.factory;
    }
    if (!factory) {
        kit::logOnce("navigation", "no screen " + std::string(name) + "; staying where we are");
        return nullptr;
    }
    // Every screen is made here, so the screens' exits lead through this map from the first one on.
    Router::install({&Navigation::go, &Navigation::leads});
    kit::RefPtr<kit::Scene> scene = factory();
    if (!scene)
        kit::logLine("navigation",
                     "screen " + std::string(name) + " could not be built; staying where we are");
    return scene;
}

// Answers from the tables alone. A true result means a factory is known for the target, not that
// the factory will succeed: go can still return false after it. The way the target is chosen has
// to stay in step with go, or a screen would be told of an exit it cannot take.
bool Navigation::leads(std::string_view from, int code) {
    const Route* route = findRoute(from, code);
    if (!route) return false;
    // Pops are settled before the target is looked up because their rows name no target. The
    // sliced case reads CustomVar::isSliced at this moment, so the answer can change between this
    // call and go.
    if (route->how == Move::Pop || (route->how == Move::FadeOrPopWhenSliced && CustomVar::isSliced))
        return true;
    // With code 5 from ScenePilihAlat and nothing sliced, the row's target is the marker,
    // stationOf(5) gives SceneMasakPisau, and the loop below finds it in the table.
    std::string_view to = route->to == STATION_OF_CODE ? stationOf(code) : route->to;
    if (standIns().contains(to)) return true;
    for (const Screen& s : screenTable) {
        if (s.name == to) return true;
    }
    return false;
}

// The checks that can fail all come before the Director is called, which is how a false result
// leaves the running scene in place. A true result means the Director has been handed the move.
bool Navigation::go(std::string_view from, int code) {
    const Route* route = findRoute(from, code);
    if (!route) {
        kit::logLine("navigation", std::string(from) + " has no move for code " + std::to_string(code));
        return false;
    }
    // Uses current() and its null check where AppDelegate uses get(), so a move asked for while no
    // engine is running is refused.
    kit::Engine* engine = kit::Engine::current();
    if (!engine) return false;
    kit::Director& director = engine->director();

    Move how = route->how;
    // Resolved to a plain move first, so the code below deals with four kinds only. From
    // ScenePilihAlat, tool code 3 fades to SceneMasakPanci when nothing is sliced; while isSliced
    // is set, the same code pops and the chosen tool's station is not built.
    if (how == Move::FadeOrPopWhenSliced) how = CustomVar::isSliced ? Move::Pop : Move::Fade;
    // Has to come before create: a plain pop row has an empty target, which would be looked up as
    // a screen name and fail.
    if (how == Move::Pop) {
        director.popScene();
        return true;
    }

    std::string_view to = route->to == STATION_OF_CODE ? stationOf(code) : route->to;
    // Built before the Director is told anything. If the order were reversed, a factory that fails
    // would leave the game without the screen it had.
    kit::RefPtr<kit::Scene> scene = create(to);
    if (!scene) return false;
    switch (how) {
    case Move::Replace:
        director.replaceScene(std::move(scene));
        break;
    case Move::Push:
        director.pushScene(std::move(scene));
        break;
    // Only Fade gets this far: Pop has returned and the sliced variant has been rewritten above. A
    // new Move value would also land here and fade unless it is given its own case.
    default:
        director.replaceSceneWithFade(std::move(scene), kit::Director::kFadeSeconds);
        break;
    }
    return true;
}

// Takes effect from the next create or leads; scenes already built are untouched. Setting the same
// name again replaces the earlier factory, and removing a name that has none does nothing.
void Navigation::setStandIn(std::string_view name, Factory factory) {
    // A null factory is erased and not stored, because leads only asks whether the name is
    // present: a stored null would make it report a screen that create could not make.
    if (factory)
        standIns()[std::string(name)] = factory;
    else
        standIns().erase(std::string(name));
}

void Navigation::clearStandIns() { standIns().clear(); }
