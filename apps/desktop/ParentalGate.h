// The grown-up check in front of everything that leaves the game (rating, other apps, mail, social
// pages): a sum of two two-digit numbers with six close answers to pick from. A young child
// tapping at random picks right one time in six, and a wrong pick locks the gate for a minute,
// so tapping through it by chance takes a long time. How the question is shown is given to the
// gate (an SDL dialog in the launcher, a function in tests); its random numbers are its own, so
// asking never changes the game's seeded sequence.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace desktop {

struct GateQuestion {
    int a = 0;
    int b = 0;
    std::vector<int> choices; // distinct, the answer among them, in shown order

    int answer() const { return a + b; }
    // "Ask a grown-up: what is 27 + 45?"
    std::string text() const;
};

class ParentalGate {
public:
    static constexpr int kChoices = 6;
    static constexpr double kLockSeconds = 60;

    // Shows a question; the value picked, or nothing when the dialog was closed or cannot be shown.
    using Ask = std::function<std::optional<int>(const GateQuestion&)>;
    // Seconds on a monotonic clock.
    using Clock = std::function<double()>;

    explicit ParentalGate(Ask ask, Clock clock = {});

    // Asks a new question; true when it was answered right. While locked it answers false
    // without asking.
    bool pass();
    // True while a wrong answer keeps the gate shut.
    bool isLocked() const;

    // pass() in two halves, for a question answered later (a page's dialog cannot wait): the
    // question to show, or nothing while locked; then what was picked (nothing: cancelled), which
    // answers as pass() would and locks the gate after a wrong pick.
    std::optional<GateQuestion> begin();
    bool answer(const GateQuestion& question, std::optional<int> picked);

    // A question with two numbers from 11 to 49 and kChoices close answers.
    static GateQuestion makeQuestion(std::mt19937& random);

private:
    Ask ask_;
    Clock clock_;
    std::mt19937 random_;
    std::optional<double> lockedUntil_;
};

} // namespace desktop
