#include "DesktopHostBridge.h"

#include "SimulatedVideo.h"

#include "host/GlobalVar.h"
#include "host/HostCallbacks.h"

#include "engine/base/Log.h"

#include <string>
#include <utility>

namespace desktop {

namespace {

// The requests that open an address, with their host.cfg keys.
struct LinkMethod {
    std::string_view method;
    std::string_view key;
};
constexpr LinkMethod kLinkMethods[] = {
    {"showRate", "rate"},         {"showMore", "more"},       {"showMail", "mail"},
    {"showFacebook", "facebook"}, {"showTwitter", "twitter"},
};

constexpr std::string_view kAdMethods[] = {"hideBanner", "showInterstitial", "showCloseAdsMust"};

// Shortens the class path for the log: "a/b/VideoWrapper" with "playVideo" gives
// "VideoWrapper.playVideo". A path without a slash is kept whole.
std::string named(std::string_view classPath, std::string_view method) {
    const auto slash = classPath.rfind('/');
    return std::string(classPath.substr(slash == std::string_view::npos ? 0 : slash + 1)) + "." +
           std::string(method);
}

} // namespace

// The returned view points into the constant table, so it stays valid after the call.
std::optional<std::string_view> linkKeyOf(std::string_view method) {
    for (const LinkMethod& link : kLinkMethods)
        if (method == link.method) return link.key;
    return std::nullopt;
}

std::optional<std::string> openableLink(const HostSettings& settings, std::string_view method,
                                        std::string_view key) {
    std::optional<std::string> address = settings.link(key);
    if (!address) {
        kit::logLine("host", std::string(method) + ": no address set (add \"" + std::string(key) +
                                 " = https://...\" to " + std::string(HostSettings::kFileName) +
                                 " in the data folder)");
        return std::nullopt;
    }
    // host.cfg was checked when read; checked again here so that no other way in can skip it.
    if (!isOpenableAddress(*address)) {
        kit::logLine("host", std::string(method) + ": refused to open " + *address +
                                 " (only http, https and mailto)");
        return std::nullopt;
    }
    return address;
}

// The settings, log, gate and opener are moved in and owned here; the video is only referenced and
// must outlive the bridge.
DesktopHostBridge::DesktopHostBridge(HostSettings settings, AnalyticsLog analytics, ParentalGate gate,
                                     OpenAddress open, SimulatedVideo& video)
    : settings_(std::move(settings)), analytics_(std::move(analytics)), gate_(std::move(gate)),
      open_(std::move(open)), video_(video) {}

bool DesktopHostBridge::callVoid(std::string_view classPath, std::string_view method) {
    if (classPath != GlobalVar::CREATIVE_WRAPPER) return unknown(classPath, method, "()V");
    if (const std::optional<std::string_view> key = linkKeyOf(method)) {
        // Still answers true when no address is set or the question is failed; openLink gives no
        // result back.
        openLink(method, *key);
        return true;
    }
    if (method == "countAnalytics") {
        HostCallbacks::onAnalyticsCounted(analytics_.lineCount());
        return true;
    }
    if (method == "eraseAnalytics") {
        analytics_.erase();
        // Counts again instead of reporting 0, because a file that could not be removed still
        // holds its lines.
        HostCallbacks::onAnalyticsCounted(analytics_.lineCount());
        return true;
    }
    for (std::string_view ad : kAdMethods) {
        if (method != ad) continue;
        kit::logOnce("host", named(classPath, method) + ": there are no ads on the desktop");
        return true;
    }
    return unknown(classPath, method, "()V");
}

bool DesktopHostBridge::callVoidString(std::string_view classPath, std::string_view method,
                                       std::string_view arg) {
    if (classPath == GlobalVar::CREATIVE_WRAPPER && method == "logEvent") {
        // The result is dropped on purpose of the contract: the method is known, and record logs
        // its own failure.
        analytics_.record(arg);
        return true;
    }
    if (classPath == GlobalVar::CREATIVE_WRAPPER && method == "askGrownUp") {
        // The dialog blocks this frame, as a link's does; the answer reaches the game next frame.
        const bool passed = gate_.pass();
        if (!passed)
            kit::logLine("host", "askGrownUp " + std::string(arg) + ": not answered right; nothing opened");
        // Sent for a pass and a failure alike, with the request handed back unchanged, so the game
        // learns which question was answered.
        HostCallbacks::onGrownUpAnswered(arg, passed);
        return true;
    }
    if (classPath == GlobalVar::VIDEO_WRAPPER && method == "playVideo") {
        video_.start(std::string(arg));
        return true;
    }
    return unknown(classPath, method, "(Ljava/lang/String;)V");
}

// False can mean "no" or "no such method"; only the log line from unknown tells them apart.
bool DesktopHostBridge::callBool(std::string_view classPath, std::string_view method) {
    if (classPath == GlobalVar::VIDEO_WRAPPER && method == "isVideoAvailable")
        return settings_.videoAvailable && !video_.isPlaying();
    return unknown(classPath, method, "()Z");
}

void DesktopHostBridge::openLink(std::string_view method, std::string_view key) {
    // The address is settled before the gate, so nobody is asked a question when there is nothing
    // to open.
    const std::optional<std::string> address = openableLink(settings_, method, key);
    if (!address) return;
    if (!gate_.pass()) {
        kit::logLine("host",
                     std::string(method) + ": the grown-up question was not answered; nothing opened");
        return;
    }
    // Calling an empty std::function would throw, so a bridge built without an opener stops here.
    if (open_ && open_(*address)) kit::logLine("host", std::string(method) + ": opened " + *address);
}

bool DesktopHostBridge::unknown(std::string_view classPath, std::string_view method,
                                std::string_view signature) {
    // The signature is in Java's descriptor form, so the log tells apart calls that share a name
    // but differ in argument or result.
    kit::logOnce("host",
                 "the desktop host has no " + named(classPath, method) + " " + std::string(signature));
    return false;
}

} // namespace desktop
