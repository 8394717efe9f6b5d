#include "engine/physics/PhysicsShape.h"

#include "engine/base/Log.h"
#include "engine/physics/ChipmunkConvert.h"
#include "engine/physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_unsafe.h>
#include <cmath>

namespace kit {

using namespace chipmunk;

PhysicsShape::PhysicsShape(PhysicsBody& body, Kind kind, std::vector<Vec2> points, float radius,
                           PhysicsMaterial material)
    : kind_(kind), body_(&body), material_(material), base_(std::move(points)), radius_(radius) {
    if (kind_ == Kind::Polygon) {
        std::vector<cpVect> verts;
        verts.reserve(base_.size());
        for (Vec2 p : base_)
            verts.push_back(toCp(p));
        shape_ =
            cpPolyShapeNew(body.raw(), static_cast<int>(verts.size()), verts.data(), cpTransformIdentity, 0);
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

void PhysicsShape::applyScale(Vec2 scale) {
    if (kind_ == Kind::Polygon) {
        std::vector<cpVect> verts;
        verts.reserve(base_.size());
        for (Vec2 p : base_)
            verts.push_back(cpv(p.x * scale.x, p.y * scale.y));
        // Chipmunk takes the hull again, so a mirrored scale keeps a valid winding.
        cpPolyShapeSetVerts(shape_, static_cast<int>(verts.size()), verts.data(), cpTransformIdentity);
    } else {
        cpSegmentShapeSetEndpoints(shape_, cpv(base_[0].x * scale.x, base_[0].y * scale.y),
                                   cpv(base_[1].x * scale.x, base_[1].y * scale.y));
    }
}

int PhysicsShape::pointCount() const { return kind_ == Kind::Polygon ? cpPolyShapeGetCount(shape_) : 2; }

Vec2 PhysicsShape::point(int index) const {
    KIT_ASSERT(index >= 0 && index < pointCount());
    if (index < 0 || index >= pointCount()) return {};
    if (kind_ == Kind::Polygon) return fromCp(cpPolyShapeGetVert(shape_, index));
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
    const int n = cpPolyShapeGetCount(shape_);
    std::vector<cpVect> verts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        verts[static_cast<std::size_t>(i)] = cpPolyShapeGetVert(shape_, i);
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
    const int n = cpPolyShapeGetCount(shape_);
    std::vector<cpVect> verts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        verts[static_cast<std::size_t>(i)] = cpPolyShapeGetVert(shape_, i);
    return std::abs(cpMomentForPoly(mass, n, verts.data(), cpvneg(c), 0));
}

} // namespace kit
