// Rewarded videos: asking the host whether one can be shown, playing it, and taking the host's
// report that it was watched. A watched video is remembered in the store under its key ("1-1") and
// reopens the running screen's reward panel, when that screen offers video rewards.
#pragma once

#include <string>
#include <string_view>

// A screen whose reward panel opens when a rewarded video has been watched. Only the screens that
// wait for the host's report derive from it (the daily bonus opens its own panel on a timer).
class VideoRewardScene {
public:
    virtual ~VideoRewardScene() = default;
    // Opens the panel in its current kind (the reward claim, prepared before the video started).
    virtual void showPanelKonfirmasi() = 0;
    // The host reported a watched video. `asked` is true only for the first report of the video
    // the game last asked for; a screen that pays once per video opens its panel only then. By
    // default the panel opens either way.
    virtual void videoWatched(bool asked) {
        (void)asked;
        showPanelKonfirmasi();
    }
};

class VideoVar {
public:
    VideoVar() = delete;

    static constexpr int GET_FREE_COIN = 1; // the only video type the game asks for

    // The store key of a video: "<type>-<id>".
    static std::string videoKey(int type, int id);
    // False when a video cannot be shown now, or when the host has no such method.
    static bool jniIsVideoAvailable();
    static void jniPlayVideo(int type, int id);
    // The host reports a watched video: remembers the key and tells the running screen.
    static void jniUnlock(std::string_view key);
    // The screen on the stage that takes the reports (a screen registers itself while it is on the
    // stage, and only while it is the one on top); nullptr for none.
    static void setReceiver(VideoRewardScene* screen);
    // Forgets `screen` if it is the receiver (a screen leaving the stage).
    static void clearReceiver(VideoRewardScene* screen);
    // Forgets the video asked for and not yet reported (a new run has asked for none).
    static void forgetRequest();
};
