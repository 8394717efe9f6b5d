import com.veltaworks.wrapper.CreativeWrapper;
import com.veltaworks.wrapper.HostRecord;
import com.veltaworks.wrapper.VideoWrapper;

import java.util.List;

/**
 * The host contract, from the host's side: loads the game library into this JVM, starts the game
 * headless with the JNI host bridge on this thread, and checks what the game asks of the host
 * classes and what it does with the host's reports.
 *
 * Usage: java -Xcheck:jni HostContractTest GAME_LIBRARY TEST_ENTRY_LIBRARY ASSETS_DIR
 */
public final class HostContractTest {
    static final String CREATIVE = "com/veltaworks/wrapper/CreativeWrapper";
    static final String VIDEO = "com/veltaworks/wrapper/VideoWrapper";
    static final int TICKS_PER_SECOND = 60;

    // The test's native entry (tests/jvm/native): a headless game on the JNI host bridge.
    static native boolean startGame(String assets, int width, int height, int seed);
    static native void tick(int frames);
    static native String sceneName();
    static native boolean storedBool(String key);
    static native boolean bannerAdsLoaded();
    static native boolean hostCallVoid(String classPath, String method);
    static native boolean hostCallString(String classPath, String method, String argument);
    static native boolean hostCallBool(String classPath, String method);
    static native boolean hostCallStringFromNativeThread(String classPath, String method, String argument);
    static native void stopGame();

    static int passed = 0;
    static int failed = 0;

    static void check(boolean held, String what) {
        if (held) {
            passed++;
            System.out.println("ok - " + what);
        } else {
            failed++;
            System.out.println("FAILED - " + what);
        }
    }

    static List<String> events() { return HostRecord.argumentsOf("CreativeWrapper.logEvent"); }

    // Ticks until the game reports the event, for at most `seconds` of game time.
    static boolean tickUntilEvent(String event, int seconds) {
        for (int i = 0; i < seconds * TICKS_PER_SECOND; i++) {
            if (events().contains(event)) return true;
            tick(1);
        }
        return events().contains(event);
    }

    static String last(List<String> items) { return items.isEmpty() ? "" : items.get(items.size() - 1); }

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            System.out.println("usage: HostContractTest GAME_LIBRARY TEST_ENTRY_LIBRARY ASSETS_DIR");
            System.exit(2);
        }
        System.load(args[0]);
        System.load(args[1]);
        final Thread gameThread = Thread.currentThread();

        // Launch: the splash reports itself and hides the banner, on the game thread.
        check(startGame(args[2], 640, 1136, 7), "the game starts headless on the JNI bridge");
        check(events().equals(List.of("SceneSplash")), "launch reports logEvent(SceneSplash) first: " + events());
        check(HostRecord.count("CreativeWrapper.hideBanner") >= 1, "the splash hides the banner");

        // The later screens, in order.
        check(tickUntilEvent("SceneLoading", 20), "the splash leads to logEvent(SceneLoading)");
        check(tickUntilEvent("SceneMenu", 30), "loading leads to logEvent(SceneMenu)");
        check(events().subList(0, Math.min(3, events().size())).equals(List.of("SceneSplash", "SceneLoading", "SceneMenu")),
              "the events come in the order of the screens: " + events());
        check("SceneMenu".equals(sceneName()), "the menu runs: " + sceneName());
        check(HostRecord.count("CreativeWrapper.showInterstitial") == 0, "the first menu opening asks for no interstitial");
        boolean allOnGameThread = true;
        for (HostRecord.Call c : HostRecord.calls()) allOnGameThread &= c.thread == gameThread;
        check(allOnGameThread, "every host call came on the game thread: " + HostRecord.calls());

        // The rewarded-video exchange: the report is taken on the game thread, at the next frame.
        check(!storedBool("1-1"), "no video is stored before the host reports one");
        VideoWrapper.onVideoFinished("1-1");
        check(!storedBool("1-1"), "onVideoFinished waits for the game thread");
        tick(1);
        check(storedBool("1-1"), "onVideoFinished(\"1-1\") stores the key 1-1");

        Thread hostThread = new Thread(() -> VideoWrapper.onVideoFinished("2-1"), "host-video-thread");
        hostThread.start();
        hostThread.join();
        tick(1);
        check(storedBool("2-1"), "a report from another host thread is taken on the game thread");

        // Banner reports are recorded.
        CreativeWrapper.onBannerAdsFailedToLoad();
        tick(1);
        check(!bannerAdsLoaded(), "onBannerAdsFailedToLoad is recorded");
        CreativeWrapper.onBannerAdsLoaded();
        tick(1);
        check(bannerAdsLoaded(), "onBannerAdsLoaded is recorded");

        // The boolean query answers what the host says; a failing host answers no.
        VideoWrapper.available = false;
        check(!hostCallBool(VIDEO, "isVideoAvailable"), "isVideoAvailable answers false when the host says so");
        VideoWrapper.available = true;
        check(hostCallBool(VIDEO, "isVideoAvailable"), "isVideoAvailable answers true when the host says so");
        VideoWrapper.failing = true;
        check(!hostCallBool(VIDEO, "isVideoAvailable"), "isVideoAvailable answers false when the host throws");
        VideoWrapper.failing = false;

        // Text beyond U+FFFF goes both ways intact.
        String chef = "Scene\uD83C\uDF73Dapur \u00e9";
        check(hostCallString(CREATIVE, "logEvent", chef), "logEvent with an emoji is made");
        check(chef.equals(last(events())), "the emoji arrives intact: " + last(events()));
        VideoWrapper.onVideoFinished("\uD83C\uDF73-1");
        tick(1);
        check(storedBool("\uD83C\uDF73-1"), "a video key with an emoji is stored under the same text");

        // What the host lacks is skipped, and a host that throws does not break later calls.
        check(!hostCallVoid("com/veltaworks/wrapper/NoSuchWrapper", "hideBanner"), "a missing class answers false");
        check(!hostCallVoid(CREATIVE, "noSuchMethod"), "a missing method answers false");
        check(!hostCallBool(CREATIVE, "hideBanner"), "a method with another signature answers false");
        check(!hostCallVoid(CREATIVE, "noSuchMethod"), "a missing method answers false again");
        check(hostCallString(CREATIVE, "logEvent", "throw"), "a host method that throws was still called");
        check(hostCallString(CREATIVE, "logEvent", "after-throw") && "after-throw".equals(last(events())),
              "calls after an exception go through");

        // A thread the JVM does not know is attached for the call and detached when it ends.
        check(hostCallStringFromNativeThread(CREATIVE, "logEvent", "from-native-thread"), "a native thread can call the host");
        HostRecord.Call fromNative = null;
        for (HostRecord.Call c : HostRecord.calls()) if (c.what.endsWith("(from-native-thread)")) fromNative = c;
        check(fromNative != null && fromNative.thread != gameThread, "the call came on the native thread");
        check(fromNative != null && !fromNative.thread.isAlive(), "the native thread was detached when it ended");

        stopGame();
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
