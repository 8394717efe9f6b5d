// Where a screen's exit leads. A screen knows only its own exit codes; the map of the whole game
// (app/Navigation, which knows every screen) is installed behind this when the first screen is
// made, so the framework and the screens never include the app.
#pragma once

#include <string_view>

class Router {
public:
    Router() = delete;

    struct Map {
        bool (*go)(std::string_view from, int code);    // performs the move; false: stay
        bool (*leads)(std::string_view from, int code); // true when the move has somewhere to go
    };

    // The code of the selection screens' home button: pop back to the station beneath.
    static constexpr int BACK_TO_STATION = -1;

    static void install(Map map);
    // Leaves `from` by its exit `code`; false (and nothing changes) when no map is installed or
    // the map has no such move.
    static bool go(std::string_view from, int code);
    static bool leads(std::string_view from, int code);
};
