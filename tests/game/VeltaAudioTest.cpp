/*
 * Checks the sound layer by the events it leaves with a recording audio engine: a call that plays
 * something must add an event, and a call that is refused must add none. The fixture supplies the
 * recorder, the settings store and the engine whose random generator picks the theme. Tests that
 * expect silence first clear the recorded events, so an empty list speaks only for the calls made
 * after that.
 */
#include "GameTestDoubles.h"

#include <string>

namespace {

using Kind = kit::AudioEvent::Kind;

class VeltaAudioTest : public GameStateTest {
protected:
    int count(Kind kind) const {
        int n = 0;
        for (auto& e : audio.events())
            n += e.kind == kind;
        return n;
    }
    // Needs at least one recorded event, since back() on an empty vector is undefined; each test
    // plays something before calling it.
    const kit::AudioEvent& last() const { return audio.events().back(); }
};

} // namespace

TEST_F(VeltaAudioTest, EffectsPlayTheOggFileAndRespectTheSwitch) {
    int id = VeltaAudio::playEffect("sfx/touch");
    EXPECT_EQ(audio.timesPlayed("sfx/touch.ogg"), 1);
    EXPECT_FALSE(last().loop);
    EXPECT_EQ(last().id, id);
    EXPECT_GT(id, 0);

    int loop = VeltaAudio::playEffectLoop("sfx/minyak");
    EXPECT_EQ(audio.playingLoops(), std::vector<std::string>{"sfx/minyak.ogg"});
    VeltaAudio::stopEffect(loop);
    EXPECT_TRUE(audio.playingLoops().empty());

    store.setBool("EFFECT", false);
    audio.clearEvents();
    EXPECT_EQ(VeltaAudio::playEffect("sfx/touch"), -1);
    EXPECT_EQ(VeltaAudio::playEffectLoop("sfx/mixer"), -1);
    VeltaAudio::stopEffect(-1); // the id a disabled loop hands back
    EXPECT_TRUE(audio.events().empty());
}

TEST_F(VeltaAudioTest, NamesTooLongForThePlatformAreNeverPlayedNorCut) {
    std::string longest(VeltaAudio::MAX_FILE_NAME - 4, 'a'); // exactly 1023 with ".ogg"
    EXPECT_GT(VeltaAudio::playEffect(longest), 0);
    EXPECT_EQ(last().path.size(), 1023u);

    audio.clearEvents();
    // One character past the limit: with ".ogg" the name would be 1024 long. It must be refused
    // with -1 rather than shortened, because a cut name would point to another file.
    std::string tooLong = longest + "a";
    EXPECT_EQ(VeltaAudio::playEffect(tooLong), -1);
    EXPECT_EQ(VeltaAudio::playEffectLoop(std::string(100000, 'b')), -1);
    VeltaAudio::playBackgroundMusic(tooLong, true);
    EXPECT_TRUE(audio.events().empty());
}

TEST_F(VeltaAudioTest, MainThemeStartsOnlyOverSilenceWithMusicOn) {
    VeltaAudio::playMainTheme();
    EXPECT_EQ(audio.music(), "sfx/theme.ogg");
    EXPECT_TRUE(last().loop);

    VeltaAudio::playGameThemeIndex(3);
    EXPECT_EQ(audio.music(), "sfx/gameplay3.ogg");
    VeltaAudio::playMainTheme(); // a running gameplay theme is left alone
    EXPECT_EQ(audio.music(), "sfx/gameplay3.ogg");
    // Two starts, the main theme and gameplay3; the second playMainTheme must not add a third.
    EXPECT_EQ(count(Kind::MusicPlayed), 2);

    VeltaAudio::stopBackgroundMusic();
    VeltaAudio::setMusicEnabled(false);
    EXPECT_FALSE(store.getBool("MUSIC", true));
    VeltaAudio::playMainTheme();
    EXPECT_FALSE(VeltaAudio::isBackgroundMusicPlaying());
}

TEST_F(VeltaAudioTest, ThemeCallsDoNothingAtAllWithMusicOff) {
    VeltaAudio::playBackgroundMusic("sfx/gameplay1", true);
    VeltaAudio::setMusicEnabled(false);
    audio.clearEvents();
    VeltaAudio::playGameThemeRandom(1, 2);
    VeltaAudio::playGameThemeIndex(3);
    VeltaAudio::playMainTheme();
    EXPECT_TRUE(audio.events().empty()); // not even the running track is stopped
    EXPECT_EQ(audio.music(), "sfx/gameplay1.ogg");
}

TEST_F(VeltaAudioTest, RandomGameThemeRestartsTheMusicAndChoosesBothTracksEvenly) {
    int one = 0, two = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        audio.clearEvents();
        VeltaAudio::playGameThemeRandom(1, 2);
        // A stop followed by a start, even in the first round, when this test has not started any
        // music yet.
        ASSERT_EQ(audio.events().size(), 2u);
        ASSERT_EQ(audio.events()[0].kind, Kind::MusicStopped);
        ASSERT_TRUE(last().loop);
        one += audio.music() == "sfx/gameplay1.ogg";
        two += audio.music() == "sfx/gameplay2.ogg";
    }
    EXPECT_EQ(one + two, draws);
    EXPECT_NEAR(one, draws / 2, draws / 10);
}

TEST_F(VeltaAudioTest, RandomThemeDrawsFromTheGamesSharedGenerator) {
    // A copy of the generator predicts the draw without advancing the real one. Equal next values
    // afterwards show that the theme used up exactly one such draw.
    kit::Random copy = engine->random();
    int expected = copy.uniformInt(1, 2);

    VeltaAudio::playGameThemeRandom(1, 2);
    EXPECT_EQ(audio.music(), "sfx/gameplay" + std::to_string(expected) + ".ogg");
    EXPECT_EQ(engine->random().next(), copy.next()); // it drew exactly what getRandom draws
}
