package com.veltaworks.wrapper;

/**
 * The host's ads, analytics, rating and sharing, as the game library calls them: every call is
 * recorded. logEvent("throw") throws, so that the library's handling of a failing host is tested.
 */
public final class CreativeWrapper {
    private CreativeWrapper() {}

    public static void hideBanner() { HostRecord.add("CreativeWrapper.hideBanner"); }
    public static void showInterstitial() { HostRecord.add("CreativeWrapper.showInterstitial"); }
    public static void showCloseAdsMust() { HostRecord.add("CreativeWrapper.showCloseAdsMust"); }
    public static void showRate() { HostRecord.add("CreativeWrapper.showRate"); }
    public static void showMore() { HostRecord.add("CreativeWrapper.showMore"); }
    public static void showMail() { HostRecord.add("CreativeWrapper.showMail"); }
    public static void showFacebook() { HostRecord.add("CreativeWrapper.showFacebook"); }
    public static void showTwitter() { HostRecord.add("CreativeWrapper.showTwitter"); }

    public static void logEvent(String name) {
        HostRecord.add("CreativeWrapper.logEvent(" + name + ")");
        if ("throw".equals(name)) throw new IllegalStateException("the host was asked to throw");
    }

    public static native void onBannerAdsLoaded();
    public static native void onBannerAdsFailedToLoad();
}
