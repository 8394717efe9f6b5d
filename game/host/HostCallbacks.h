// What the host calls in the game: banner reports, the end of a rewarded video, the grown-up
// gate's answer and the count of analytics lines kept. The host may
// call from any thread; each report is queued and taken on the game thread at the next frame.
#pragma once

#include <string_view>

class HostCallbacks {
public:
    HostCallbacks() = delete;

    static void onBannerAdsLoaded();
    static void onBannerAdsFailedToLoad();
    // `key` is copied before the call returns; the caller may release it at once.
    static void onVideoFinished(std::string_view key);
    // The grown-up gate's answer to `request` (see GrownUpGate); copied before the call returns.
    static void onGrownUpAnswered(std::string_view request, bool passed);
    // How many analytics lines the host keeps on this device (after countAnalytics or eraseAnalytics).
    static void onAnalyticsCounted(int lines);
};
