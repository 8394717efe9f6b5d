#include "engine/physics/PhysicsBody.h"

#include "engine/base/Log.h"
#include "engine/physics/ChipmunkConvert.h"
#include "engine/physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>
#include <cmath>
#include <numbers>

namespace kit {

using namespace chipmunk;

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// Debian's Chipmunk is built with its assertions on; a body must never reach it with a zero mass
// or a collapsed outline, so scales are kept at least this far from zero.
constexpr float kMinScale = 1e-3f;
// Polygons thinner than this (square points) have no area worth simulating.
constexpr double kMinArea = 1e-6;

// Chipmunk's own integration of a dynamic body (cpBodyUpdateVelocity, cpBodyUpdatePosition): the same
// arithmetic in the same order, so bodies move exactly as they would, without what Debian's build
// adds to every body on every step (two calls of its sanity assertions per update and a call for the
// body's type). Our bodies are never kinematic, and their masses and moments are kept positive.
void updateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
    body->v = cpvadd(cpvmult(body->v, damping), cpvmult(cpvadd(gravity, cpvmult(body->f, body->m_inv)), dt));
    body->w = body->w * damping + body->t * body->i_inv * dt;
    body->f = cpvzero;
    body->t = 0;
}

// Gravity switched off: the same update with no gravity in it (damping still applies).
void updateVelocityWithoutGravity(cpBody* body, cpVect, cpFloat damping, cpFloat dt) {
    updateVelocity(body, cpvzero, damping, dt);
}

void updatePosition(cpBody* body, cpFloat dt) {
    const cpVect p = body->p = cpvadd(body->p, cpvmult(cpvadd(body->v, body->v_bias), dt));
    const cpFloat a = body->a = body->a + (body->w + body->w_bias) * dt;
    double sin = 0, cos = 0;
    ::sincos(a, &sin, &cos);
    const cpVect c = body->cog;
    body->transform = cpTransformNewTranspose(cos, -sin, p.x - (c.x * cos - c.y * sin), sin, cos,
                                              p.y - (c.x * sin + c.y * cos));
    body->v_bias = cpvzero;
    body->w_bias = 0;
}

// The clockwise turn (degrees) of a transform made of rotations and positive scales.
float clockwiseDegrees(const Affine& m) {
    return static_cast<float>(std::atan2(-static_cast<double>(m.b), static_cast<double>(m.a)) *
                              kDegreesPerRadian);
}

float keepFromZero(float s) {
    if (std::abs(s) >= kMinScale) return s;
    return s < 0 ? -kMinScale : kMinScale;
}

} // namespace

// --- making ---

PhysicsBody::PhysicsBody(bool dynamic) : dynamic_(dynamic) {
    body_ = dynamic ? cpBodyNew(1, 1) : cpBodyNewStatic();
    cpBodySetUserData(body_, this);
    // Static bodies are never integrated; a body made dynamic later keeps these.
    cpBodySetVelocityUpdateFunc(body_, updateVelocity);
    cpBodySetPositionUpdateFunc(body_, updatePosition);
}

PhysicsBody::~PhysicsBody() {
    // The world holds its members, so a body only goes once it has left (or the world has gone).
    KIT_ASSERT(!inSpace_);
    shapes_.clear();
    cpBodyFree(body_);
}

RefPtr<PhysicsBody> PhysicsBody::createBox(Size size, PhysicsMaterial material, Vec2 offset) {
    const float w = size.width / 2, h = size.height / 2;
    const Vec2 corners[4] = {offset + Vec2{-w, -h}, offset + Vec2{w, -h}, offset + Vec2{w, h},
                             offset + Vec2{-w, h}};
    return createPolygon(corners, material);
}

RefPtr<PhysicsBody> PhysicsBody::createPolygon(std::span<const Vec2> points, PhysicsMaterial material,
                                               Vec2 offset, float cornerRadius) {
    RefPtr<PhysicsBody> body(new PhysicsBody(true));
    std::vector<cpVect> verts;
    verts.reserve(points.size());
    bool valid = true;
    for (Vec2 p : points) {
        const Vec2 q = p + offset;
        valid = valid && finite(q);
        verts.push_back(toCp(q));
    }
    int count = 0;
    if (valid && verts.size() >= 3)
        count = cpConvexHull(static_cast<int>(verts.size()), verts.data(), verts.data(), nullptr, 0);
    if (count < 3 || std::abs(cpAreaForPoly(count, verts.data(), 0)) < kMinArea) {
        logLine("physics", "a polygon body needs three corners around an area; it has no shape");
    } else {
        std::vector<Vec2> corners;
        corners.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            corners.push_back(fromCp(verts[static_cast<std::size_t>(i)]));
        const float radius = std::isfinite(cornerRadius) ? std::max(cornerRadius, 0.0f) : 0.0f;
        body->addShape(PhysicsShape::Kind::Polygon, std::move(corners), radius, material);
    }
    body->updateMass();
    return body;
}

RefPtr<PhysicsBody> PhysicsBody::createEdgeBox(Size size, PhysicsMaterial material, float edgeWidth,
                                               Vec2 offset) {
    RefPtr<PhysicsBody> body(new PhysicsBody(false));
    const float w = size.width / 2, h = size.height / 2;
    const Vec2 c[4] = {offset + Vec2{-w, -h}, offset + Vec2{w, -h}, offset + Vec2{w, h},
                       offset + Vec2{-w, h}};
    const float radius = std::isfinite(edgeWidth) ? std::max(edgeWidth, 0.0f) / 2 : 0.0f;
    if (!finite(c[0]) || !finite(c[2])) {
        logLine("physics", "an edge box of a size that is not a number has no shape");
        return body;
    }
    for (int i = 0; i < 4; ++i)
        body->addShape(PhysicsShape::Kind::Segment, {c[i], c[(i + 1) % 4]}, radius, material);
    return body;
}

RefPtr<PhysicsBody> PhysicsBody::createEdgeSegment(Vec2 a, Vec2 b, PhysicsMaterial material,
                                                   float edgeWidth) {
    RefPtr<PhysicsBody> body(new PhysicsBody(false));
    const float radius = std::isfinite(edgeWidth) ? std::max(edgeWidth, 0.0f) / 2 : 0.0f;
    if (!finite(a) || !finite(b) || a == b) {
        logLine("physics", "an edge segment needs two distinct ends; it has no shape");
        return body;
    }
    body->addShape(PhysicsShape::Kind::Segment, {a, b}, radius, material);
    return body;
}

void PhysicsBody::addShape(PhysicsShape::Kind kind, std::vector<Vec2> points, float radius,
                           PhysicsMaterial material) {
    shapes_.emplace_back(new PhysicsShape(*this, kind, std::move(points), radius, material));
    cpShapeSetFilter(shapes_.back()->raw(), cpShapeFilterNew(CP_NO_GROUP, category_, collision_));
}

PhysicsBody* PhysicsBody::of(const Node& node) { return dynamic_cast<PhysicsBody*>(node.attachment()); }

// --- the node ---

void PhysicsBody::attachTo(Node& node) {
    if (node_ == &node && node.attachment() == this) return;
    RefPtr<PhysicsBody> keep(this);
    if (node_) node_->setAttachment(nullptr);
    node_ = &node;
    resetNodeTracking();
    node.setAttachment(keep);
}

void PhysicsBody::nodeEntered(Node& node) {
    node_ = &node;
    if (removed_) return;
    PhysicsWorld* world = PhysicsWorld::of(node);
    if (!world) {
        logOnce("physics", "a body's node is in a scene without a physics world; the body stays out");
        return;
    }
    if (world_ == world && member_) return; // back from beneath a pushed scene
    if (world_) world_->leave(*this);
    world->join(*this);
}

void PhysicsBody::nodeCleanedUp(Node& node) {
    if (node_ == &node) node_ = nullptr;
    if (world_) world_->leave(*this);
}

void PhysicsBody::resetNodeTracking() { synced_ = parentKnown_ = false; }

const Affine& PhysicsBody::ParentWorlds::of(const Node* parent) {
    if (!known_ || parent != parent_) {
        parent_ = parent;
        world_ = parent ? parent->nodeToWorldTransform() : Affine::identity();
        known_ = true;
    }
    return world_;
}

void PhysicsBody::pullFromNode(ParentWorlds& parents) {
    if (!node_) return;
    const Affine& parentWorld = parents.of(node_->parent());
    // The turn and the scale of the parent are measured again only when its transform changed.
    const bool sameParent = parentKnown_ && parentWorld.a == parentWorld_.a &&
                            parentWorld.b == parentWorld_.b && parentWorld.c == parentWorld_.c &&
                            parentWorld.d == parentWorld_.d;
    parentWorld_ = parentWorld;
    if (!sameParent) {
        parentTurn_ = clockwiseDegrees(parentWorld_);
        parentScale_ = {std::hypot(parentWorld_.a, parentWorld_.b),
                        std::hypot(parentWorld_.c, parentWorld_.d)};
        parentKnown_ = true;
    }
    const Vec2 p = parentWorld_.apply(node_->position());
    const float turn = node_->rotation() + parentTurn_;
    if (!finite(p) || !std::isfinite(turn)) {
        logOnce("physics",
                "a body's node has a position or rotation that is not a number; the body stays put");
        return;
    }
    const Vec2 scale{keepFromZero(node_->scaleX() * parentScale_.x),
                     keepFromZero(node_->scaleY() * parentScale_.y)};
    const bool rescaled = std::isfinite(scale.x) && std::isfinite(scale.y) && !(scale == appliedScale_);
    if (rescaled) {
        for (auto& s : shapes_)
            s->applyScale(scale);
        appliedScale_ = scale;
        updateMass();
    }
    const bool moved = !synced_ || !(p == syncedPosition_) || turn != syncedRotation_;
    if (moved) {
        // The angle first: Chipmunk turns a body about its centre of gravity, and setting the
        // position afterwards puts the origin (the node's anchor) back where the node is.
        cpBodySetAngle(body_, -static_cast<double>(turn) / kDegreesPerRadian);
        cpBodySetPosition(body_, toCp(p));
        syncedPosition_ = p;
        syncedRotation_ = turn;
        synced_ = true;
    }
    // Shapes keep their outline from the last step until told; queries before the next step must
    // meet the body where its node now is.
    if ((moved || rescaled) && inSpace_) cpSpaceReindexShapesForBody(cpBodyGetSpace(body_), body_);
}

void PhysicsBody::pushToNode() {
    if (!node_ || !dynamic_ || !inSpace_) return;
    // A body at rest (asleep, or not moved by the step) leaves its node alone: the node keeps its
    // transforms and whatever was drawn from them.
    // Read from the body itself (as cpBodyIsSleeping, cpBodyGetPosition and cpBodyGetAngle do):
    // three calls into Chipmunk a body and step were most of the cost.
    if (body_->sleeping.root) return;
    const cpVect at = cpTransformPoint(body_->transform, cpvzero); // the origin, not the centre of gravity
    const cpFloat angle = body_->a;
    if (pushed_ && at.x == pushedX_ && at.y == pushedY_ && angle == pushedAngle_) return;
    const Vec2 p = fromCp(at);
    const auto turn = static_cast<float>(-angle * kDegreesPerRadian);
    if (!finite(p) || !std::isfinite(turn)) return;
    pushed_ = true;
    pushedX_ = at.x, pushedY_ = at.y;
    pushedAngle_ = angle;
    const bool identity = parentWorld_.a == 1 && parentWorld_.b == 0 && parentWorld_.c == 0 &&
                          parentWorld_.d == 1 && parentWorld_.tx == 0 && parentWorld_.ty == 0;
    node_->setPosition(identity ? p : parentWorld_.inverse().apply(p));
    node_->setRotation(turn - parentTurn_);
    // Remember exactly what pullFromNode will compute from these values, so that only a real move
    // of the node counts as one.
    syncedPosition_ = parentWorld_.apply(node_->position());
    syncedRotation_ = node_->rotation() + parentTurn_;
}

// --- behaviour ---

void PhysicsBody::setDynamic(bool dynamic) {
    if (dynamic_ == dynamic) return;
    dynamic_ = dynamic;
    cpBodySetType(body_, dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
    updateMass();
}

void PhysicsBody::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (world_) world_->reconcile(*this);
}

void PhysicsBody::removeFromWorld() {
    removed_ = true;
    if (world_) world_->leave(*this);
}

void PhysicsBody::setGravityEnabled(bool enabled) {
    gravityEnabled_ = enabled;
    cpBodySetVelocityUpdateFunc(body_, enabled ? updateVelocity : updateVelocityWithoutGravity);
}

Vec2 PhysicsBody::velocity() const { return fromCp(cpBodyGetVelocity(body_)); }

void PhysicsBody::setVelocity(Vec2 velocity) {
    if (!finite(velocity)) {
        logOnce("physics", "a velocity that is not a number was ignored");
        return;
    }
    if (dynamic_) cpBodySetVelocity(body_, toCp(velocity));
}

void PhysicsBody::setCategoryBitmask(std::uint32_t bits) {
    category_ = bits;
    applyFilter();
}

void PhysicsBody::setCollisionBitmask(std::uint32_t bits) {
    collision_ = bits;
    applyFilter();
}

void PhysicsBody::applyFilter() {
    for (auto& s : shapes_)
        cpShapeSetFilter(s->raw(), cpShapeFilterNew(CP_NO_GROUP, category_, collision_));
}

void PhysicsBody::updateMass() {
    if (!dynamic_) return;
    double mass = 0;
    double cx = 0, cy = 0;
    std::vector<PhysicsShape::MassShare> shares;
    shares.reserve(shapes_.size());
    for (auto& s : shapes_) {
        shares.push_back(s->massShare());
        mass += shares.back().mass;
        cx += shares.back().mass * shares.back().centroid.x;
        cy += shares.back().mass * shares.back().centroid.y;
    }
    Vec2 centre;
    double moment = 0;
    if (mass > 0 && std::isfinite(mass)) {
        centre = {static_cast<float>(cx / mass), static_cast<float>(cy / mass)};
        for (std::size_t i = 0; i < shapes_.size(); ++i)
            moment += shapes_[i]->momentAbout(centre, shares[i].mass);
    } else {
        // A shapeless or weightless dynamic body still has to be simulable.
        if (!shapes_.empty()) logOnce("physics", "a dynamic body without density was given a mass of 1");
        mass = 1;
    }
    if (!(moment > 0) || !std::isfinite(moment)) moment = mass;
    const cpVect origin = cpBodyGetPosition(body_);
    cpBodySetMass(body_, mass);
    cpBodySetMoment(body_, moment);
    cpBodySetCenterOfGravity(body_, toCp(centre));
    // Chipmunk keeps the centre of gravity where it was in the world; keep the origin instead.
    cpBodySetPosition(body_, origin);
}

// --- where it is ---

float PhysicsBody::mass() const { return dynamic_ ? static_cast<float>(cpBodyGetMass(body_)) : 0.0f; }

Vec2 PhysicsBody::position() const { return fromCp(cpBodyGetPosition(body_)); }

float PhysicsBody::rotation() const { return static_cast<float>(-cpBodyGetAngle(body_) * kDegreesPerRadian); }

Vec2 PhysicsBody::localToWorld(Vec2 local) const { return fromCp(cpBodyLocalToWorld(body_, toCp(local))); }

Vec2 PhysicsBody::worldToLocal(Vec2 world) const { return fromCp(cpBodyWorldToLocal(body_, toCp(world))); }

} // namespace kit
