// One piece of a physics body's outline: a convex polygon (boxes included) or a straight edge.
// Shapes are made by PhysicsBody's factories and live as long as their body.
//
// A shape's points are in the body's frame: origin at the node's anchor point, the node's axes, the
// node's scale applied (the body re-measures its shapes when the node is scaled).
#pragma once

#include "engine/base/Geometry.h"

#include <vector>

struct cpShape;

namespace kit {

class PhysicsBody;

// How a surface behaves: mass per square point, bounce (0 = none, 1 = all) and friction.
struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
};

class PhysicsShape {
public:
    enum class Kind { Polygon, Segment };

    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;
    ~PhysicsShape();

    // Polygon (boxes too) or segment (edges).
    Kind kind() const { return kind_; }
    bool isPolygon() const { return kind_ == Kind::Polygon; }
    // The body the shape belongs to.
    PhysicsBody* body() const { return body_; }
    const PhysicsMaterial& material() const { return material_; }

    // Number of points: a polygon's corners (in order around it), or a segment's two ends.
    int pointCount() const;
    // A point in the body's frame (see above).
    Vec2 point(int index) const;
    // A point of the body's frame in world space, as the body stands now.
    Vec2 localToWorld(Vec2 local) const;
    // Signed distance from a world point to the outline: negative inside, positive outside.
    float pointQuery(Vec2 world) const;
    // True when the world point lies strictly inside.
    bool containsPoint(Vec2 world) const { return pointQuery(world) < 0; }

    // The Chipmunk shape, for code that calls Chipmunk itself.
    cpShape* raw() const { return shape_; }

private:
    friend class PhysicsBody;

    PhysicsShape(PhysicsBody& body, Kind kind, std::vector<Vec2> points, float radius,
                 PhysicsMaterial material);
    // Re-measures the outline for a body scale (sx, sy).
    void applyScale(Vec2 scale);
    // A polygon's outline at a scale, and Chipmunk's shape of it (made the first time).
    void setOutline(Vec2 scale);
    // Area, centroid and moment about `centre` for the density, in the body's frame.
    struct MassShare {
        double mass = 0;
        Vec2 centroid;
    };
    MassShare massShare() const;
    double momentAbout(Vec2 centre, double mass) const;

    Kind kind_;
    PhysicsBody* body_;
    cpShape* shape_ = nullptr;
    PhysicsMaterial material_;
    std::vector<Vec2> base_;    // corners (convex, in order) or segment ends, at scale 1
    std::vector<Vec2> outline_; // a polygon's corners at the body's scale, anticlockwise
    // A segment's half width; a polygon's corner rounding (its core lies this far inside the
    // outline, and Chipmunk grows the core by it again).
    float radius_ = 0;
};

} // namespace kit
