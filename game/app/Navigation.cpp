#include "app/Navigation.h"

#include "scenes/eating/SceneMakan.h"
#include "scenes/menus/SceneBreak.h"
#include "scenes/menus/SceneDailyBonus.h"
#include "scenes/menus/SceneGrownUps.h"
#include "scenes/menus/SceneExit.h"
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
constexpr std::string_view STATION = Navigation::STATION_OF_CODE;
constexpr int HOME = Navigation::BACK_TO_STATION;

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
    {"SceneSplash", 0, "SceneLoading", Move::Replace},
    {"SceneLoading", 0, "SceneMenu", Move::Fade},
    {"SceneMenu", 0, "SceneSetting", Move::Fade},
    {"SceneMenu", 1, "ScenePilihKarakter", Move::Fade},
    {"SceneMenu", 2, "SceneDailyBonus", Move::Fade},
    {"SceneMenu", 3, "ScenePurchaseCoin", Move::Fade},
    {"SceneMenu", 4, "SceneExit", Move::Fade},
    {"SceneSetting", 0, "SceneMenu", Move::Fade},
    {"SceneSetting", 1, "SceneGrownUps", Move::Fade},  // through the grown-up gate
    {"SceneGrownUps", 0, "SceneSetting", Move::Fade},
    {"SceneGrownUps", 2, "SceneSplash", Move::Fade},    // started over: as a first launch
    {"SceneBreak", 0, "", Move::Pop},
    {"SceneExit", 0, "SceneMenu", Move::Fade},
    {"SceneDailyBonus", 0, "SceneMenu", Move::Fade},
    {"ScenePurchaseCoin", 0, "SceneMenu", Move::Fade},  // nextScene = CALLER_SCENE
    {"ScenePurchaseCoin", 2, "SceneMakan", Move::Fade},

    // selection screens
    {"ScenePilihKarakter", 0, "SceneMasakTeflon", Move::Fade},
    {"ScenePilihKarakter", 1, "SceneMenu", Move::Fade},
    {"ScenePilihAlat", ANY_TOOL, STATION, Move::FadeOrPopWhenSliced},
    {"ScenePilihAlat", HOME, "", Move::Pop},
    {"ScenePilihBahan", ANY_TOOL, STATION, Move::Fade},  // nextScene = selectedAlat
    {"ScenePilihBahan", HOME, "", Move::Pop},

    // pan, grill, pot and oven stations
    {"SceneMasakTeflon", 0, "SceneMenu", Move::Fade},
    {"SceneMasakTeflon", 1, "SceneTuangTeflon", Move::Fade},
    {"SceneMasakTeflon", 2, "ScenePilihAlat", Move::Push},
    {"SceneMasakTeflon", 3, "ScenePilihBahan", Move::Push},
    {"SceneMasakTeflon", 4, "ScenePilihKarakter", Move::Fade},
    {"SceneMasakBakaran", 0, "SceneMenu", Move::Fade},
    {"SceneMasakBakaran", 1, "SceneTuangBakaran", Move::Fade},
    {"SceneMasakBakaran", 2, "ScenePilihAlat", Move::Push},
    {"SceneMasakBakaran", 3, "ScenePilihBahan", Move::Push},
    {"SceneMasakBakaran", 4, "ScenePilihKarakter", Move::Fade},
    {"SceneMasakPanci", 0, "SceneMenu", Move::Fade},
    {"SceneMasakPanci", 1, "SceneTuangPanci", Move::Fade},
    {"SceneMasakPanci", 2, "ScenePilihAlat", Move::Push},
    {"SceneMasakPanci", 3, "ScenePilihBahan", Move::Push},
    {"SceneMasakPanci", 4, "ScenePilihKarakter", Move::Fade},
    {"SceneMasakOven", 0, "SceneMenu", Move::Fade},
    {"SceneMasakOven", 1, "SceneTuangOven", Move::Fade},
    {"SceneMasakOven", 2, "ScenePilihAlat", Move::Push},
    {"SceneMasakOven", 3, "ScenePilihBahan", Move::Push},
    {"SceneMasakOven", 4, "ScenePilihKarakter", Move::Fade},

    // blender station: its home button leads to the character selection too
    {"SceneMasakBlender", 0, "ScenePilihKarakter", Move::Fade},
    {"SceneMasakBlender", 1, "SceneTuangBlender", Move::Fade},
    {"SceneMasakBlender", 2, "ScenePilihAlat", Move::Push},
    {"SceneMasakBlender", 3, "ScenePilihBahan", Move::Push},
    {"SceneMasakBlender", 4, "ScenePilihKarakter", Move::Fade},

    // knife station
    {"SceneMasakPisau", 0, "SceneMenu", Move::Fade},
    {"SceneMasakPisau", 1, "SceneMasakPisau", Move::Fade},
    {"SceneMasakPisau", 2, "ScenePilihAlat", Move::Push},
    {"SceneMasakPisau", 3, "ScenePilihBahan", Move::Push},
    {"SceneMasakPisau", 4, "SceneTuangBlender", Move::Fade},
    {"SceneMasakPisau", 5, "SceneMakan", Move::Fade},
    {"SceneMasakPisau", 6, "SceneMasakPanci", Move::Fade},
    {"SceneMasakPisau", 7, "SceneMasakTeflon", Move::Fade},
    {"SceneMasakPisau", 9, "ScenePilihKarakter", Move::Fade},

    // serving screens: back to their station, or on to eating
    {"SceneTuangTeflon", 0, "SceneMasakTeflon", Move::Fade},
    {"SceneTuangTeflon", 1, "SceneMakan", Move::Fade},
    {"SceneTuangBakaran", 0, "SceneMasakBakaran", Move::Fade},
    {"SceneTuangBakaran", 1, "SceneMakan", Move::Fade},
    {"SceneTuangPanci", 0, "SceneMasakPanci", Move::Fade},
    {"SceneTuangPanci", 1, "SceneMakan", Move::Fade},
    {"SceneTuangOven", 0, "SceneMasakOven", Move::Fade},
    {"SceneTuangOven", 1, "SceneMakan", Move::Fade},
    {"SceneTuangBlender", 0, "SceneMasakBlender", Move::Fade},
    {"SceneTuangBlender", 1, "SceneMakan", Move::Fade},

    // eating: back to the station of selectedAlat, or to the coin screen when out of coins
    {"SceneMakan", ANY_TOOL, STATION, Move::Fade},
    {"SceneMakan", 0, "ScenePurchaseCoin", Move::Fade},
    {"SceneMakan", 10, "SceneBreak", Move::Push},  // the dish is over and a break is due
};

const std::string_view stationTable[] = {"SceneMasakTeflon", "SceneMasakBakaran", "SceneMasakPanci",
                                         "SceneMasakBlender", "SceneMasakPisau", "SceneMasakOven"};

std::map<std::string, Navigation::Factory, std::less<>>& standIns() {
    static std::map<std::string, Navigation::Factory, std::less<>> table;
    return table;
}

const Navigation::Route* findRoute(std::string_view from, int code) {
    const Navigation::Route* anyTool = nullptr;
    for (const Navigation::Route& r : routeTable) {
        if (r.from != from) continue;
        if (r.code == code) return &r;
        if (r.code == ANY_TOOL && code >= 1 && code <= CustomVar::JUMLAH_ALAT) anyTool = &r;
    }
    return anyTool;
}

} // namespace

std::span<const Navigation::Screen> Navigation::screens() { return screenTable; }

std::span<const Navigation::Route> Navigation::routes() { return routeTable; }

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
    if (!scene) kit::logLine("navigation", "screen " + std::string(name) + " could not be built; staying where we are");
    return scene;
}

bool Navigation::leads(std::string_view from, int code) {
    const Route* route = findRoute(from, code);
    if (!route) return false;
    if (route->how == Move::Pop || (route->how == Move::FadeOrPopWhenSliced && CustomVar::isSliced)) return true;
    std::string_view to = route->to == STATION_OF_CODE ? stationOf(code) : route->to;
    if (standIns().contains(to)) return true;
    for (const Screen& s : screenTable) {
        if (s.name == to) return true;
    }
    return false;
}

bool Navigation::go(std::string_view from, int code) {
    const Route* route = findRoute(from, code);
    if (!route) {
        kit::logLine("navigation", std::string(from) + " has no move for code " + std::to_string(code));
        return false;
    }
    kit::Engine* engine = kit::Engine::current();
    if (!engine) return false;
    kit::Director& director = engine->director();

    Move how = route->how;
    if (how == Move::FadeOrPopWhenSliced) how = CustomVar::isSliced ? Move::Pop : Move::Fade;
    if (how == Move::Pop) {
        director.popScene();
        return true;
    }

    std::string_view to = route->to == STATION_OF_CODE ? stationOf(code) : route->to;
    kit::RefPtr<kit::Scene> scene = create(to);
    if (!scene) return false;
    switch (how) {
    case Move::Replace: director.replaceScene(std::move(scene)); break;
    case Move::Push: director.pushScene(std::move(scene)); break;
    default: director.replaceSceneWithFade(std::move(scene), kit::Director::kFadeSeconds); break;
    }
    return true;
}

void Navigation::setStandIn(std::string_view name, Factory factory) {
    if (factory) standIns()[std::string(name)] = factory;
    else standIns().erase(std::string(name));
}

void Navigation::clearStandIns() { standIns().clear(); }
