#include "host/VideoVar.h"

#include "host/GlobalVar.h"
#include "state/CustomVar.h"

#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/storage/SettingsStore.h"

namespace {

// The key of the video last asked for, until the host reports it; empty when none is awaited.
std::string& requestedKey() {
    static std::string key;
    return key;
}

VideoRewardScene*& receiver() {
    static VideoRewardScene* screen = nullptr;
    return screen;
}

} // namespace

std::string VideoVar::videoKey(int type, int id) { return std::to_string(type) + "-" + std::to_string(id); }

bool VideoVar::jniIsVideoAvailable() {
    kit::HostBridge* bridge = GlobalVar::host();
    return bridge && bridge->callBool(GlobalVar::VIDEO_WRAPPER, "isVideoAvailable");
}

void VideoVar::jniPlayVideo(int type, int id) {
    requestedKey() = videoKey(type, id);
    kit::HostBridge* bridge = GlobalVar::host();
    if (!bridge || !bridge->callVoidString(GlobalVar::VIDEO_WRAPPER, "playVideo", videoKey(type, id))) {
        kit::logOnce("host", "no host method playVideo; call skipped");
    }
}

void VideoVar::jniUnlock(std::string_view key) {
    CustomVar::store().setBool(key, true);
    const bool asked = !requestedKey().empty() && requestedKey() == key;
    if (asked) requestedKey().clear();
    // Only the screens that wait for this report open their panel; any other screen ignores it.
    if (VideoRewardScene* screen = receiver()) screen->videoWatched(asked);
}

void VideoVar::setReceiver(VideoRewardScene* screen) { receiver() = screen; }

void VideoVar::clearReceiver(VideoRewardScene* screen) {
    if (receiver() == screen) receiver() = nullptr;
}

void VideoVar::forgetRequest() { requestedKey().clear(); }
