#include "framework/GrownUpOptions.h"

#include "audio/VeltaAudio.h"
#include "engine/base/Calm.h"
#include "engine/core/Engine.h"
#include "state/CustomVar.h"

namespace {

constexpr double MINUTE = 60;

// A calm screen: under half the particles, at 60 % of their speed; hops at 40 % of their height;
// nothing blinks more than three times a second.
constexpr kit::Calm CALM{0.4f, 0.6f, 0.4f, 3.0f};

double secondsPerMinuteNow = MINUTE;
double countFrom = 0;

double now() {
    kit::Engine* engine = kit::Engine::current();
    return engine ? engine->time() : 0;
}

} // namespace

void GrownUpOptions::applyAtLaunch() {
    VeltaAudio::applyVolumes();
    applyCalm();
    restartBreakCount();
}

void GrownUpOptions::setCalmPlay(bool on) {
    CustomVar::setCalmPlay(on);
    applyCalm();
}

void GrownUpOptions::applyCalm() { kit::setCalm(CustomVar::getCalmPlay() ? CALM : kit::Calm{}); }

void GrownUpOptions::setBreakMinutes(int minutes) {
    CustomVar::setBreakMinutes(minutes);
    restartBreakCount();
}

bool GrownUpOptions::isBreakDue() {
    const int minutes = CustomVar::getBreakMinutes();
    return minutes > 0 && playedSeconds() >= minutes * secondsPerMinuteNow;
}

void GrownUpOptions::restartBreakCount() { countFrom = now(); }

double GrownUpOptions::playedSeconds() {
    // A new engine's clock starts at 0 again; a count from a run before never makes a break due.
    return now() >= countFrom ? now() - countFrom : 0;
}

void GrownUpOptions::setSecondsPerMinute(double seconds) {
    secondsPerMinuteNow = seconds > 0 ? seconds : MINUTE;
}

double GrownUpOptions::secondsPerMinute() { return secondsPerMinuteNow; }
