#include "host/VideoVar.h"

#include "framework/SceneTags.h"
#include "host/GlobalVar.h"
#include "state/CustomVar.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

namespace {

// The key of the video last asked for, until the host reports it; empty when none is awaited.
std::string& requestedKey() {
    static std::string key;
    return key;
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
    kit::Engine* engine = kit::Engine::current();
    if (!engine) return;
    kit::Scene* running = engine->director().runningScene();
    kit::Node* layer = running ? running->childByTag(SCENE_LAYER_TAG) : nullptr;
    // Only the screens that wait for this report open their panel; any other screen ignores it.
    if (auto* screen = dynamic_cast<VideoRewardScene*>(layer)) screen->videoWatched(asked);
}

void VideoVar::forgetRequest() { requestedKey().clear(); }
