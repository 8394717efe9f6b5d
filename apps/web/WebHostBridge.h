// The page's host, behind kit::HostBridge: the desktop host's answers, with what a browser does
// differently.
// Implements: CreativeWrapper.logEvent to the browser's console and nowhere else; showRate,
// showMore, showMail, showFacebook, showTwitter through the grown-up question, shown by the page
// as its own dialog over the game (a page cannot wait for an answer inside a frame, so the
// question is asked now and answered later, by answer()), and the address opened in a new tab by
// the page from the grown-up's click (browsers open tabs only from a click). The question, its
// choices and the minute's lock after a wrong pick are the desktop gate's. Everything else (ads,
// rewarded videos, unknown calls) is the desktop host's: the simulated video, log lines.
// Addresses come from host.cfg served beside the page (the desktop's format and checks).
#pragma once

#include "DesktopHostBridge.h"
#include "ParentalGate.h"

#include <functional>
#include <optional>
#include <string>

namespace web {

class WebHostBridge final : public kit::HostBridge {
public:
    // Where the question goes: its text and choices (the page shows them).
    using ShowQuestion = std::function<void(const desktop::GateQuestion& question)>;
    // One analytics event.
    using Record = std::function<void(std::string_view event)>;

    WebHostBridge(desktop::HostSettings settings, desktop::SimulatedVideo& video, ShowQuestion show,
                  Record record, desktop::ParentalGate::Clock clock = {});

    bool callVoid(std::string_view classPath, std::string_view method) override;
    bool callVoidString(std::string_view classPath, std::string_view method, std::string_view arg) override;
    bool callBool(std::string_view classPath, std::string_view method) override;

    // The page's dialog was answered with `picked` (nothing: closed). The address to open now, when
    // the answer was right; nothing otherwise, or when no question was asked.
    std::optional<std::string> answer(std::optional<int> picked);
    bool isAsking() const { return asked_.has_value(); }

private:
    struct Asked {
        desktop::GateQuestion question;
        std::string method;
        std::string address;
    };

    desktop::HostSettings settings_;
    desktop::DesktopHostBridge desktop_;
    desktop::ParentalGate gate_;
    ShowQuestion show_;
    Record record_;
    std::optional<Asked> asked_;
};

} // namespace web
