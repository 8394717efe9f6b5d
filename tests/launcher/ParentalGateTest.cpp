// The grown-up question: a right answer opens, a wrong one shuts the gate for a minute, so random
// tapping cannot get through it quickly.
#include "ParentalGate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using desktop::GateQuestion;
using desktop::ParentalGate;

// The fixed seed gives the same 500 questions on each run, so a failure can be repeated.
TEST(ParentalGate, QuestionsHaveSixDistinctCloseChoicesWithTheAnswer) {
    std::mt19937 random(1);
    for (int i = 0; i < 500; ++i) {
        const GateQuestion q = ParentalGate::makeQuestion(random);
        ASSERT_GE(q.a, 11);
        ASSERT_LE(q.a, 49);
        ASSERT_GE(q.b, 11);
        ASSERT_LE(q.b, 49);
        ASSERT_EQ(q.choices.size(), std::size_t(ParentalGate::kChoices));
        // A set drops duplicates, so equal sizes mean that no choice appears twice.
        EXPECT_EQ(std::set<int>(q.choices.begin(), q.choices.end()).size(), q.choices.size());
        EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer()), 1);
        // Wrong choices stay within 10 of the sum: for 23 + 31 = 54 they lie between 44 and 64.
        for (int c : q.choices)
            EXPECT_LE(std::abs(c - q.answer()), 10);
        EXPECT_NE(q.text().find(std::to_string(q.a) + " + " + std::to_string(q.b)), std::string::npos);
    }
}

TEST(ParentalGate, TheAnswerIsNotAlwaysInOnePlace) {
    std::mt19937 random(2);
    std::set<long> places;
    for (int i = 0; i < 200; ++i) {
        const GateQuestion q = ParentalGate::makeQuestion(random);
        // The index of the answer among the choices; an answer that was absent would give the end
        // index and count as one place too many.
        places.insert(std::find(q.choices.begin(), q.choices.end(), q.answer()) - q.choices.begin());
    }
    EXPECT_EQ(places.size(), std::size_t(ParentalGate::kChoices));
}

// A gate whose questions are answered by a script and whose clock the test moves.
struct ScriptedGate {
    enum class Reply { Right, Wrong, Close };
    Reply reply = Reply::Right;
    int asked = 0;
    double now = 100;
    // Both callbacks capture this, so a copied or moved ScriptedGate would still read the fields
    // of the first one. Each test therefore builds its own in place.
    ParentalGate gate{[this](const GateQuestion& q) -> std::optional<int> {
                          ++asked;
                          if (reply == Reply::Close) return std::nullopt;
                          // One more than the sum is wrong whatever the question was.
                          return reply == Reply::Right ? q.answer() : q.answer() + 1;
                      },
                      [this] { return now; }};
};

TEST(ParentalGate, ARightAnswerPasses) {
    ScriptedGate g;
    EXPECT_TRUE(g.gate.pass());
    EXPECT_TRUE(g.gate.pass());
    EXPECT_EQ(g.asked, 2) << "every request asks anew";
}

TEST(ParentalGate, AWrongAnswerLocksTheGateForAMinute) {
    ScriptedGate g;
    g.reply = ScriptedGate::Reply::Wrong;
    EXPECT_FALSE(g.gate.pass());
    EXPECT_TRUE(g.gate.isLocked());

    g.reply = ScriptedGate::Reply::Right;
    // One second before the lock ends, even a right answer is no help, because pass() refuses
    // without calling the question callback.
    g.now += ParentalGate::kLockSeconds - 1;
    EXPECT_FALSE(g.gate.pass());
    EXPECT_EQ(g.asked, 1) << "a locked gate asks nothing";

    // Exactly kLockSeconds after the wrong answer the gate is open again, so the end of the lock
    // is not part of it. The refused attempt a second earlier did not start the lock anew.
    g.now += 1;
    EXPECT_FALSE(g.gate.isLocked());
    EXPECT_TRUE(g.gate.pass());
    EXPECT_EQ(g.asked, 2);
}

TEST(ParentalGate, ClosingTheQuestionOpensNothingAndLocksNothing) {
    ScriptedGate g;
    g.reply = ScriptedGate::Reply::Close;
    EXPECT_FALSE(g.gate.pass());
    EXPECT_FALSE(g.gate.isLocked());
    g.reply = ScriptedGate::Reply::Right;
    EXPECT_TRUE(g.gate.pass());
}

} // namespace
