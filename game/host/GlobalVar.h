// The game's side of the host: analytics, banners, paced interstitials, the closing ad, rating,
// more apps, mail and social pages, leaving the app; and the shared helpers every screen uses
// (the game's random numbers, writing a number into a label).
#pragma once

#include <string_view>

namespace kit {
class HostBridge;
class Label;
class Random;
} // namespace kit

class GlobalVar {
public:
    GlobalVar() = delete;

    // The host's Java classes, as the host must provide them.
    static constexpr std::string_view CREATIVE_WRAPPER = "com/veltaworks/wrapper/CreativeWrapper";
    static constexpr std::string_view VIDEO_WRAPPER = "com/veltaworks/wrapper/VideoWrapper";

    static int interstitialCounter; // interstitial requests so far in this run
    static bool bannerAdsLoaded;    // the host's last banner report; recorded only

    static void jniHideBannerAds();
    // Asks for an interstitial on the 2nd, 5th, 8th... request of a run; never on the first.
    static void jniShowInterstitialAds();
    static void jniShowCloseAdsMust();
    // Records an analytics event (the screens report their class names).
    static void jniLogEvent(std::string_view name);
    static void jniShowRate();
    static void jniShowMore();
    static void jniShowMail();
    static void jniShowFB();
    static void jniShowTwitter();
    // Shuts the audio engine down and ends the engine, which closes the app.
    static void jniExitApp();

    // A uniformly distributed integer in [low, high], from the game's one shared generator
    // (low when high is not above it).
    static int getRandom(int low, int high);
    // Shows the platform's message box (nothing between runs).
    static void showMessageBox(std::string_view text, std::string_view title);
    // Shows `value` on the label; mode 1 (plain decimal) is the only one the game uses.
    static void setLabelWithValue(kit::Label* label, int value, int mode);

    // The running engine's host bridge; nullptr between runs (every call is then skipped).
    static kit::HostBridge* host();
    // The running engine's shared generator.
    static kit::Random& random();
    // Puts the counters back to their launch values (a new run; tests).
    static void resetRunState();

private:
    // Calls a void method of CreativeWrapper; skipped when there is no host or no such method.
    static void callCreative(std::string_view method);
};
