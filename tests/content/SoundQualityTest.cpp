// The sounds are fit to play: no clipping, effects that start and end in silence (no clicks),
// loops whose last sample runs on into their first, music long enough not to tire, and no effect
// much louder than the music it plays over.
#include "content/ContentPaths.h"
#include "content/SoundFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// How the game plays each sound: these are started looping; every other sound plays once.
const std::set<std::string> kMusic = {"theme", "gameplay1", "gameplay2", "gameplay3"};
const std::set<std::string> kLoops = {"minyak", "mendidih", "mixer", "gear", "waktuOven"};

class SoundQuality : public testing::Test {
protected:
    static void SetUpTestSuite() {
        sounds_ = new std::map<std::string, DecodedSound>;
        for (const std::string& p : contentPaths("sfx/", ".ogg"))
            (*sounds_)[stem(p)] = decodeOgg(assetFile(p));
    }
    static void TearDownTestSuite() {
        delete sounds_;
        sounds_ = nullptr;
    }
    static const std::map<std::string, DecodedSound>& sounds() { return *sounds_; }
    static bool isOneShot(const std::string& name) { return !kMusic.count(name) && !kLoops.count(name); }

private:
    static std::map<std::string, DecodedSound>* sounds_;
};

std::map<std::string, DecodedSound>* SoundQuality::sounds_ = nullptr;

float peak(const DecodedSound& s) {
    float p = 0.0f;
    for (const auto& c : s.channels)
        for (float x : c)
            p = std::max(p, std::abs(x));
    return p;
}

} // namespace

TEST_F(SoundQuality, AllSoundsAreThereAtTheGamesRate) {
    ASSERT_EQ(sounds().size(), 54u);
    for (const auto& [name, s] : sounds()) {
        ASSERT_EQ(s.error, "") << name;
        EXPECT_EQ(s.rate, 44100) << name;
        if (!kMusic.count(name)) {
            EXPECT_EQ(s.channels.size(), 1u) << name << ": effects are mono";
        }
        EXPECT_LT(peak(s), 0.99f) << name << " clips";
    }
}

TEST_F(SoundQuality, OneShotsAreShortAndStartAndEndInSilence) {
    for (const auto& [name, s] : sounds()) {
        if (!isOneShot(name) || s.frames() == 0) continue;
        const std::vector<float>& x = s.channels[0];
        EXPECT_LT(std::abs(x.front()), 0.01f) << name << " starts with a click";
        EXPECT_LT(std::abs(x.back()), 0.01f) << name << " ends with a click";
        EXPECT_LE(s.seconds(), 2.5) << name << " is long for an effect";
    }
}

TEST_F(SoundQuality, LoopsJoinWithoutASeam) {
    for (const auto& [name, s] : sounds()) {
        if (isOneShot(name)) continue;
        for (const std::vector<float>& x : s.channels) {
            ASSERT_GT(x.size(), 2u) << name;
            // The step from the last sample to the first must look like the sound's other steps
            // (no larger than 999 in 1000 of them): a loop cut mid-note or with an unwrapped
            // tail jumps here.
            std::vector<float> steps;
            for (size_t i = 1; i < x.size(); ++i)
                steps.push_back(std::abs(x[i] - x[i - 1]));
            auto rank = steps.begin() + static_cast<long>(steps.size() * 999 / 1000);
            std::nth_element(steps.begin(), rank, steps.end());
            EXPECT_LE(std::abs(x.front() - x.back()), std::max(*rank, 0.002f)) << name << " has a seam";
        }
    }
}

TEST_F(SoundQuality, MusicLastsAtLeastTwentySeconds) {
    for (const std::string& name : kMusic) {
        ASSERT_TRUE(sounds().count(name)) << name;
        EXPECT_GE(sounds().at(name).seconds(), 20.0) << name;
    }
}

TEST_F(SoundQuality, NoEffectIsMuchLouderThanTheMusic) {
    // Compared over the loudest tenth of a second, against the quietest track's loudest moment,
    // with 3 dB of headroom: an effect may stand out a little, not jump out.
    float quietestMusic = 1.0f;
    for (const std::string& name : kMusic) {
        const DecodedSound& s = sounds().at(name);
        float loudest = 0.0f;
        for (const auto& c : s.channels)
            loudest = std::max(loudest, loudestWindow(c, s.rate, 0.1));
        quietestMusic = std::min(quietestMusic, loudest);
    }
    for (const auto& [name, s] : sounds()) {
        if (kMusic.count(name) || s.channels.empty()) continue;
        float loudest = loudestWindow(s.channels[0], s.rate, 0.1);
        EXPECT_LE(loudest, quietestMusic * 1.41f) << name;
        EXPECT_GT(loudest, quietestMusic * 0.1f) << name << " is barely audible over the music";
    }
}
