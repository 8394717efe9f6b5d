// The scene-graph node: a transform, a look (visibility, opacity, tint), children in drawing order,
// and the running state that starts and stops its actions, schedules and input listeners.
//
// Sections: hierarchy; transform and look; space conversion; actions; schedules; lifecycle;
// drawing; attachment.
//
// Ownership: a parent holds its children (strong references). Removing a node takes effect at once
// (it leaves the stage, its actions, schedules and listeners are cancelled) but its memory is freed
// only at the end of the tick, so a callback may remove its own node or a sibling safely.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class Action;
class Node;
class Renderer;
class Scene;

// The tag of a node (or action) that was never given one.
inline constexpr int kNoTag = -1;

// What a node's draw method receives: where to submit, the node's world transform and the opacity
// it is shown with (its own times its ancestors').
struct DrawContext {
    Renderer& renderer;
    Affine world;
    std::uint8_t opacity = 255;
};

// Something attached to a node that follows its life on the stage (a physics body, for instance).
// The node holds it; it is told when the node enters and leaves the stage and when it is cleaned up.
class NodeAttachment : public Ref {
public:
    // The node entered the stage (its scene runs).
    virtual void nodeEntered(Node& node) { (void)node; }
    // The node left the stage (removed, or its scene paused under a pushed scene).
    virtual void nodeExited(Node& node) { (void)node; }
    // The node was removed for good or the attachment was replaced; drop every link to the node.
    virtual void nodeCleanedUp(Node& node) { (void)node; }
};

class Node : public Ref {
public:
    // A plain node: anchor (0, 0), no content size.
    static RefPtr<Node> create();

    Node();
    ~Node() override;

    // A short name of the node's kind ("Sprite", "Label", ...) for scene dumps and logs.
    virtual std::string_view kind() const { return "Node"; }

    // --- hierarchy ---

    // Adds a child (held by this node) drawn in order of local z, ties in order of adding.
    // A child that already has a parent is a programmer's mistake (asserted).
    void addChild(Node* child, int localZOrder = 0);
    // Adds a child and gives it a tag.
    void addChild(Node* child, int localZOrder, int tag);
    template <class T> void addChild(const RefPtr<T>& child, int localZOrder = 0) {
        addChild(child.get(), localZOrder);
    }
    template <class T> void addChild(const RefPtr<T>& child, int localZOrder, int tag) {
        addChild(child.get(), localZOrder, tag);
    }
    // Removes a child: it leaves the stage and its actions, schedules and listeners are cancelled.
    void removeChild(Node* child);
    // Removes the first child with the tag, if any.
    void removeChildByTag(int tag);
    // Removes every child.
    void removeAllChildren();
    // Removes this node from its parent (nothing when it has none).
    void removeFromParent();
    // Moves this node under another parent, keeping its actions, schedules and listeners (and its
    // place on the stage when both parents are on it). Its position is not converted.
    void reparent(Node* newParent, int localZOrder = 0);
    // The parent, or nullptr.
    Node* parent() const { return parent_; }
    // A copy of the children list in drawing order; safe to walk while removing children.
    std::vector<Node*> children() const;
    // Number of children.
    std::size_t childCount() const { return children_.size(); }
    // The first child with the tag (in drawing order), or nullptr.
    Node* childByTag(int tag) const;
    // The first child with the name (in drawing order), or nullptr.
    Node* childByName(std::string_view name) const;
    // The scene this node is in (walking up), or nullptr.
    Scene* scene() const;

    // Local z-order among siblings: higher is drawn later (on top).
    int localZOrder() const { return localZ_; }
    void setLocalZOrder(int z);

    // --- transform and look ---

    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) {
        position_ = p;
        transformChanged();
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }

    // The point of the content (0-1 on each axis) placed at the position and turned about.
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) {
        anchor_ = a;
        transformChanged();
    }

    // The content rectangle's size in the node's own space (a sprite's picture size, for instance).
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s) {
        contentSize_ = s;
        transformChanged();
    }

    // Uniform scale: sets both axes. scale() answers the x scale.
    float scale() const { return scaleX_; }
    void setScale(float s) {
        scaleX_ = scaleY_ = s;
        transformChanged();
    }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float s) {
        scaleX_ = s;
        transformChanged();
    }
    void setScaleY(float s) {
        scaleY_ = s;
        transformChanged();
    }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
        transformChanged();
    }

    // Rotation in degrees, positive = clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) {
        rotation_ = degrees;
        transformChanged();
    }

    // A hidden node draws neither itself nor its children (its listeners still hear touches).
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // True when this node and every ancestor are visible.
    bool isShown() const;

    // Opacity 0-255; it multiplies into the children's (cascades).
    std::uint8_t opacity() const { return opacity_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    // The opacity the node is drawn with: its own times every ancestor's.
    std::uint8_t displayedOpacity() const;

    // Colour tint of the node's own drawing (white = none).
    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }

    // An integer the game reads back; kNoTag (-1) until set.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // An optional name.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- space conversion ---

    // Node space to parent space: position, rotation, scale about the anchor point.
    const Affine& nodeToParentTransform() const;
    // Node space to world (scene) space.
    Affine nodeToWorldTransform() const;
    // World space to node space.
    Affine worldToNodeTransform() const;
    // A world point in this node's space (touch locations into layer space, for instance).
    Vec2 convertToNodeSpace(Vec2 world) const;
    // A point of this node's space in world space.
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Axis-aligned box of the transformed content rectangle, in the parent's space.
    virtual Rect boundingBox() const;

    // --- actions ---

    // Runs an action on this node; it advances while the node is on the stage. Returns it.
    // An action runs on one node at a time (running it twice is asserted).
    Action* runAction(RefPtr<Action> action);
    // Cancels every action of this node; their pending calls never run.
    void stopAllActions();
    // Cancels one action (nothing if it is not this node's).
    void stopAction(Action* action);
    // Cancels the first action with the tag.
    void stopActionByTag(int tag);
    // The first running action with the tag, or nullptr.
    Action* actionByTag(int tag) const;
    // Number of actions that have not finished or been cancelled.
    std::size_t numberOfRunningActions() const;

    // --- schedules ---

    // Calls update(dt) every tick while the node is on the stage.
    void scheduleUpdate();
    void unscheduleUpdate();
    // The per-tick hook of scheduleUpdate.
    virtual void update(float dt) { (void)dt; }
    // Calls fn every `interval` seconds (0 = every tick) while the node is on the stage, with the
    // time since the previous call. `key` names the schedule; scheduling a key again replaces it.
    void schedule(std::function<void(float)> fn, float interval, std::string key);
    // Calls fn once, `delay` seconds from now (while on the stage).
    void scheduleOnce(std::function<void(float)> fn, float delay, std::string key);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    // Cancels the per-tick update and every keyed schedule of this node.
    void unscheduleAll();

    // --- lifecycle ---

    // True while the node is on the stage: in the running scene (or the incoming scene of a fade),
    // and not paused beneath a pushed scene.
    bool isRunning() const { return running_; }
    // The node (and its children) enter the stage. Overrides must call the base.
    virtual void onEnter();
    // The node (and its children) leave the stage. Overrides must call the base.
    virtual void onExit();
    // The node leaves for good: cancels actions, schedules and listeners, here and below.
    virtual void cleanup();

    // --- drawing ---

    // Draws the node and its children (children with z < 0 first, then the node, then the rest).
    virtual void visit(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity);
    // Submits the node's own geometry. Plain nodes draw nothing.
    virtual void draw(const DrawContext& context) { (void)context; }

    // --- attachment ---

    // Attaches (or, with nullptr, detaches) the node's attachment; the previous one is cleaned up.
    void setAttachment(RefPtr<NodeAttachment> attachment);
    NodeAttachment* attachment() const { return attachment_.get(); }

protected:
    // The children list itself, in drawing order (sorted on demand). For subclasses that draw.
    const std::vector<RefPtr<Node>>& sortedChildren() const;
    // Called after the content size changed through a subclass (sprites, labels).
    void markTransformDirty() { transformChanged(); }

private:
    friend class ActionManager;
    friend class InputDispatcher;

    void detachChild(std::size_t index);
    // The node's own transform changed: its local and world transforms are made anew when next needed.
    void transformChanged() { transformDirty_ = worldDirty_ = true; }
    void sortChildren() const;
    // The rest of visit for a node with children: they and the node's own drawing, in order.
    void visitChildren(const DrawContext& context);
    // The transform of nodeToParentTransform, made from the fields.
    Affine makeLocalTransform() const;

    // What every frame's walk reads comes first and together, packed (the first flags in the tail
    // of Ref), and the rest after it: a long list of leaves is drawn fetching as few cache lines of
    // each node as can be, and a subclass's own fields for drawing start soon after.
    mutable bool childrenDirty_ = false;
    bool visible_ = true;
    mutable bool transformDirty_ = true;
    bool worldDirty_ = true;
    mutable std::vector<RefPtr<Node>> children_;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    mutable Affine localTransform_;
    // The world transform of the last visit and the parent's it was made from: kept while neither
    // this node's transform nor any ancestor's changes.
    Affine world_;
    Affine worldParent_;

    int localZ_ = 0;
    bool running_ = false;
    bool inActionManager_ = false;
    bool hasSchedules_ = false;
    std::uint64_t orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    std::string name_;
    // Actions of this node, in order of running; finished and cancelled ones are swept by the
    // action manager.
    std::vector<RefPtr<Action>> actions_;
    std::size_t actionSlot_ = 0; // index in the action manager's node list while in it
    RefPtr<NodeAttachment> attachment_;
    int tag_ = kNoTag;
    int listenerCount_ = 0; // kept by the input dispatcher; saves a search on cleanup
};

} // namespace kit
