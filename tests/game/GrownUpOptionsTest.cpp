// The grown-ups' options in the store and at work: an old save and damaged values read as play
// always was, the sound levels agree with the music and effects switches and reach the audio
// engine, starting over leaves a first launch with the grown-up's options kept, the break comes
// due after its interval of play, and the gate's answer is taken only for the request awaited.
#include "framework/GrownUpOptions.h"

#include "GameTestDoubles.h"
#include "engine/platform/HostBridge.h"
#include "host/GrownUpGate.h"
#include "host/HostCallbacks.h"

#include <climits>

namespace {

using GrownUpOptionsTest = GameStateTest;

// Getters fall back to their defaults without storing them, so the store still holds just the coin
// entry. A break interval of 0 means that no break ever comes due.
TEST_F(GrownUpOptionsTest, AnOldSaveReadsEveryOptionAsPlayAlwaysWas) {
    store.setInt("_jumlahKoin", 320); // a save from before the options existed
    EXPECT_EQ(CustomVar::getMusicLevel(), CustomVar::LEVEL_FULL);
    EXPECT_EQ(CustomVar::getEffectsLevel(), CustomVar::LEVEL_FULL);
    EXPECT_FALSE(CustomVar::getTapInsteadOfHold());
    EXPECT_FALSE(CustomVar::getCalmPlay());
    EXPECT_EQ(CustomVar::getBreakMinutes(), 0);
    EXPECT_FALSE(GrownUpOptions::isBreakDue());
    EXPECT_EQ(store.size(), 1u) << "reading writes nothing";
}

TEST_F(GrownUpOptionsTest, DamagedValuesReadAsTheDefaultAndOnlyChoicesAreStored) {
    struct Case {
        const char* key;
        int stored;
        int (*read)();
        int expected;
    };
    // A stored sound level of 0 reads as 3: silence belongs to the separate on/off switch, so it
    // is not a valid stored level.
    const Case cases[] = {
        {"GrownUps.MusicLevel", 0, &CustomVar::getMusicLevel, 3},
        {"GrownUps.MusicLevel", 4, &CustomVar::getMusicLevel, 3},
        {"GrownUps.MusicLevel", INT_MIN, &CustomVar::getMusicLevel, 3},
        {"GrownUps.MusicLevel", 2, &CustomVar::getMusicLevel, 2},
        {"GrownUps.EffectsLevel", -1, &CustomVar::getEffectsLevel, 3},
        {"GrownUps.EffectsLevel", 1, &CustomVar::getEffectsLevel, 1},
        {"GrownUps.BreakMinutes", 20, &CustomVar::getBreakMinutes, 0},
        {"GrownUps.BreakMinutes", INT_MAX, &CustomVar::getBreakMinutes, 0},
        {"GrownUps.BreakMinutes", 45, &CustomVar::getBreakMinutes, 45},
    };
    for (const Case& c : cases) {
        store.setInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " " << c.stored;
    }
    // A value of the wrong type counts as damaged too and is not converted: the integer 1 does not
    // turn calm play on.
    store.setBool("GrownUps.MusicLevel", true); // another type
    EXPECT_EQ(CustomVar::getMusicLevel(), 3);
    store.setInt("GrownUps.CalmPlay", 1);
    EXPECT_FALSE(CustomVar::getCalmPlay());

    CustomVar::setBreakMinutes(30);
    // Setters ignore a value that is not one of the choices and keep what was there, so the 30
    // survives the 17.
    CustomVar::setBreakMinutes(17);
    CustomVar::setMusicLevel(9);
    EXPECT_EQ(store.getInt("GrownUps.BreakMinutes", -1), 30) << "a value that is no choice is refused";
    EXPECT_EQ(CustomVar::getMusicLevel(), 3);
}

TEST_F(GrownUpOptionsTest, SoundLevelsAgreeWithTheSwitchesAndReachTheAudioEngine) {
    // Level 1 gives a volume of 0.25 and level 2 gives 0.5. Choosing a level above zero also turns
    // the switch on.
    VeltaAudio::setMusicLevel(1);
    EXPECT_TRUE(VeltaAudio::isMusicEnabled());
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.25f);
    EXPECT_EQ(audio.music(), "sfx/theme.ogg") << "switched on, the theme plays";

    // Level 0 turns the switch off and stops the music but leaves the stored level alone, which is
    // how the toggle below can return to 1.
    VeltaAudio::setMusicLevel(0);
    EXPECT_FALSE(VeltaAudio::isMusicEnabled());
    EXPECT_EQ(audio.music(), "");
    EXPECT_EQ(VeltaAudio::musicLevel(), 0);
    // The menu's toggle switches it back on at the level the grown-up chose.
    VeltaAudio::setMusicEnabled(true);
    EXPECT_EQ(VeltaAudio::musicLevel(), 1);

    VeltaAudio::setEffectsLevel(2);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
    EXPECT_GE(VeltaAudio::playEffect("sfx/touch"), 0);
    VeltaAudio::setEffectsLevel(0);
    EXPECT_FALSE(VeltaAudio::isEffectEnabled());
    // A muted effect returns -1 and never reaches the audio engine, so the recorder still counts
    // one play.
    EXPECT_EQ(VeltaAudio::playEffect("sfx/touch"), -1);
    EXPECT_EQ(VeltaAudio::effectsLevel(), 0);
    EXPECT_EQ(audio.timesPlayed("sfx/touch.ogg"), 1);

    // A new run hands the stored levels to its audio engine.
    audio.setVolumes(1, 1);
    // The effects volume comes back as 0.5 although effects were last set to 0: the stored level
    // is still 2, and the switch does the muting.
    GrownUpOptions::applyAtLaunch();
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
}

TEST_F(GrownUpOptionsTest, StartingOverLeavesAFirstLaunchAndKeepsTheGrownUpsOptions) {
    // Everything is moved away from its first-launch value before starting over, so anything left
    // behind would show up in the checks.
    CustomVar::seedFirstRun();
    CustomVar::setKoin(900);
    CustomVar::setStatusBeliAlat(1);
    CustomVar::setStatusBeliMonster(5);
    CustomVar::setSelectedMonster(5);
    CustomVar::setJumlahBahan(9, 12);
    CustomVar::takeDailyBonus();
    store.setBool("1-1", true);
    CustomVar::setCalmPlay(true);
    CustomVar::setBreakMinutes(45);
    VeltaAudio::setMusicLevel(0);

    CustomVar::startOver();
    EXPECT_EQ(CustomVar::getKoin(), 150);
    // The working copy of the balance has to follow the stored one, or the two would disagree
    // until the next load.
    EXPECT_EQ(CustomVar::Koin, 150);
    for (int i = 0; i < CustomVar::JUMLAH_ALAT; ++i)
        EXPECT_FALSE(CustomVar::getStatusBeliAlat(i)) << i;
    for (int i = 0; i < CustomVar::JUMLAH_MONSTER; ++i)
        EXPECT_FALSE(CustomVar::getStatusBeliMonster(i)) << i;
    for (int i = 0; i < CustomVar::JUMLAH_BAHAN; ++i)
        EXPECT_EQ(CustomVar::getJumlahBahan(i), 0) << i;
    EXPECT_EQ(CustomVar::getSelectedMonster(), 0);
    EXPECT_TRUE(CustomVar::isDailyBonus());
    // The fallback is true, so this passes only if the key is actually stored as false; a missing
    // key would fail.
    EXPECT_FALSE(store.getBool("1-1", true));
    EXPECT_TRUE(CustomVar::getCalmPlay());
    EXPECT_EQ(CustomVar::getBreakMinutes(), 45);
    EXPECT_FALSE(VeltaAudio::isMusicEnabled());

    // Starting over leaves the stock and purchases empty. The starting gifts come from
    // seedFirstRun, which must therefore treat the store as new again even though it already ran
    // above.
    CustomVar::seedFirstRun(); // the menu's first opening
    EXPECT_EQ(CustomVar::getJumlahBahan(0), 5);
    EXPECT_TRUE(CustomVar::getStatusBeliMonster(1));
}

TEST_F(GrownUpOptionsTest, TheBreakIsDueAfterItsIntervalOfPlayAndCountsAgainAfterABreak) {
    // One second stands for a minute, so the 15-minute break comes due after 15 seconds of ticks.
    // The fixture's reset puts 60 back.
    GrownUpOptions::setSecondsPerMinute(1);
    GrownUpOptions::setBreakMinutes(15);
    auto play = [&](double seconds) {
        // Adding 0.5 rounds to the nearest tick, since a product just below a whole number would
        // otherwise lose one. 14.9 seconds makes 894 ticks, and 0.2 more makes 906, past the 900
        // needed.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            engine->tickWithoutRender(1.0 / 60);
    };
    play(14.9);
    EXPECT_FALSE(GrownUpOptions::isBreakDue());
    play(0.2);
    EXPECT_TRUE(GrownUpOptions::isBreakDue());
    GrownUpOptions::restartBreakCount();
    EXPECT_FALSE(GrownUpOptions::isBreakDue());
    play(10);
    // Had the 10 seconds already played been kept, the next 20 would reach 30 and the break would
    // be due too early. It comes due only after 30.1 seconds under the new interval.
    GrownUpOptions::setBreakMinutes(30); // a new interval counts from when it was set
    play(20);
    EXPECT_FALSE(GrownUpOptions::isBreakDue());
    play(10.1);
    EXPECT_TRUE(GrownUpOptions::isBreakDue());
    // Zero switches breaks off at once, even when one is already due.
    GrownUpOptions::setBreakMinutes(0);
    EXPECT_FALSE(GrownUpOptions::isBreakDue());
}

TEST_F(GrownUpOptionsTest, TheGateAsksTheHostOnceAndTakesOnlyTheAnswerAwaited) {
    GrownUpGate::ask(GrownUpGate::CORNER);
    ASSERT_EQ(describeCalls(host), (std::vector<std::string>{"CreativeWrapper.askGrownUp(grownups)"}));
    EXPECT_EQ(GrownUpGate::awaited(), "grownups");
    // Answers are matched by the name of the request, and the question stays open until its own
    // answer arrives. A refusal closes it just as an approval would.
    HostCallbacks::onGrownUpAnswered("break", true);
    kit::runPostedWork();
    EXPECT_EQ(GrownUpGate::awaited(), "grownups") << "an answer to another question is not this one's";
    HostCallbacks::onGrownUpAnswered("grownups", false);
    kit::runPostedWork();
    EXPECT_EQ(GrownUpGate::awaited(), "") << "answered: a second answer would be a late one";

    HostCallbacks::onAnalyticsCounted(12);
    EXPECT_EQ(GrownUpGate::analyticsLines, -1) << "taken on the game thread, at the next frame";
    kit::runPostedWork();
    EXPECT_EQ(GrownUpGate::analyticsLines, 12);
}

} // namespace
