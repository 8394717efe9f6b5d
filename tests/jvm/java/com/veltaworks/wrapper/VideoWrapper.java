package com.veltaworks.wrapper;

/** The host's rewarded videos: records what it is asked and answers isVideoAvailable as told. */
public final class VideoWrapper {
    /** What isVideoAvailable answers. */
    public static volatile boolean available = true;
    /** When set, isVideoAvailable throws instead of answering. */
    public static volatile boolean failing = false;

    private VideoWrapper() {}

    public static void playVideo(String key) { HostRecord.add("VideoWrapper.playVideo(" + key + ")"); }

    public static boolean isVideoAvailable() {
        HostRecord.add("VideoWrapper.isVideoAvailable");
        if (failing) throw new IllegalStateException("the video service failed");
        return available;
    }

    public static native void onVideoFinished(String key);
}
