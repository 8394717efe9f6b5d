/*
 * Sorts the game's host calls: link calls wait behind a question, logEvent goes to `record_`, and
 * the rest passes to an inner desktop host. A link takes two steps: callVoid() finds the address
 * and keeps it in `asked_` with the question, then answer() takes it out and returns it only after
 * a right pick.
 */
#include "WebHostBridge.h"

#include "engine/base/Log.h"
#include "host/GlobalVar.h"

#include <utility>

namespace web {

// `settings_` copies the settings before `desktop_` moves them away. Members initialise in
// declaration order, so it must stay declared first. `gate_` gets no Ask function because only
// begin() and answer() are used here.
WebHostBridge::WebHostBridge(desktop::HostSettings settings, desktop::SimulatedVideo& video,
                             ShowQuestion show, Record record, desktop::ParentalGate::Clock clock)
    : settings_(settings),
      // The desktop host with no analytics file, no dialog and no opener: it answers what the
      // page does not do differently.
      desktop_(std::move(settings), desktop::AnalyticsLog(""), desktop::ParentalGate({}), {}, video),
      gate_({}, std::move(clock)), show_(std::move(show)), record_(std::move(record)) {}

bool WebHostBridge::callVoid(std::string_view classPath, std::string_view method) {
    const std::optional<std::string_view> key =
        classPath == GlobalVar::CREATIVE_WRAPPER ? desktop::linkKeyOf(method) : std::nullopt;
    if (!key) return desktop_.callVoid(classPath, method);
    if (asked_) {
        kit::logLine("host", std::string(method) + ": the grown-up question is already showing");
        return true;
    }
    // Looked up before the gate is asked, so a link with no address to open shows no question. The
    // result is true here and when locked too, so it doesn't tell whether one was shown.
    std::optional<std::string> address = desktop::openableLink(settings_, method, *key);
    if (!address) return true;
    std::optional<desktop::GateQuestion> question = gate_.begin();
    if (!question) return true;
    // Stored before `show_` runs, so isAsking() is already true when the question is handed over.
    asked_ = Asked{*question, std::string(method), std::move(*address)};
    if (show_) show_(asked_->question);
    return true;
}

bool WebHostBridge::callVoidString(std::string_view classPath, std::string_view method,
                                   std::string_view arg) {
    if (classPath == GlobalVar::CREATIVE_WRAPPER && method == "logEvent") {
        if (record_) record_(arg);
        return true;
    }
    return desktop_.callVoidString(classPath, method, arg);
}

bool WebHostBridge::callBool(std::string_view classPath, std::string_view method) {
    return desktop_.callBool(classPath, method);
}

std::optional<std::string> WebHostBridge::answer(std::optional<int> picked) {
    if (!asked_) return std::nullopt;
    Asked asked = std::move(*asked_);
    // Cleared before the pick is checked: each question takes one answer, and a repeated call
    // returns nothing.
    asked_.reset();
    if (!gate_.answer(asked.question, picked)) {
        kit::logLine("host", asked.method + ": the grown-up question was not answered; nothing opened");
        return std::nullopt;
    }
    kit::logLine("host", asked.method + ": opening " + asked.address);
    return asked.address;
}

} // namespace web
