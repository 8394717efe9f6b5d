// What every audio engine promises, checked on the recording engine and on SDL_mixer with the
// dummy driver: ids unique and never reused, stops of finished, unknown or -1 ids harmless, and
// the pause rules of the music.
#include "OggTone.h"
#include "TempDir.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

// Runs one set of tests against two audio engines through the kit::AudioEngine interface, with the
// enum choosing the engine. SetUp writes a 0.3 s tone and opens the chosen engine on its folder,
// so the tests themselves do not know which one they drive. They check only what the interface
// answers: ids and whether music plays.
enum class Backend { Recording, Mixer };

void PrintTo(Backend b, std::ostream* os) { *os << (b == Backend::Recording ? "Recording" : "Mixer"); }

class AudioEngineContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing_audio::writeOggTone(dir_.file("tone.ogg"), 0.3));
        if (GetParam() == Backend::Recording) {
            audio_ = std::make_unique<kit::RecordingAudioEngine>();
            return;
        }
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = kit::MixerAudioEngine::open(dir_.path());
        // Guards against open() handing back another engine, which would leave the mixer untested.
        ASSERT_NE(dynamic_cast<kit::MixerAudioEngine*>(audio_.get()), nullptr);
    }

    // Declared before the engine, so the engine is destroyed first.
    TempDir dir_;
    std::unique_ptr<kit::AudioEngine> audio_;
};

TEST_P(AudioEngineContract, IdsAreUniqueAcrossManyPlays) {
    std::set<kit::EffectId> ids;
    for (int i = 0; i < 500; ++i) {
        // Even rounds loop and odd ones play once. Stopping each at once keeps 500 plays from
        // using up the mixer's channels.
        kit::EffectId id = audio_->playEffect("tone.ogg", i % 2 == 0);
        ASSERT_GT(id, 0);
        ids.insert(id);
        audio_->stopEffect(id);
    }
    EXPECT_EQ(ids.size(), 500u);
}

TEST_P(AudioEngineContract, StoppingFinishedUnknownOrNoIdIsHarmless) {
    kit::EffectId loop = audio_->playEffect("tone.ogg", true);
    kit::EffectId once = audio_->playEffect("tone.ogg");
    audio_->stopEffect(once);
    audio_->stopEffect(once);
    audio_->stopEffect(-1);
    audio_->stopEffect(0);
    // Far above the ids handed out so far, so it stands for an unknown one.
    audio_->stopEffect(loop + 1000000);
    audio_->stopAllEffects();
    audio_->stopEffect(loop);
    // A larger id than the loop's shows that stopping everything does not restart the numbering.
    EXPECT_GT(audio_->playEffect("tone.ogg"), loop);
}

TEST_P(AudioEngineContract, MusicPausedOnItsOwnStaysPausedWhenEverythingResumes) {
    audio_->playMusic("tone.ogg", true);
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->pauseAll();
    EXPECT_FALSE(audio_->isMusicPlaying());
    audio_->resumeAll();
    EXPECT_TRUE(audio_->isMusicPlaying());

    // The music now has two reasons to be silent; resumeAll() lifts one, and its own pause must
    // remain until resumeMusic().
    audio_->pauseMusic();
    audio_->pauseAll();
    audio_->resumeAll();
    EXPECT_FALSE(audio_->isMusicPlaying());
    audio_->resumeMusic();
    EXPECT_TRUE(audio_->isMusicPlaying());

    // A track started while everything is paused waits for the resume.
    audio_->pauseAll();
    audio_->playMusic("tone.ogg", true);
    EXPECT_FALSE(audio_->isMusicPlaying());
    audio_->resumeAll();
    EXPECT_TRUE(audio_->isMusicPlaying());

    audio_->stopMusic();
    EXPECT_FALSE(audio_->isMusicPlaying());
}

INSTANTIATE_TEST_SUITE_P(Engines, AudioEngineContract, ::testing::Values(Backend::Recording, Backend::Mixer),
                         ::testing::PrintToStringParamName());

} // namespace
