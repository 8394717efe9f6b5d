// The audio engine that opens its device when first needed: nothing before opens it but music or a
// sound, it opens once, and the opened engine starts with what was set before (volumes, paused).
#include "engine/audio/DeferredAudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"

#include <gtest/gtest.h>

namespace {

using kit::AudioEvent;

struct Opened {
    int opens = 0;
    kit::RecordingAudioEngine* engine = nullptr;

    kit::DeferredAudioEngine deferred() {
        return kit::DeferredAudioEngine([this] {
            ++opens;
            auto made = std::make_unique<kit::RecordingAudioEngine>();
            engine = made.get();
            return made;
        });
    }
};

TEST(DeferredAudio, OpensAtTheFirstSoundOrWhenAskedOnceAndKeepsWhatWasSetBefore) {
    // Each way of opening: the first music, the first sound, the owner's open().
    const struct {
        const char* how;
        void (*open)(kit::DeferredAudioEngine&);
        std::size_t events; // what the opening call itself recorded
    } cases[] = {
        {"music", [](kit::DeferredAudioEngine& a) { a.playMusic("sfx/theme.ogg", true); }, 1},
        {"effect", [](kit::DeferredAudioEngine& a) { a.playEffect("sfx/tap.ogg"); }, 1},
        {"open", [](kit::DeferredAudioEngine& a) { a.open(); }, 0},
    };
    for (const auto& c : cases) {
        Opened opened;
        kit::DeferredAudioEngine audio = opened.deferred();
        audio.setVolumes(0.25f, 0.5f);
        audio.pauseAll();
        audio.stopMusic();
        audio.pauseMusic();
        audio.resumeMusic();
        audio.stopEffect(3);
        audio.stopAllEffects();
        audio.update();
        EXPECT_FALSE(audio.isMusicPlaying()) << c.how;
        EXPECT_FALSE(audio.isOpen()) << c.how;
        EXPECT_EQ(opened.opens, 0) << c.how;

        c.open(audio);
        ASSERT_EQ(opened.opens, 1) << c.how;
        EXPECT_EQ(opened.engine->musicVolume(), 0.25f) << c.how;
        EXPECT_EQ(opened.engine->effectsVolume(), 0.5f) << c.how;
        EXPECT_TRUE(opened.engine->allPaused()) << c.how;
        ASSERT_EQ(opened.engine->events().size(), 1 + c.events) << c.how;
        EXPECT_EQ(opened.engine->events().front().kind, AudioEvent::Kind::AllPaused) << c.how;

        // Open now: every call goes through, and nothing opens it again.
        audio.open();
        audio.resumeAll();
        audio.playMusic("sfx/theme.ogg", true);
        EXPECT_EQ(opened.opens, 1) << c.how;
        EXPECT_FALSE(opened.engine->allPaused()) << c.how;
        EXPECT_TRUE(audio.isMusicPlaying()) << c.how;
    }
}

} // namespace
