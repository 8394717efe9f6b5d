// A rigid body attached to a node. It joins the physics world of the node's scene when the node
// enters the stage and leaves it when the node is removed. Each step the world moves the body to
// wherever the node was put (game code, actions), simulates, then puts the node where the body went.
//
// The body's origin is the node's anchor point. Boxes and polygons are dynamic by default, edges
// static. Rotation follows the nodes' convention: degrees, positive clockwise.
//
// Changes made from a world query's callback (enabling, disabling, removing, new bodies joining)
// take effect when the query returns, before the world's next step: the rest of that query meets
// nothing of a body that is leaving and nothing of a body that is joining.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct cpBody;

namespace kit {

class PhysicsWorld;

class PhysicsBody : public NodeAttachment {
public:
    // Every category bit / every bit of a collision mask.
    static constexpr std::uint32_t kAllBits = 0xFFFFFFFFu;

    // A box of `size` centred on the origin (plus `offset`).
    static RefPtr<PhysicsBody> createBox(Size size, PhysicsMaterial material = {}, Vec2 offset = {});
    // A convex polygon of the points (their convex hull); fewer than three corners around an area
    // give a body without a shape (logged). `cornerRadius` rounds its corners: Chipmunk then meets
    // it through a core that far inside, which spares its costliest test (for overlapping outlines)
    // until two bodies overlap by more than both radii. A polygon too thin for it stays sharp.
    static RefPtr<PhysicsBody> createPolygon(std::span<const Vec2> points, PhysicsMaterial material = {},
                                             Vec2 offset = {}, float cornerRadius = 0);
    // The four edges of a box of `size` centred on the origin; static.
    static RefPtr<PhysicsBody> createEdgeBox(Size size, PhysicsMaterial material = {}, float edgeWidth = 1,
                                             Vec2 offset = {});
    // One edge from a to b; static.
    static RefPtr<PhysicsBody> createEdgeSegment(Vec2 a, Vec2 b, PhysicsMaterial material = {},
                                                 float edgeWidth = 1);

    // The body attached to a node, or nullptr.
    static PhysicsBody* of(const Node& node);

    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;
    ~PhysicsBody() override;

    // Attaches the body to a node (replacing the node's attachment, detaching it from any other).
    void attachTo(Node& node);
    // The node it is attached to, or nullptr.
    Node* node() const { return node_; }
    // The world it belongs to (also while a deferred leave is pending), or nullptr.
    PhysicsWorld* world() const { return world_; }
    // True while the body is in the world's space: simulated and met by queries (a leave asked from
    // a query's callback shows once the query returns).
    bool isInWorld() const { return inSpace_; }

    // An integer the game reads back; kNoTag (-1) until set.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Dynamic bodies move under forces; static ones stay where their node puts them.
    bool isDynamic() const { return dynamic_; }
    void setDynamic(bool dynamic);

    // A disabled body stays attached but is neither simulated nor met by queries; the node is left
    // alone. Enabling it again puts it back where its node is.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Takes the body out of its world for good (it stays attached to its node, inert).
    void removeFromWorld();

    // Whether the world's gravity pulls this body (on by default).
    bool isGravityEnabled() const { return gravityEnabled_; }
    void setGravityEnabled(bool enabled);

    // Linear velocity in points per second (world space).
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);

    // The categories the body is in, and the categories it collides with. Two bodies collide only
    // when each one's categories meet the other's collision mask. Both default to every bit.
    std::uint32_t categoryBitmask() const { return category_; }
    void setCategoryBitmask(std::uint32_t bits);
    std::uint32_t collisionBitmask() const { return collision_; }
    void setCollisionBitmask(std::uint32_t bits);

    // Mass from the shapes' densities and areas (dynamic bodies), or 0 for static ones.
    float mass() const;
    // World position of the origin and rotation (degrees clockwise), as the body stands now.
    Vec2 position() const;
    float rotation() const;
    // Between the body's frame and world space.
    Vec2 localToWorld(Vec2 local) const;
    Vec2 worldToLocal(Vec2 world) const;

    // The shapes, in order of making.
    std::size_t shapeCount() const { return shapes_.size(); }
    PhysicsShape& shape(std::size_t index) const { return *shapes_[index]; }

    // The Chipmunk body, for code that calls Chipmunk itself.
    cpBody* raw() const { return body_; }

    void nodeEntered(Node& node) override;
    void nodeCleanedUp(Node& node) override;

private:
    friend class PhysicsWorld;
    friend class PhysicsShape;

    explicit PhysicsBody(bool dynamic);
    void addShape(PhysicsShape::Kind kind, std::vector<Vec2> points, float radius, PhysicsMaterial material);
    void applyFilter();
    void updateMass();
    void resetNodeTracking();

    // The world transforms of the nodes' parents during one pass over the bodies: most bodies of a
    // world share one parent, whose transform is then found once.
    class ParentWorlds {
    public:
        const Affine& of(const Node* parent);

    private:
        const Node* parent_ = nullptr;
        Affine world_;
        bool known_ = false;
    };

    // The world's side of the node link: before a step the node's moves reach the body; after it
    // the body's motion reaches the node.
    void pullFromNode(ParentWorlds& parents);
    void pullFromNode() {
        ParentWorlds parents;
        pullFromNode(parents);
    }
    void pushToNode();

    cpBody* body_ = nullptr;
    std::vector<std::unique_ptr<PhysicsShape>> shapes_;
    Node* node_ = nullptr;

    PhysicsWorld* world_ = nullptr;
    bool member_ = false;          // wants to belong to world_
    bool inSpace_ = false;         // in world_'s space now
    bool reconcileQueued_ = false; // waiting for the running query to return

    int tag_ = kNoTag;
    bool dynamic_;
    bool enabled_ = true;
    bool removed_ = false;
    bool gravityEnabled_ = true;
    std::uint32_t category_ = kAllBits;
    std::uint32_t collision_ = kAllBits;

    // What the body last took from (or gave to) its node, in world terms, to notice the node moving.
    Affine parentWorld_;
    float parentTurn_ = 0;     // the turn of parentWorld_ (degrees clockwise)
    Vec2 parentScale_{1, 1};   // the lengths of parentWorld_'s axes
    bool parentKnown_ = false; // parentTurn_ and parentScale_ belong to parentWorld_
    Vec2 syncedPosition_;
    float syncedRotation_ = 0;
    // Where the body was when it last moved its node.
    bool pushed_ = false;
    double pushedX_ = 0, pushedY_ = 0, pushedAngle_ = 0;
    Vec2 appliedScale_{1, 1};
    bool synced_ = false;
};

} // namespace kit
