// The physics world of a scene, over Chipmunk 7. The director steps the running scene's world once
// per tick, after actions: node moves reach their bodies, the world advances (in sub-steps of at
// most 1/60 s, so a long frame does not push pieces through walls), and bodies' motion reaches
// their nodes. Bodies join through their nodes (PhysicsBody).
//
// Coordinates are world (scene) points, y up. Gravity is in points per second squared.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <vector>

struct cpSpace;

namespace kit {

class PhysicsBody;
class PhysicsShape;

// What a segment query reports for one shape it meets.
struct PhysicsSegmentHit {
    PhysicsShape* shape = nullptr;
    Vec2 start, end;    // the query's segment
    Vec2 contact;       // where the segment first meets the shape
    Vec2 normal;        // the shape's surface normal there
    float fraction = 0; // of the way from start to end
};

class PhysicsWorld : public SceneWorld {
public:
    static constexpr Vec2 kDefaultGravity{0, -98};
    static constexpr float kMaxSubStep = 1.0f / 60.0f;

    // Return true to go on to the next shape, false to stop the query.
    using SegmentQueryFunc =
        std::function<bool(PhysicsWorld& world, const PhysicsSegmentHit& hit, void* data)>;

    static RefPtr<PhysicsWorld> create(Vec2 gravity = kDefaultGravity);
    // A new scene carrying a new world.
    static RefPtr<Scene> createScene(Vec2 gravity = kDefaultGravity);
    // The world of the node's scene, or nullptr.
    static PhysicsWorld* of(const Node& node);

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    // Advances by dt seconds (see above).
    void step(float dt) override;

    // Calls fn once for each shape the segment from start to end meets, nearest first. Bodies that
    // fn makes join, leave, enabled or disabled take effect when the query returns (PhysicsBody).
    void segmentQuery(Vec2 start, Vec2 end, const SegmentQueryFunc& fn, void* data = nullptr);

    // Bodies taking part now (simulated and met by queries).
    std::size_t bodyCount() const;
    // True while a query's callbacks run (changes are deferred).
    bool isLocked() const { return queryDepth_ > 0; }

    // The Chipmunk space, for code that calls Chipmunk itself.
    cpSpace* raw() const { return space_; }

private:
    friend class PhysicsBody;

    explicit PhysicsWorld(Vec2 gravity);

    void join(PhysicsBody& body);
    void leave(PhysicsBody& body);
    // Brings the body's presence in the space in line with what it wants, now or after the query.
    void reconcile(PhysicsBody& body);
    void apply(PhysicsBody& body);
    void applyDeferred();
    void pullFromNodes();

    cpSpace* space_ = nullptr;
    std::vector<RefPtr<PhysicsBody>> bodies_;   // members, in order of joining
    std::vector<RefPtr<PhysicsBody>> deferred_; // reconciled when the query returns
    int queryDepth_ = 0;
};

} // namespace kit
