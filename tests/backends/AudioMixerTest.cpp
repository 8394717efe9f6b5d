// The SDL_mixer engine on the dummy driver, observed through SDL_mixer itself: real Ogg files
// play and stop, ids are checked against the channel's current sound, pausing reaches channels
// and music, missing files and missing devices are silence and a log line.
#include "LogCapture.h"
#include "OggTone.h"
#include "TempDir.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Opens a real mixer engine on the dummy driver and compares what its interface reports with what
// SDL_mixer's own calls say about channels, volumes and music. SetUp writes a 0.05 s blip that
// ends quickly and a 0.5 s hum that can be looped to hold a channel. Because SDL_mixer's state is
// global to the process, an engine has to be closed before the next one can open as a mixer. The
// last test stands outside the fixture, since it needs a driver that does not exist.
class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // The tone writer opens a plain output stream, which does not create folders.
        std::filesystem::create_directories(dir_.file("sfx"));
        ASSERT_TRUE(testing_audio::writeOggTone(dir_.file("sfx/blip.ogg"), 0.05));
        ASSERT_TRUE(testing_audio::writeOggTone(dir_.file("sfx/hum.ogg"), 0.5, 220));
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = kit::MixerAudioEngine::open(dir_.path());
        mixer_ = dynamic_cast<kit::MixerAudioEngine*>(audio_.get());
        ASSERT_NE(mixer_, nullptr) << "no mixer engine on the dummy driver";
    }

    // Waits (a bounded while) for the mixer's thread to play every channel out.
    static bool waitForSilence() {
        // Channel -1 asks about all channels at once. 1000 rounds of 5 ms bound the wait to about
        // 5 s.
        for (int i = 0; i < 1000 && Mix_Playing(-1) > 0; ++i)
            SDL_Delay(5);
        return Mix_Playing(-1) == 0;
    }

    TempDir dir_;
    std::unique_ptr<kit::AudioEngine> audio_;
    // Borrowed from audio_, so it dangles once a test resets that pointer.
    kit::MixerAudioEngine* mixer_ = nullptr;
};

TEST_F(MixerAudio, VolumesReachTheMusicAndEveryChannelAndANewEngineStartsAtFull) {
    audio_->setVolumes(0.5f, 0.25f);
    // A volume of -1 queries without changing anything. With a maximum of 128, the music is at 64
    // and the channels at 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    for (int channel = 0; channel < kit::MixerAudioEngine::kChannels; ++channel)
        EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4) << "channel " << channel;
    const kit::EffectId id = audio_->playEffect("sfx/hum.ogg");
    ASSERT_GE(id, 0);
    // For channel -1 SDL_mixer answers the average, so one channel at another volume would show
    // here.
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 4) << "an effect started later plays at the set volume";
    // Values outside 0 to 1 are clamped: 3 becomes full volume and -1 becomes silence.
    audio_->setVolumes(3, -1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(0, -1), 0);

    audio_->setVolumes(0.25f, 0);
    // The old engine must be gone before open() is called, or the new one would be the silent
    // engine. The low volumes set above would show if they carried over.
    audio_.reset();
    audio_ = kit::MixerAudioEngine::open(dir_.path());
    ASSERT_NE(dynamic_cast<kit::MixerAudioEngine*>(audio_.get()), nullptr);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
}

TEST_F(MixerAudio, PlaysAndStopsAnOggEffect) {
    kit::EffectId id = audio_->playEffect("sfx/hum.ogg", true);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio_->stopEffect(id);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudio, AOneShotEffectEndsByItself) {
    ASSERT_GT(audio_->playEffect("sfx/blip.ogg"), 0);
    EXPECT_TRUE(waitForSilence());
}

TEST_F(MixerAudio, TheIdOfAFinishedEffectDoesNotStopTheNextSoundOnItsChannel) {
    kit::EffectId finished = audio_->playEffect("sfx/blip.ogg");
    ASSERT_GT(finished, 0);
    // The blip has to end first, so that its channel is free for the hum.
    ASSERT_TRUE(waitForSilence());
    kit::EffectId loop = audio_->playEffect("sfx/hum.ogg", true);
    ASSERT_EQ(Mix_Playing(0), 1) << "the mixer should reuse the first free channel";
    // Channel 0 now plays the hum, so the engine must notice that this id belongs to an earlier
    // sound and leave the channel alone.
    audio_->stopEffect(finished);
    EXPECT_EQ(Mix_Playing(0), 1);
    audio_->stopEffect(loop);
    EXPECT_EQ(Mix_Playing(0), 0);
}

TEST_F(MixerAudio, PauseAllReachesEffectsAndMusic) {
    audio_->playMusic("sfx/hum.ogg", true);
    audio_->playEffect("sfx/hum.ogg", true);
    audio_->pauseAll();
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    kit::EffectId late = audio_->playEffect("sfx/hum.ogg", true);
    EXPECT_EQ(Mix_Paused(-1), 2) << "an effect started in the background starts paused";
    audio_->resumeAll();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    // SDL_mixer counts paused channels as playing, so this number alone would not prove the
    // resume; the two checks above do.
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio_->stopEffect(late);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio_->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudio, EffectsBeyondTheChannelsAreNotStartedUntilOneEnds) {
    LogCapture log;
    kit::EffectId first = -1;
    // Loops do not end by themselves, so the channels stay taken until the test stops one.
    for (int i = 0; i < kit::MixerAudioEngine::kChannels; ++i) {
        kit::EffectId id = audio_->playEffect("sfx/hum.ogg", true);
        ASSERT_GT(id, 0) << i;
        if (i == 0) first = id;
    }
    EXPECT_EQ(audio_->playEffect("sfx/hum.ogg", true), -1);
    EXPECT_EQ(log.count("[audio] all 32 channels busy"), 1) << log.all();
    audio_->stopEffect(first);
    EXPECT_GT(audio_->playEffect("sfx/hum.ogg", true), 0);
}

TEST_F(MixerAudio, AMissingFileIsSilenceAndOneLogLine) {
    // Each file is reported once per process: fresh names keep repeated runs honest.
    static int run = 0;
    const std::string n = std::to_string(++run);
    const std::string missing = "sfx/nothing-here" + n + ".ogg", theme = "sfx/no-theme" + n + ".ogg",
                      broken = "sfx/broken" + n + ".ogg";
    LogCapture log;
    EXPECT_EQ(audio_->playEffect(missing), -1);
    // The same missing name a second time: still -1, but no second log line.
    EXPECT_EQ(audio_->playEffect(missing, true), -1);
    audio_->playMusic(theme, true);
    EXPECT_FALSE(audio_->isMusicPlaying());
    { std::ofstream(dir_.file(broken), std::ios::binary) << "not an ogg at all"; }
    // The stream above was a temporary in its own block, so the text is on disk by now. The file
    // exists but cannot be decoded, which is logged in other words than a missing one.
    EXPECT_EQ(audio_->playEffect(broken), -1);
    EXPECT_EQ(log.count("[audio] missing " + missing), 1) << log.all();
    EXPECT_EQ(log.count("[audio] missing " + theme), 1) << log.all();
    EXPECT_EQ(log.count("[audio] cannot read " + broken), 1) << log.all();
    EXPECT_GT(audio_->playEffect("sfx/blip.ogg"), 0);
}

TEST_F(MixerAudio, ASecondEngineWhileOneIsOpenIsSilent) {
    LogCapture log;
    auto second = kit::MixerAudioEngine::open(dir_.path());
    EXPECT_NE(dynamic_cast<kit::SilentAudioEngine*>(second.get()), nullptr);
    second.reset();
    // The silent engine must not shut the shared mixer down when it is destroyed.
    EXPECT_GT(audio_->playEffect("sfx/blip.ogg"), 0) << "closing the second closed the first";
}

TEST(MixerAudioWithoutDevice, GivesTheSilentEngineAndOneLogLine) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the setenv call below may invalidate the pointer getenv returned.
    std::string previous = saved ? saved : "";
    ::setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    LogCapture log;
    auto audio = kit::MixerAudioEngine::open(".");
    ::setenv("SDL_AUDIODRIVER", previous.c_str(), 1);

    EXPECT_NE(dynamic_cast<kit::SilentAudioEngine*>(audio.get()), nullptr);
    EXPECT_EQ(log.count("[audio] no audio device"), 1) << log.all();
    // Without a device the calls must still return, with music not playing and -1 for an effect.
    audio->playMusic("sfx/theme.ogg", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(audio->playEffect("sfx/touch.ogg"), -1);
    audio->stopEffect(-1);
    audio->pauseAll();
    audio->resumeAll();
}

} // namespace
