#include "robustness/Monkey.h"

#include "host/GlobalVar.h"
#include "host/HostCallbacks.h"

#include "engine/automation/NodeQuery.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define MONKEY_HAS_DEATH_CALLBACK 1
#endif

namespace {

constexpr std::size_t kJournalLength = 12;

// The monkey playing now: a crash or a failed assertion prints its seed and last moves, the repro.
const Monkey* playing = nullptr;

void printRepro() {
    if (playing) std::fprintf(stderr, "[monkey] died; its last moves:\n%s", playing->journal().c_str());
}

// While a monkey plays, assertions print its moves before they abort, and so does a sanitizer's
// report; both are put back afterwards.
class ReproOnDeath {
public:
    explicit ReproOnDeath(const Monkey& monkey) {
        playing = &monkey;
        kit::setAssertHandler([](const char* expr, const char* file, int line) {
            std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", expr, file, line);
            printRepro();
            std::abort();
        });
#ifdef MONKEY_HAS_DEATH_CALLBACK
        __sanitizer_set_death_callback(&printRepro);
#endif
    }
    ~ReproOnDeath() {
#ifdef MONKEY_HAS_DEATH_CALLBACK
        __sanitizer_set_death_callback(nullptr);
#endif
        kit::setAssertHandler({});
        playing = nullptr;
    }
    ReproOnDeath(const ReproOnDeath&) = delete;
    ReproOnDeath& operator=(const ReproOnDeath&) = delete;
};

std::string pointText(kit::Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

// An enabled item of an enabled menu: something a tap would press.
bool pressable(const kit::Node& node) {
    const auto* item = dynamic_cast<const kit::MenuItem*>(&node);
    if (!item || !item->isEnabled()) return false;
    const auto* menu = dynamic_cast<const kit::Menu*>(item->parent());
    return !menu || menu->isEnabled();
}

} // namespace

Monkey::Monkey(kit::AppSession& session, Options options)
    : session_(session), options_(options), random_(options.seed),
      trace_(std::getenv("TUMBRELO_MONKEY_TRACE")), movesSinceLead_(options.leadEvery) {}

void Monkey::run(int ticks, const Check& check) {
    const ReproOnDeath repro(*this);
    check_ = check;
    limit_ = ticks_ + ticks;
    while (failure_.empty() && ticks_ < limit_)
        step();
}

// One move of the monkey. The weights lean on buttons and pictures, where a child's finger goes;
// random points, drags, back keys and the host's reports come often enough to land on every state.
void Monkey::step() {
    if (!session_.isRunning()) return fail("the app is not running");
    // The game closed itself (its exit button): a child starts it again.
    if (session_.engine().director().isEndRequested()) {
        note("the game closed itself");
        return restart();
    }
    // Input is ignored while the screen fades to the next (the director's own tests cover that):
    // a child waits for the screen to appear rather than spend its moves on the fade.
    if (session_.engine().director().isTransitioning()) {
        tick();
        return;
    }
    if (options_.restartEvery > 0 && int(random_() % options_.restartEvery) == 0) return restart();
    if (options_.stuckAfterTicks > 0 && frozenTicks_ >= options_.stuckAfterTicks) {
        screensStuck_.insert(session_.sceneName());
        note("stuck frozen for " + std::to_string(frozenTicks_) + " ticks");
        return restart();
    }

    if (movesSinceLead_ >= options_.leadEvery && leadShows()) {
        movesSinceLead_ = 0;
        return followLead();
    }
    ++movesSinceLead_;

    const int roll = int(random_() % 100);
    kit::Vec2 at;
    std::string what;
    if (roll < 56) {
        if (randomTarget(at, what)) return tapAt(at, what);
        return tapAt(randomPoint(), "point");
    }
    if (roll < 64) return tapAt(randomPoint(), "point");
    if (roll < 80) {
        // From a picture (an ingredient, a tool) to another picture or anywhere: the drops.
        std::vector<kit::Vec2> points;
        points.push_back(randomTarget(at, what) ? at : randomPoint());
        const int middle = int(random_() % 3);
        for (int i = 0; i < middle; ++i)
            points.push_back(randomPoint());
        points.push_back(random_() % 2 && randomTarget(at, what) ? at : randomPoint());
        const int length = 2 + int(random_() % 60);
        note("drag " + pointText(points.front()) + " -> " + pointText(points.back()) + " over " +
             std::to_string(length) + " ticks");
        return dragAlong(std::move(points), length);
    }
    if (roll < 82) {
        note("back");
        session_.loop().pressKey(kit::KeyCode::Back);
        tick();
        return;
    }
    if (roll < 89) {
        const bool available = random_() % 2;
        note(std::string("video available ") + (available ? "yes" : "no"));
        session_.setHostAnswer(GlobalVar::VIDEO_WRAPPER, "isVideoAvailable", available);
        return;
    }
    if (roll < 92) {
        // Mostly the key the game asks for; sometimes one the host should never send.
        static const char* const keys[] = {"1-1", "1-1", "1-1", "", "2-7", "not-a-key", "1-1-1"};
        const std::string key = keys[random_() % std::size(keys)];
        note("video finished \"" + key + "\"");
        HostCallbacks::onVideoFinished(key);
        tick();
        return;
    }
    if (roll < 94) {
        note("background and back");
        session_.enterBackground();
        session_.enterForeground();
        tick();
        return;
    }
    const int wait = 1 + int(random_() % 90);
    note("wait " + std::to_string(wait) + " ticks");
    for (int i = 0; i < wait; ++i)
        if (!tick()) return;
}

// One tick, then the checks. False once something failed or the run's ticks are spent.
bool Monkey::tick() {
    session_.ticks(1);
    ++ticks_;
    screensSeen_.insert(session_.sceneName());
    frozenTicks_ = session_.hooks().variable("frozen") == "true" ? frozenTicks_ + 1 : 0;
    if (check_) {
        if (std::string why = check_(); !why.empty()) {
            fail(why);
            return false;
        }
    }
    return ticks_ < limit_;
}

void Monkey::tapAt(kit::Vec2 point, const std::string& what) {
    note("tap " + what + " at " + pointText(point));
    session_.loop().tap(point);
    tick();
}

// Down at the first point, along the others at an even pace, up at the last: one event per tick,
// checked after each. Now and then the back key comes in while the finger is still down.
void Monkey::dragAlong(std::vector<kit::Vec2> points, int ticks) {
    kit::HeadlessLoop& loop = session_.loop();
    loop.touchDown(points.front());
    if (!tick()) return loop.touchUp(points.front());
    const bool backMidway = random_() % 10 == 0;
    const float segments = float(points.size() - 1);
    kit::Vec2 last = points.front();
    for (int i = 1; i <= ticks; ++i) {
        const float along = segments * float(i) / float(ticks);
        const std::size_t seg = std::min(std::size_t(along), points.size() - 2);
        const float t = along - float(seg);
        last = points[seg] + (points[seg + 1] - points[seg]) * t;
        if (!session_.isRunning()) return;
        loop.touchMove(last);
        if (backMidway && i == ticks / 2) loop.pressKey(kit::KeyCode::Back);
        if (!tick()) return loop.touchUp(last);
    }
    loop.touchUp(last);
    tick();
}

void Monkey::restart() {
    note("restart");
    if (!session_.relaunch()) return fail("the app did not start again");
    ++restarts_;
    frozenTicks_ = 0;
    if (afterRestart) {
        if (std::string why = afterRestart(); !why.empty()) return fail(why);
    }
    tick();
}

bool Monkey::leadShows() const {
    return !options_.lead.empty() &&
           session_.findTopmost(kit::Showing::picture(options_.lead.front())) != nullptr;
}

// Each lead picture in turn, tapped once it shows on a screen that takes input (no fade, not
// frozen), then given up to 3 s to change the screen; the lead ends where a picture does not show
// within 3 s (a panel came up, a gift message).
void Monkey::followLead() {
    for (const std::string& picture : options_.lead) {
        kit::Node* node = nullptr;
        for (int waited = 0; !node; ++waited) {
            if (!session_.isRunning()) return;
            const bool settled = !session_.engine().director().isTransitioning() &&
                                 session_.hooks().variable("frozen") != "true";
            if (settled) node = session_.findTopmost(kit::Showing::picture(picture));
            if (node) break;
            if (waited == 180) return note("lead lost: no " + picture);
            if (!tick()) return;
        }
        const std::string from = session_.sceneName();
        tapAt(kit::worldCenter(*node), "lead " + picture);
        // A child waits for the tap to take it on (a chosen monster jumps before the kitchen opens).
        for (int waited = 0; session_.isRunning() && session_.sceneName() == from && waited < 180; ++waited)
            if (!tick()) return;
        if (!failure_.empty() || ticks_ >= limit_) return;
    }
}

kit::Vec2 Monkey::randomPoint() {
    const kit::Rect screen = session_.screen();
    std::uniform_real_distribution<float> x(screen.origin.x, screen.origin.x + screen.size.width);
    std::uniform_real_distribution<float> y(screen.origin.y, screen.origin.y + screen.size.height);
    return {x(random_), y(random_)};
}

// What a finger may aim at: the enabled buttons and every picture shown (the screens' own
// listeners hit-test their pictures). Targets are chosen by novelty: one this screen has had
// tapped less often is much more likely, buttons twice as likely as pictures, so the monkey keeps
// finding the way on instead of pressing the same home button forever.
bool Monkey::randomTarget(kit::Vec2& at, std::string& what) {
    kit::Scene* scene = session_.runningScene();
    if (!scene) return false;
    const kit::Rect screen = session_.screen();
    const std::string prefix = session_.sceneName() + "|";
    std::vector<kit::Node*> candidates;
    std::vector<std::string> names;
    std::vector<double> weights;
    for (kit::Node* node : kit::nodesInDrawingOrder(*scene)) {
        const bool button = pressable(*node);
        if (!button && kit::pictureOf(*node).empty()) continue;
        if (!kit::isVisibleOn(*node, screen)) continue;
        candidates.push_back(node);
        names.push_back((button ? "button " : "picture ") + describe(*node));
        const double times = tapped_[prefix + names.back()];
        weights.push_back((button ? 2.0 : 1.0) / ((1.0 + times) * (1.0 + times)));
    }
    if (candidates.empty()) return false;
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
    const std::size_t i = choose(random_);
    ++tapped_[prefix + names[i]];
    what = names[i];
    at = kit::worldCenter(*candidates[i]);
    return true;
}

// A node by what it shows: its picture, a button's first picture, or its class.
std::string Monkey::describe(const kit::Node& node) {
    if (std::string picture = kit::pictureOf(node); !picture.empty()) return picture;
    for (kit::Node* child : node.children()) {
        if (std::string picture = kit::pictureOf(*child); !picture.empty()) return picture;
    }
    return kit::classNameOf(node);
}

void Monkey::note(std::string move) {
    journal_.push_back("tick " + std::to_string(ticks_) + " on " + session_.sceneName() + ": " +
                       std::move(move));
    if (trace_) std::fprintf(stderr, "[monkey %u] %s\n", options_.seed, journal_.back().c_str());
    if (journal_.size() > kJournalLength) journal_.pop_front();
}

std::string Monkey::journal() const {
    std::string out;
    for (const std::string& line : journal_)
        out += "  " + line + "\n";
    return out;
}

void Monkey::fail(const std::string& why) {
    if (!failure_.empty()) return;
    failure_ = "seed " + std::to_string(options_.seed) + ", tick " + std::to_string(ticks_) + ", screen " +
               (session_.isRunning() ? session_.sceneName() : std::string("(not running)")) + ": " + why +
               "\nlast moves:\n" + journal();
}
