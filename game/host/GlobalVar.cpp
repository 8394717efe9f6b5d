/*
 * Passes the game's requests to the host bridge by method name and adds small helpers for random
 * numbers, message boxes and number labels. The bridge and the random generator are looked up
 * through the current engine at each call rather than kept, so with no engine a host call is
 * skipped and a random draw uses a fallback. A host call that cannot be made is logged and the
 * game goes on.
 */
#include "host/GlobalVar.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Label.h"
#include "host/GrownUpGate.h"
#include "host/VideoVar.h"

#include <string>

int GlobalVar::interstitialCounter = 0;
bool GlobalVar::bannerAdsLoaded = true;

void GlobalVar::callCreative(std::string_view method) {
    kit::HostBridge* bridge = host();
    if (!bridge || !bridge->callVoid(CREATIVE_WRAPPER, method)) {
        kit::logOnce("host", std::string("no host method ") + std::string(method) + "; call skipped");
    }
}

void GlobalVar::jniHideBannerAds() { callCreative("hideBanner"); }

void GlobalVar::jniShowInterstitialAds() {
    int c = interstitialCounter;
    // The counter holds the number of earlier requests: at 0 nothing is shown, at 1 the call goes
    // out, at 2 and 3 it does not, at 4 it does again. So the second, fifth and eighth requests
    // after a reset reach the host.
    if (c > 0 && c % 3 == 1) callCreative("showInterstitial");
    interstitialCounter = c + 1;
}

void GlobalVar::jniShowCloseAdsMust() { callCreative("showCloseAdsMust"); }

void GlobalVar::jniLogEvent(std::string_view name) {
    kit::HostBridge* bridge = host();
    if (!bridge || !bridge->callVoidString(CREATIVE_WRAPPER, "logEvent", name)) {
        kit::logOnce("host", "no host method logEvent; call skipped");
    }
}

void GlobalVar::jniShowRate() { callCreative("showRate"); }
void GlobalVar::jniShowMore() { callCreative("showMore"); }
void GlobalVar::jniShowMail() { callCreative("showMail"); }
void GlobalVar::jniShowFB() { callCreative("showFacebook"); }
void GlobalVar::jniShowTwitter() { callCreative("showTwitter"); }

int GlobalVar::getRandom(int low, int high) { return random().uniformInt(low, high); }

kit::HostBridge* GlobalVar::host() {
    kit::Engine* engine = kit::Engine::current();
    return engine ? &engine->host() : nullptr;
}

kit::Random& GlobalVar::random() {
    if (kit::Engine* engine = kit::Engine::current()) return engine->random();
    // Kept across calls, so draws made without an engine continue one sequence.
    static kit::Random fallback;
    return fallback;
}

// Statics outlive a run within the same process, so a new run needs them put back to their
// starting values here.
void GlobalVar::resetRunState() {
    interstitialCounter = 0;
    bannerAdsLoaded = true;
    VideoVar::forgetRequest();
    GrownUpGate::forget();
}

void GlobalVar::jniExitApp() {
    // The platform's audio engine itself is silenced: leaving is below the game's sound rules.
    kit::Engine* engine = kit::Engine::current();
    if (!engine) return;
    engine->audio().stopAllEffects();
    engine->audio().stopMusic();
    engine->director().end();
}

void GlobalVar::showMessageBox(std::string_view text, std::string_view title) {
    if (kit::Engine* engine = kit::Engine::current()) engine->messageBox().show(text, title);
}

void GlobalVar::setLabelWithValue(kit::Label* label, int value, int mode) {
    if (!label) return;
    if (mode != 1)
        kit::logOnce("host", "setLabelWithValue mode " + std::to_string(mode) + " unknown; shown as decimal");
    label->setText(std::to_string(value));
}
