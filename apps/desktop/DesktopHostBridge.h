// The desktop launcher's own host, behind kit::HostBridge: what a phone's host classes do, done
// on the desktop.
// Implements, for CreativeWrapper: logEvent to the local analytics file (and nowhere else);
// showRate, showMore, showMail, showFacebook, showTwitter open the address set in host.cfg, behind
// the grown-up question (none set: a log line); askGrownUp(request) asks the grown-up question and
// answers the game through HostCallbacks::onGrownUpAnswered; countAnalytics and eraseAnalytics
// count or erase the analytics lines kept and answer through HostCallbacks::onAnalyticsCounted;
// hideBanner, showInterstitial, showCloseAdsMust do nothing but say so once in the log (there are
// no ads on the desktop). For VideoWrapper: isVideoAvailable answers host.cfg's video-available
// (default yes) and no while a video plays; playVideo starts the simulated video. Does not: know
// any other class or method (such a call answers false, as a missing Java method would), or call
// back from another thread.
#pragma once

#include "AnalyticsLog.h"
#include "HostSettings.h"
#include "ParentalGate.h"

#include "engine/platform/HostBridge.h"

#include <functional>
#include <optional>
#include <string>

namespace desktop {

class SimulatedVideo;

// The host.cfg key of a CreativeWrapper request that opens an address ("showRate": "rate"), or
// nothing for any other method.
std::optional<std::string_view> linkKeyOf(std::string_view method);
// The address a link request may open: host.cfg's, checked again; nothing (with a log line saying
// why) when none is set or it is not one the host opens.
std::optional<std::string> openableLink(const HostSettings& settings, std::string_view method,
                                        std::string_view key);

class DesktopHostBridge final : public kit::HostBridge {
public:
    // Opens an address (already checked); false when nothing could open it.
    using OpenAddress = std::function<bool(const std::string& address)>;

    DesktopHostBridge(HostSettings settings, AnalyticsLog analytics, ParentalGate gate, OpenAddress open,
                      SimulatedVideo& video);

    bool callVoid(std::string_view classPath, std::string_view method) override;
    bool callVoidString(std::string_view classPath, std::string_view method, std::string_view arg) override;
    bool callBool(std::string_view classPath, std::string_view method) override;

    const HostSettings& settings() const { return settings_; }
    const AnalyticsLog& analytics() const { return analytics_; }

private:
    void openLink(std::string_view method, std::string_view key);
    bool unknown(std::string_view classPath, std::string_view method, std::string_view signature);

    HostSettings settings_;
    AnalyticsLog analytics_;
    ParentalGate gate_;
    OpenAddress open_;
    SimulatedVideo& video_;
};

} // namespace desktop
