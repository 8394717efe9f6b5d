/*
 * Forwards a screen's exit to the installed pair of function pointers; until install has run, go
 * logs and refuses, and leads answers false.
 */
#include "framework/Router.h"

#include "engine/base/Log.h"

namespace {
Router::Map installed{};
}

void Router::install(Map map) { installed = map; }

bool Router::go(std::string_view from, int code) {
    if (!installed.go) {
        kit::logOnce("navigation", "no map of the game installed; " + std::string(from) + " stays");
        return false;
    }
    return installed.go(from, code);
}

bool Router::leads(std::string_view from, int code) { return installed.leads && installed.leads(from, code); }
