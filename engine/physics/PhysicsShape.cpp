#include "engine/physics/PhysicsShape.h"

#include "engine/base/Log.h"
#include "engine/physics/ChipmunkConvert.h"
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_unsafe.h>
#include <cmath>

namespace kit {

using namespace chipmunk;

namespace {

// The outline `verts` (convex, anticlockwise, as cpConvexHull gives it) moved `radius` inwards edge
// by edge, or nothing when it is too thin for that: what a rounded polygon of this outline is made
// of (its core; Chipmunk grows the core by the radius again).
std::vector<cpVect> coreOf(const std::vector<cpVect>& verts, double radius) {
    const std::size_t n = verts.size();
    std::vector<cpVect> core(n);
    for (std::size_t i = 0; i < n; ++i) {
        const cpVect a = cpvnormalize(cpvsub(verts[i], verts[(i + n - 1) % n]));
        const cpVect b = cpvnormalize(cpvsub(verts[(i + 1) % n], verts[i]));
        const cpVect na = cpvperp(a), nb = cpvperp(b); // inward, for an anticlockwise outline
        const double denom = 1 + cpvdot(na, nb);
        // A corner sharper than about 28 degrees would move far along its bisector.
        if (denom < 0.12) return {};
        core[i] = cpvadd(verts[i], cpvmult(cpvadd(na, nb), radius / denom));
    }
    // Too thin: an edge of the core turned round, or the core has no area left.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (cpvdot(cpvsub(core[j], core[i]), cpvsub(verts[j], verts[i])) <= 0) return {};
    }
    if (cpAreaForPoly(static_cast<int>(n), core.data(), 0) <= radius * radius) return {};
    return core;
}

std::vector<cpVect> cpVerts(const std::vector<Vec2>& points) {
    std::vector<cpVect> verts;
    verts.reserve(points.size());
    for (Vec2 p : points)
        verts.push_back(toCp(p));
    return verts;
}

} // namespace

PhysicsShape::PhysicsShape(PhysicsBody& body, Kind kind, std::vector<Vec2> points, float radius,
                           PhysicsMaterial material)
    : kind_(kind), body_(&body), material_(material), base_(std::move(points)), radius_(radius) {
    if (kind_ == Kind::Polygon) {
        setOutline({1, 1});
    } else {
        shape_ = cpSegmentShapeNew(body.raw(), toCp(base_[0]), toCp(base_[1]), radius_);
    }
    cpShapeSetElasticity(shape_, material_.restitution);
    cpShapeSetFriction(shape_, material_.friction);
    cpShapeSetUserData(shape_, this);
}

PhysicsShape::~PhysicsShape() {
    // The body takes its shapes out of the space before it lets them go.
    cpShapeFree(shape_);
}

void PhysicsShape::setOutline(Vec2 scale) {
    std::vector<cpVect> verts;
    verts.reserve(base_.size());
    for (Vec2 p : base_)
        verts.push_back(cpv(p.x * scale.x, p.y * scale.y));
    // The hull again (as Chipmunk takes it), so a mirrored scale keeps a valid winding. Chipmunk's
    // reduction reads one point past the last (a value it then does not use), so the hull goes into
    // a buffer one longer than the points: in place, that read crossed into an unmapped page.
    std::vector<cpVect> hull(verts.size() + 1);
    const int n = verts.empty()
                      ? 0
                      : cpConvexHull(static_cast<int>(verts.size()), verts.data(), hull.data(), nullptr, 0);
    hull.resize(static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(verts.size()))));
    verts = std::move(hull);
    outline_.clear();
    for (cpVect v : verts)
        outline_.push_back(fromCp(v));
    std::vector<cpVect> core = radius_ > 0 ? coreOf(verts, radius_) : std::vector<cpVect>{};
    const bool rounded = !core.empty();
    std::vector<cpVect>& made = rounded ? core : verts;
    const double radius = rounded ? radius_ : 0;
    if (!shape_) {
        shape_ = cpPolyShapeNew(body_->raw(), static_cast<int>(made.size()), made.data(), cpTransformIdentity,
                                radius);
        return;
    }
    cpPolyShapeSetVerts(shape_, static_cast<int>(made.size()), made.data(), cpTransformIdentity);
    cpPolyShapeSetRadius(shape_, radius);
}

void PhysicsShape::applyScale(Vec2 scale) {
    if (kind_ == Kind::Polygon) {
        setOutline(scale);
    } else {
        cpSegmentShapeSetEndpoints(shape_, cpv(base_[0].x * scale.x, base_[0].y * scale.y),
                                   cpv(base_[1].x * scale.x, base_[1].y * scale.y));
    }
}

int PhysicsShape::pointCount() const {
    return kind_ == Kind::Polygon ? static_cast<int>(outline_.size()) : 2;
}

Vec2 PhysicsShape::point(int index) const {
    KIT_ASSERT(index >= 0 && index < pointCount());
    if (index < 0 || index >= pointCount()) return {};
    if (kind_ == Kind::Polygon) return outline_[static_cast<std::size_t>(index)];
    return fromCp(index == 0 ? cpSegmentShapeGetA(shape_) : cpSegmentShapeGetB(shape_));
}

Vec2 PhysicsShape::localToWorld(Vec2 local) const {
    return fromCp(cpBodyLocalToWorld(body_->raw(), toCp(local)));
}

float PhysicsShape::pointQuery(Vec2 world) const {
    // A shape out of the space keeps the outline of where it last was; measure where it is now.
    if (!body_->isInWorld()) cpShapeCacheBB(shape_);
    cpPointQueryInfo info;
    return static_cast<float>(cpShapePointQuery(shape_, toCp(world), &info));
}

PhysicsShape::MassShare PhysicsShape::massShare() const {
    MassShare share;
    if (kind_ == Kind::Segment) {
        const cpVect a = cpSegmentShapeGetA(shape_), b = cpSegmentShapeGetB(shape_);
        share.mass = material_.density * cpAreaForSegment(a, b, radius_);
        share.centroid = fromCp(cpvlerp(a, b, 0.5));
        return share;
    }
    const std::vector<cpVect> verts = cpVerts(outline_);
    const int n = static_cast<int>(verts.size());
    const double area = std::abs(cpAreaForPoly(n, verts.data(), 0));
    share.mass = material_.density * area;
    if (area > 0) {
        share.centroid = fromCp(cpCentroidForPoly(n, verts.data()));
    } else {
        cpVect sum = cpvzero;
        for (cpVect v : verts)
            sum = cpvadd(sum, v);
        share.centroid = n > 0 ? fromCp(cpvmult(sum, 1.0 / n)) : Vec2{};
    }
    return share;
}

double PhysicsShape::momentAbout(Vec2 centre, double mass) const {
    const cpVect c = toCp(centre);
    if (kind_ == Kind::Segment)
        return cpMomentForSegment(mass, cpvsub(cpSegmentShapeGetA(shape_), c),
                                  cpvsub(cpSegmentShapeGetB(shape_), c), radius_);
    const std::vector<cpVect> verts = cpVerts(outline_);
    return std::abs(cpMomentForPoly(mass, static_cast<int>(verts.size()), verts.data(), cpvneg(c), 0));
}

} // namespace kit
