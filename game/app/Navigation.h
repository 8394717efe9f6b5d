// The map of the game: every screen by name with its factory, and every move between screens as
// one row (from, nextScene code) -> (to, how). A screen leaves by choosing a code and closing; its
// afterClosing asks here where that code leads.
#pragma once

#include "framework/Router.h"

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

#include <span>
#include <string_view>

class Navigation {
public:
    Navigation() = delete;

    using Factory = kit::RefPtr<kit::Scene> (*)();

    enum class Move {
        Replace,             // replace the running scene at once
        Fade,                // replace it through the 0.5 s fade through black
        Push,                // pause it beneath the new scene
        Pop,                 // leave it and resume the scene beneath
        FadeOrPopWhenSliced, // pop back to the knife while its pieces wait, else fade
    };

    // A row's code: a value, or any tool code (1-6).
    static constexpr int ANY_TOOL_CODE = -100;
    // A row's target: the station of the code itself.
    static constexpr std::string_view STATION_OF_CODE = "<station of the code>";
    // The code of the selection screens' home button (pop back to the station beneath).
    static constexpr int BACK_TO_STATION = Router::BACK_TO_STATION;

    struct Screen {
        std::string_view name;
        Factory factory;
    };
    struct Route {
        std::string_view from;
        int code;
        std::string_view to;
        Move how;
    };

    // Every screen that exists, and every row of the graph.
    static std::span<const Screen> screens();
    static std::span<const Route> routes();

    // The station scene of a tool code (1 pan ... 6 oven); empty outside 1-6.
    static std::string_view stationOf(int toolCode);
    // A new scene of the named screen; nullptr (logged) when the table has no such screen or it
    // cannot be built.
    static kit::RefPtr<kit::Scene> create(std::string_view name);
    // True when (from, code) has a row whose target screen exists (a pop always leads somewhere):
    // for a screen that must stay usable rather than close towards a screen that cannot be built.
    static bool leads(std::string_view from, int code);
    // Performs the row for (from, code). False, and nothing changes, when no row or screen matches:
    // the caller stays where it is.
    static bool go(std::string_view from, int code);

    // Stands a factory in for a screen (tests); nullptr removes it.
    static void setStandIn(std::string_view name, Factory factory);
    static void clearStandIns();
};
