// Opens any screen of the game directly, with the working variables a dish would have brought
// there (a chosen monster, a tool, an ingredient, how it was prepared), so a monkey can start on
// screens that random play reaches only rarely.
#pragma once

#include "app/Navigation.h"
#include "state/CustomVar.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"

#include <random>
#include <string>
#include <string_view>

// The tool code of the station a screen belongs to (its own, or the one it serves from), else 0.
inline int toolCodeOfScreen(std::string_view name) {
    for (int code = 1; code <= CustomVar::JUMLAH_ALAT; ++code) {
        std::string_view tool = Navigation::stationOf(code); // "SceneMasakTeflon" -> "Teflon"
        tool.remove_prefix(std::string_view("SceneMasak").size());
        if (name.ends_with(tool)) return code;
    }
    return 0;
}

// Sets the dish's working variables at random (from `seed`) and replaces the running scene by
// the named screen. False when the screen cannot be made.
inline bool openScreenWithDish(std::string_view name, std::uint32_t seed) {
    std::mt19937 random(seed);
    const int monster = int(random() % CustomVar::JUMLAH_MONSTER);
    CustomVar::setSelectedMonster(monster);
    CustomVar::selectedMonster = monster;
    CustomVar::jenisMonster = CustomVar::tasteGroupOf(monster);
    const int tool = toolCodeOfScreen(name);
    CustomVar::selectedAlat = tool ? tool : 1 + int(random() % 3);
    CustomVar::pilihanAlat = CustomVar::selectedAlat;
    CustomVar::selectedBahan = int(random() % CustomVar::JUMLAH_BAHAN);
    CustomVar::isChop = random() % 2;
    CustomVar::isFried = random() % 2;
    CustomVar::isChopFried = CustomVar::isChop && CustomVar::isFried && random() % 2;
    CustomVar::isSliced = false;
    // A screen the game only ever pushes goes over the screen it is pushed from, as in play.
    std::string_view beneath;
    for (const Navigation::Route& r : Navigation::routes()) {
        if (r.to == name && r.how == Navigation::Move::Push &&
            r.from == Navigation::stationOf(CustomVar::selectedAlat))
            beneath = r.from;
    }
    kit::Director& director = kit::Engine::get().director();
    if (!beneath.empty()) {
        kit::RefPtr<kit::Scene> station = Navigation::create(beneath);
        if (!station) return false;
        director.replaceScene(std::move(station));
    }
    kit::RefPtr<kit::Scene> scene = Navigation::create(name);
    if (!scene) return false;
    if (beneath.empty())
        director.replaceScene(std::move(scene));
    else
        director.pushScene(std::move(scene));
    return true;
}
