// What the host calls in the game: banner reports and the end of a rewarded video. The host may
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
};
