/*
 * Turns each host report into a lambda posted to the game thread, so the game's state changes
 * there and not on the calling thread.
 */
#include "host/HostCallbacks.h"

#include "host/GlobalVar.h"
#include "host/GrownUpGate.h"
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
    // The lambda owns a string, since a captured view could dangle by the time it runs.
    kit::postToGameThread([key = std::string(key)] { VideoVar::jniUnlock(key); });
}

void HostCallbacks::onGrownUpAnswered(std::string_view request, bool passed) {
    kit::postToGameThread([request = std::string(request), passed] { GrownUpGate::answer(request, passed); });
}

void HostCallbacks::onAnalyticsCounted(int lines) {
    // Every negative count becomes -1, the "not known" value: -5 is stored as -1, while 0 stays 0.
    kit::postToGameThread([lines] { GrownUpGate::analyticsLines = lines < 0 ? -1 : lines; });
}
