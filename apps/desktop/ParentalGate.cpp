/*
 * Asks an addition question and locks itself for a while after a wrong answer. pass() runs a whole
 * round: begin() makes the question unless locked, ask_ fetches the pick, and answer() judges it
 * and sets the lockedUntil_ that the next begin() reads.
 */
#include "ParentalGate.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <chrono>

namespace desktop {

std::string GateQuestion::text() const {
    return "Ask a grown-up: what is " + std::to_string(a) + " + " + std::to_string(b) + "?";
}

ParentalGate::ParentalGate(Ask ask, Clock clock)
    : ask_(std::move(ask)), clock_(std::move(clock)), random_(std::random_device{}()) {
    // The default is a steady clock, so changing the system time does not move the lock's end.
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
}

bool ParentalGate::isLocked() const { return lockedUntil_ && clock_() < *lockedUntil_; }

bool ParentalGate::pass() {
    const std::optional<GateQuestion> question = begin();
    if (!question) return false;
    // With no ask_ the question counts as closed: refused, but not locked.
    return answer(*question, ask_ ? ask_(*question) : std::nullopt);
}

std::optional<GateQuestion> ParentalGate::begin() {
    if (isLocked()) {
        kit::logLine("host", "the grown-up question is locked for a minute after a wrong answer");
        return std::nullopt;
    }
    lockedUntil_.reset();
    return makeQuestion(random_);
}

bool ParentalGate::answer(const GateQuestion& question, std::optional<int> picked) {
    if (!picked) return false; // closed: no harm done, ask again next time
    if (*picked == question.answer()) return true;
    lockedUntil_ = clock_() + kLockSeconds;
    return false;
}

GateQuestion ParentalGate::makeQuestion(std::mt19937& random) {
    std::uniform_int_distribution<int> number(11, 49);
    GateQuestion q;
    q.a = number(random);
    q.b = number(random);
    // Wrong answers near the right one (a slip of one, a missed carry of ten), so the right one
    // cannot be told by its size.
    std::vector<int> offsets;
    // Twenty distinct non-zero offsets, so no wrong choice repeats or equals the answer. For 23 +
    // 18 = 41, offsets -10 and 1 give 31 and 42.
    for (int d = -10; d <= 10; ++d)
        if (d != 0) offsets.push_back(d);
    std::shuffle(offsets.begin(), offsets.end(), random);
    q.choices.push_back(q.answer());
    for (int i = 0; i < kChoices - 1; ++i)
        q.choices.push_back(q.answer() + offsets[static_cast<std::size_t>(i)]);
    // The right answer was pushed first, so its place must be mixed too.
    std::shuffle(q.choices.begin(), q.choices.end(), random);
    return q;
}

} // namespace desktop
