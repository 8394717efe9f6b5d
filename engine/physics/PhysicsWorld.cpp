#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Log.h"
#include "engine/physics/ChipmunkConvert.h"
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>
#include <cmath>

namespace kit {

using namespace chipmunk;

namespace {

// A longer tick is simulated as this many sub-steps at most (0.1 s) and the rest is dropped: after
// a stall the pieces slow down rather than tunnel through the walls.
constexpr int kMaxSubSteps = 6;
// Bodies (and the piles they touch) that stay slower than this for this long fall asleep: Chipmunk
// then neither moves nor solves them until something touches or moves them. The speed is small
// enough that a piece drifting on purpose (a floating cut) never stops.
constexpr double kSleepAfterSeconds = 0.5;
constexpr double kIdleSpeed = 0.5; // points per second
// Solver passes over the contacts each step (Chipmunk's default is 10). The knife's pieces never
// stack under gravity on each other (they float, or fall through each other onto the blender's
// floor), so fewer passes leave them where they would come to rest anyway; with a thousand pieces
// touching, the passes were a third of the step at 5, and 3 leave the pieces where they were
// within a few points.
constexpr int kSolverIterations = 3;

// The broadphase (Chipmunk's bounding box tree) keeps each shape's box grown towards where its body
// is going, by a tenth of what this gives, and takes the shape out and in again (finding its pairs
// anew, the costliest part of the tree's work) whenever the shape leaves that box. Chipmunk's own
// gives the velocity, a tenth of a second ahead: pieces drifting through a crowded pot left their
// boxes every few steps. This looks 0.4 s ahead and a point beyond; the pairs the larger boxes add
// are turned away by the shapes' own boxes, which costs little.
constexpr double kBoxAheadSeconds = 0.4;
constexpr double kBoxAheadPoints = 1;

cpVect boxAhead(void* shape) {
    const cpVect v = static_cast<const cpShape*>(shape)->body->v;
    auto ahead = [](double speed) {
        return speed * (kBoxAheadSeconds * 10) + (speed < 0 ? -10 : 10) * kBoxAheadPoints;
    };
    return cpv(ahead(v.x), ahead(v.y));
}

struct RawHit {
    cpShape* shape;
    cpVect point;
    cpVect normal;
    cpFloat alpha;
};

// Chipmunk locks the space while it walks it, so hits are only collected here.
void collectHit(cpShape* shape, cpVect point, cpVect normal, cpFloat alpha, void* data) {
    static_cast<std::vector<RawHit>*>(data)->push_back({shape, point, normal, alpha});
}

} // namespace

RefPtr<PhysicsWorld> PhysicsWorld::create(Vec2 gravity) {
    return RefPtr<PhysicsWorld>(new PhysicsWorld(gravity));
}

RefPtr<Scene> PhysicsWorld::createScene(Vec2 gravity) {
    auto scene = Scene::create();
    scene->setWorld(create(gravity));
    return scene;
}

PhysicsWorld* PhysicsWorld::of(const Node& node) {
    Scene* scene = node.scene();
    return scene ? dynamic_cast<PhysicsWorld*>(scene->world()) : nullptr;
}

PhysicsWorld::PhysicsWorld(Vec2 gravity) : space_(cpSpaceNew()) {
    setGravity(gravity);
    cpSpaceSetSleepTimeThreshold(space_, kSleepAfterSeconds);
    cpSpaceSetIdleSpeedThreshold(space_, kIdleSpeed);
    cpSpaceSetIterations(space_, kSolverIterations);
    cpBBTreeSetVelocityFunc(space_->dynamicShapes, boxAhead);
}

PhysicsWorld::~PhysicsWorld() {
    // Shapes leave first, then bodies, then the space goes; the space's own static body is never
    // touched. Bodies still attached to nodes outlive the world and free their own Chipmunk objects.
    for (auto& body : bodies_) {
        if (body->inSpace_) {
            for (auto& s : body->shapes_)
                cpSpaceRemoveShape(space_, s->raw());
            cpSpaceRemoveBody(space_, body->raw());
            body->inSpace_ = false;
        }
        body->world_ = nullptr;
        body->member_ = false;
        body->reconcileQueued_ = false;
    }
    deferred_.clear();
    bodies_.clear();
    cpSpaceFree(space_);
}

Vec2 PhysicsWorld::gravity() const { return fromCp(cpSpaceGetGravity(space_)); }

void PhysicsWorld::setGravity(Vec2 gravity) {
    if (!finite(gravity)) {
        logOnce("physics", "a gravity that is not a number was ignored");
        return;
    }
    cpSpaceSetGravity(space_, toCp(gravity));
}

std::size_t PhysicsWorld::bodyCount() const {
    return static_cast<std::size_t>(std::count_if(bodies_.begin(), bodies_.end(),
                                                  [](const RefPtr<PhysicsBody>& b) { return b->inSpace_; }));
}

// --- membership ---

void PhysicsWorld::join(PhysicsBody& body) {
    if (body.world_ != this) {
        body.world_ = this;
        bodies_.emplace_back(&body);
    }
    body.member_ = true;
    reconcile(body);
}

void PhysicsWorld::leave(PhysicsBody& body) {
    if (body.world_ != this) return;
    body.member_ = false;
    reconcile(body);
}

void PhysicsWorld::reconcile(PhysicsBody& body) {
    if (queryDepth_ == 0) {
        apply(body);
        return;
    }
    if (!body.reconcileQueued_) {
        body.reconcileQueued_ = true;
        deferred_.emplace_back(&body);
    }
}

void PhysicsWorld::apply(PhysicsBody& body) {
    RefPtr<PhysicsBody> keep(&body);
    const bool wanted = body.member_ && body.enabled_;
    if (wanted && !body.inSpace_) {
        // Enter where the node is now, at its scale.
        body.resetNodeTracking();
        body.pullFromNode();
        cpSpaceAddBody(space_, body.raw());
        for (auto& s : body.shapes_)
            cpSpaceAddShape(space_, s->raw());
        body.inSpace_ = true;
    } else if (!wanted && body.inSpace_) {
        for (auto& s : body.shapes_)
            cpSpaceRemoveShape(space_, s->raw());
        cpSpaceRemoveBody(space_, body.raw());
        body.inSpace_ = false;
    }
    if (!body.member_ && body.world_ == this) {
        body.world_ = nullptr;
        auto it = std::find(bodies_.begin(), bodies_.end(), &body);
        if (it != bodies_.end()) bodies_.erase(it);
    }
}

void PhysicsWorld::applyDeferred() {
    while (!deferred_.empty()) {
        std::vector<RefPtr<PhysicsBody>> batch;
        batch.swap(deferred_);
        for (auto& body : batch) {
            body->reconcileQueued_ = false;
            if (body->world_ == this) apply(*body);
        }
    }
}

void PhysicsWorld::pullFromNodes() {
    PhysicsBody::ParentWorlds parents;
    for (auto& body : bodies_)
        if (body->inSpace_) body->pullFromNode(parents);
}

// --- stepping ---

void PhysicsWorld::step(float dt) {
    RefPtr<PhysicsWorld> keep(this);
    applyDeferred();
    if (!(dt > 0) || !std::isfinite(dt)) return;
    pullFromNodes();
    // A small tolerance keeps a desktop frame a hair longer than 1/60 s to one sub-step.
    int steps = static_cast<int>(std::ceil(static_cast<double>(dt) / kMaxSubStep - 0.05));
    steps = std::clamp(steps, 1, kMaxSubSteps);
    const double h = std::min(static_cast<double>(dt) / steps, static_cast<double>(kMaxSubStep));
    for (int i = 0; i < steps; ++i)
        cpSpaceStep(space_, h);
    for (auto& body : bodies_)
        if (body->inSpace_) body->pushToNode();
}

// --- queries ---

void PhysicsWorld::segmentQuery(Vec2 start, Vec2 end, const SegmentQueryFunc& fn, void* data) {
    if (!fn) return;
    if (!finite(start) || !finite(end)) {
        logOnce("physics", "a segment query with an end that is not a number met nothing");
        return;
    }
    // A segment of no length crosses no outline.
    if (start == end) return;
    RefPtr<PhysicsWorld> keep(this);
    if (queryDepth_ == 0) {
        applyDeferred();
        pullFromNodes();
    }

    std::vector<RawHit> raw;
    cpSpaceSegmentQuery(space_, toCp(start), toCp(end), 0, CP_SHAPE_FILTER_ALL, collectHit, &raw);
    std::stable_sort(raw.begin(), raw.end(),
                     [](const RawHit& a, const RawHit& b) { return a.alpha < b.alpha; });

    struct Hit {
        RefPtr<PhysicsBody> body; // kept alive while callbacks may remove its node
        PhysicsSegmentHit info;
    };
    std::vector<Hit> hits;
    hits.reserve(raw.size());
    for (const RawHit& r : raw) {
        auto* shape = static_cast<PhysicsShape*>(cpShapeGetUserData(r.shape));
        if (!shape) continue; // a shape someone added to the space directly
        hits.push_back({RefPtr<PhysicsBody>(shape->body()),
                        {shape, start, end, fromCp(r.point), fromCp(r.normal), static_cast<float>(r.alpha)}});
    }

    ++queryDepth_;
    for (const Hit& hit : hits) {
        const PhysicsBody& body = *hit.body;
        // A body a callback took out, or disabled, is met by nothing more.
        if (!body.member_ || !body.enabled_ || body.world_ != this) continue;
        if (!fn(*this, hit.info, data)) break;
    }
    --queryDepth_;
    if (queryDepth_ == 0) applyDeferred();
}

} // namespace kit
