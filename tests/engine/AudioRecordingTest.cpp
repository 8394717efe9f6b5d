// The recording audio engine keeps what the game asked for, in order, and what is still looping.
#include "engine/audio/RecordingAudioEngine.h"

#include <gtest/gtest.h>

namespace {

using Kind = kit::AudioEvent::Kind;

// Calls the recording engine directly, with no scene or sound device, and reads back its two kinds
// of record: the event log, which grows with the calls made, and the current state of loops, music
// and pausing. Stopping a sound changes the state but adds to the log, while clearing the log also
// resets the play counts. Effect ids tie a start to its later stop.
TEST(RecordingAudioEngine, KeepsEveryCallInOrder) {
    kit::RecordingAudioEngine audio;
    audio.playMusic("sfx/theme.ogg", true);
    kit::EffectId touch = audio.playEffect("sfx/touch.ogg");
    kit::EffectId boil = audio.playEffect("sfx/mendidih.ogg", true);
    audio.stopEffect(boil);
    // No effect has this id, yet the call is still logged with the id as given, since the log
    // keeps requests and not their results.
    audio.stopEffect(-1);
    audio.pauseAll();
    audio.resumeAll();
    audio.pauseMusic();
    audio.resumeMusic();
    audio.stopAllEffects();
    audio.stopMusic();

    const auto& e = audio.events();
    // One event for each of the eleven calls; ASSERT ends the test here on a mismatch, before the
    // indexing below could run past the end.
    ASSERT_EQ(e.size(), 11u);
    EXPECT_EQ(e[0].kind, Kind::MusicPlayed);
    EXPECT_EQ(e[0].path, "sfx/theme.ogg");
    EXPECT_TRUE(e[0].loop);
    EXPECT_EQ(e[1].kind, Kind::EffectStarted);
    EXPECT_EQ(e[1].path, "sfx/touch.ogg");
    EXPECT_FALSE(e[1].loop);
    EXPECT_EQ(e[1].id, touch);
    EXPECT_EQ(e[2].id, boil);
    EXPECT_TRUE(e[2].loop);
    EXPECT_EQ(e[3].kind, Kind::EffectStopped);
    EXPECT_EQ(e[3].id, boil);
    EXPECT_EQ(e[4].kind, Kind::EffectStopped);
    EXPECT_EQ(e[4].id, -1);
    // The remaining events, 5 to 10, are compared by kind alone.
    const Kind rest[] = {Kind::AllPaused,    Kind::AllResumed,        Kind::MusicPaused,
                         Kind::MusicResumed, Kind::AllEffectsStopped, Kind::MusicStopped};
    for (size_t i = 0; i < std::size(rest); ++i)
        EXPECT_EQ(e[5 + i].kind, rest[i]) << i;
}

TEST(RecordingAudioEngine, LoopsPlayUntilStoppedAndOneShotsCountAsDone) {
    kit::RecordingAudioEngine audio;
    kit::EffectId oil = audio.playEffect("sfx/minyak.ogg", true);
    audio.playEffect("sfx/touch.ogg");
    audio.playEffect("sfx/mixer.ogg", true);
    audio.playEffect("sfx/touch.ogg");
    // Loops are listed in the order they were started, and the two one-shots between and after
    // them don't appear.
    EXPECT_EQ(audio.playingLoops(), (std::vector<std::string>{"sfx/minyak.ogg", "sfx/mixer.ogg"}));
    EXPECT_EQ(audio.timesPlayed("sfx/touch.ogg"), 2);
    EXPECT_EQ(audio.timesPlayed("sfx/klek.ogg"), 0);

    audio.stopEffect(oil);
    // Stopping the same id twice must leave the other loop playing.
    audio.stopEffect(oil);
    EXPECT_EQ(audio.playingLoops(), std::vector<std::string>{"sfx/mixer.ogg"});
    audio.stopAllEffects();
    EXPECT_TRUE(audio.playingLoops().empty());

    audio.clearEvents();
    EXPECT_TRUE(audio.events().empty());
    EXPECT_EQ(audio.timesPlayed("sfx/touch.ogg"), 0);
}

TEST(RecordingAudioEngine, IdsAreNeverReusedEvenAcrossEngines) {
    // Starts alternate between two engines, so strictly rising ids show that the numbering is
    // shared. An id kept from one engine then can't match a sound of the other.
    kit::RecordingAudioEngine first, second;
    kit::EffectId a = first.playEffect("sfx/touch.ogg");
    kit::EffectId b = second.playEffect("sfx/touch.ogg");
    kit::EffectId c = first.playEffect("sfx/touch.ogg");
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_GT(c, b);
}

TEST(RecordingAudioEngine, TracksTheCurrentMusic) {
    kit::RecordingAudioEngine audio;
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("sfx/gameplay1.ogg", true);
    // New music replaces the current track without a stop in between.
    audio.playMusic("sfx/gameplay3.ogg", true);
    EXPECT_EQ(audio.music(), "sfx/gameplay3.ogg");
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseAll();
    EXPECT_TRUE(audio.allPaused());
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeAll();
    audio.stopMusic();
    EXPECT_EQ(audio.music(), "");
    EXPECT_FALSE(audio.isMusicPlaying());
}

} // namespace
