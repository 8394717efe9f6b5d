#include "host/HostCallbacks.h"

#include "host/GlobalVar.h"
#include "host/VideoVar.h"

#include "engine/platform/HostBridge.h"

#include <string>

void HostCallbacks::onBannerAdsLoaded() {
    kit::postToGameThread([] { GlobalVar::bannerAdsLoaded = true; });
}

void HostCallbacks::onBannerAdsFailedToLoad() {
    kit::postToGameThread([] { GlobalVar::bannerAdsLoaded = false; });
}

void HostCallbacks::onVideoFinished(std::string_view key) {
    kit::postToGameThread([key = std::string(key)] { VideoVar::jniUnlock(key); });
}
