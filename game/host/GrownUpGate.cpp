/*
 * Matches the host's answers against one awaited request and passes them to one registered screen.
 * ask records the request and calls the host; answer, reached through HostCallbacks or straight
 * from ask when that call fails, uses the request up and tells the receiver.
 */
#include "host/GrownUpGate.h"

#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"
#include "host/GlobalVar.h"

int GrownUpGate::analyticsLines = -1;

namespace {

std::string& awaitedRequest() {
    static std::string request;
    return request;
}

GrownUpScreen*& receiver() {
    static GrownUpScreen* screen = nullptr;
    return screen;
}

bool callCreative(std::string_view method) {
    kit::HostBridge* bridge = GlobalVar::host();
    if (bridge && bridge->callVoid(GlobalVar::CREATIVE_WRAPPER, method)) return true;
    kit::logOnce("host", "no host method " + std::string(method) + "; call skipped");
    return false;
}

} // namespace

void GrownUpGate::ask(std::string_view request) {
    // Recorded before the host is called, because answer drops whatever is not awaited, including
    // the refusal sent below.
    awaitedRequest() = request;
    kit::HostBridge* bridge = GlobalVar::host();
    if (bridge && bridge->callVoidString(GlobalVar::CREATIVE_WRAPPER, "askGrownUp", request)) return;
    // No way to ask: the gate stays shut, which the screen hears as a wrong answer.
    kit::logOnce("host", "no host method askGrownUp; the grown-ups' screens stay shut");
    answer(request, false);
}

void GrownUpGate::answer(std::string_view request, bool passed) {
    // After "grownups" is answered once, a repeat finds nothing awaited and is dropped; the empty
    // check also stops an empty request from matching that idle state.
    if (awaitedRequest().empty() || awaitedRequest() != request) {
        kit::logLine("host", "grown-up answer for \"" + std::string(request) + "\" not awaited; ignored");
        return;
    }
    // Cleared first, so a screen that asks again from inside grownUpAnswered keeps its new
    // request.
    awaitedRequest().clear();
    if (GrownUpScreen* screen = receiver()) screen->grownUpAnswered(request, passed);
}

void GrownUpGate::setReceiver(GrownUpScreen* screen) { receiver() = screen; }

void GrownUpGate::clearReceiver(GrownUpScreen* screen) {
    // A screen leaving late must not unhook the one that has since registered.
    if (receiver() == screen) receiver() = nullptr;
}

const std::string& GrownUpGate::awaited() { return awaitedRequest(); }

void GrownUpGate::forget() {
    awaitedRequest().clear();
    analyticsLines = -1;
}

void GrownUpGate::countAnalytics() { callCreative("countAnalytics"); }

void GrownUpGate::eraseAnalytics() { callCreative("eraseAnalytics"); }
