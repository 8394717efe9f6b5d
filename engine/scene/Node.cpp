#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/SinCos.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

// Ties in z are broken by order of adding, counted over the whole run.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

} // namespace

RefPtr<Node> Node::create() { return makeRef<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A node dropped while it still had schedules or listeners (it never reached the stage, or the
    // engine is going) must not leave dangling entries behind.
    if (Engine* e = Engine::current()) {
        if (hasSchedules_) e->scheduler().unscheduleAll(*this);
        if (listenerCount_ > 0) e->input().removeListenersOf(*this);
    }
    for (auto& c : children_)
        c->parent_ = nullptr;
    if (attachment_) attachment_->nodeCleanedUp(*this);
}

// --- hierarchy ---

void Node::addChild(Node* child, int localZOrder) {
    // An assertion handler may return: each check reads the child only once it is known to be one.
    KIT_ASSERT(child != nullptr);
    if (!child) return;
    KIT_ASSERT(child->parent_ == nullptr);
    KIT_ASSERT(child != this);
    if (child->parent_ || child == this) return;
    child->localZ_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->parent_ = this;
    children_.emplace_back(child);
    childrenDirty_ = true;
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::detachChild(std::size_t index) {
    RefPtr<Node> child = std::move(children_[index]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) child->onExit();
    child->cleanup();
    child->parent_ = nullptr;
    // Freed at the end of the tick: the child (or a sibling) may be running code right now.
    if (Engine* e = Engine::current()) e->releaseLater(child.get());
}

void Node::removeChild(Node* child) {
    if (!child || child->parent_ != this) return;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i);
            return;
        }
    }
}

void Node::removeChildByTag(int tag) {
    if (Node* c = childByTag(tag)) removeChild(c);
}

void Node::removeAllChildren() {
    while (!children_.empty())
        detachChild(children_.size() - 1);
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::reparent(Node* newParent, int localZOrder) {
    KIT_ASSERT(newParent != nullptr);
    if (!newParent || newParent == parent_) {
        if (newParent) setLocalZOrder(localZOrder);
        return;
    }
    for (const Node* up = newParent; up; up = up->parent_) {
        KIT_ASSERT(up != this); // a node cannot go beneath itself
        if (up == this) return;
    }
    RefPtr<Node> keep(this);
    if (parent_) {
        auto& siblings = parent_->children_;
        std::erase_if(siblings, [this](const RefPtr<Node>& c) { return c.get() == this; });
        parent_ = nullptr;
    }
    const bool wasRunning = running_;
    localZ_ = localZOrder;
    orderOfArrival_ = nextOrderOfArrival();
    parent_ = newParent;
    newParent->children_.push_back(keep);
    newParent->childrenDirty_ = true;
    if (wasRunning && !newParent->running_)
        onExit();
    else if (!wasRunning && newParent->running_)
        onEnter();
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

const std::vector<RefPtr<Node>>& Node::sortedChildren() const {
    sortChildren();
    return children_;
}

std::vector<Node*> Node::children() const {
    sortChildren();
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (auto& c : children_)
        out.push_back(c.get());
    return out;
}

Node* Node::childByTag(int tag) const {
    sortChildren();
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::childByName(std::string_view name) const {
    sortChildren();
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setLocalZOrder(int z) {
    if (localZ_ == z) return;
    localZ_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

// --- look ---

bool Node::isShown() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

std::uint8_t Node::displayedOpacity() const {
    unsigned o = opacity_;
    for (const Node* n = parent_; n; n = n->parent_)
        o = o * n->opacity_ / 255u;
    return static_cast<std::uint8_t>(o);
}

// --- space conversion ---

// Inlined where the walk uses it, so the transform goes on in registers rather than through memory.
inline __attribute__((always_inline)) Affine Node::makeLocalTransform() const {
    // Clockwise rotation with y up: x' = x cos + y sin, y' = -x sin + y cos. Unturned and
    // quarter-turned nodes (nearly all of them) get exact values without trigonometry.
    // The turn's size is asked by its bits (the sign taken off): three integer comparisons instead of
    // float ones, which must also rule out NaN.
    constexpr std::uint32_t kMagnitude = 0x7FFFFFFF;
    const std::uint32_t k90 = floatBits(90.0f), k180 = floatBits(180.0f), k270 = floatBits(270.0f);
    const std::uint32_t turn = floatBits(rotation_) & kMagnitude;
    float c = 1, s = 0;
    if (turn != 0) {
        if (turn == k180) {
            c = -1, s = 0;
        } else if (turn == k90 || turn == k270) {
            c = 0, s = (turn == k90) == (rotation_ > 0) ? 1.0f : -1.0f;
        } else {
            sinCos(rotation_ * (std::numbers::pi_v<float> / 180.0f), s, c);
        }
    }
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    Affine m;
    m.a = c * scaleX_;
    m.b = -s * scaleX_;
    m.c = s * scaleY_;
    m.d = c * scaleY_;
    // Translate so that the anchor point lands on the position.
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    return m;
}

const Affine& Node::nodeToParentTransform() const {
    if (transformDirty_) {
        localTransform_ = makeLocalTransform();
        transformDirty_ = false;
    }
    return localTransform_;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        m = p->nodeToParentTransform() * m;
    return m;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- actions ---

Action* Node::runAction(RefPtr<Action> action) {
    KIT_ASSERT(action);
    if (!action) return nullptr;
    Action* raw = action.get();
    Engine::get().actions().addAction(*this, std::move(action));
    return raw;
}

void Node::stopAllActions() {
    if (actions_.empty()) return;
    auto* e = Engine::current();
    // Cancel a copy: a stop() may run code that touches this list.
    auto list = actions_;
    for (auto& a : list)
        if (e) e->actions().cancel(*a);
}

void Node::stopAction(Action* action) {
    if (!action || action->target() != this) return;
    for (auto& a : actions_) {
        if (a.get() == action) {
            Engine::get().actions().cancel(*a);
            return;
        }
    }
}

void Node::stopActionByTag(int tag) {
    if (Action* a = actionByTag(tag)) stopAction(a);
}

Action* Node::actionByTag(int tag) const {
    for (auto& a : actions_)
        if (!a->isOver() && a->tag() == tag) return a.get();
    return nullptr;
}

std::size_t Node::numberOfRunningActions() const {
    return static_cast<std::size_t>(std::count_if(actions_.begin(), actions_.end(),
                                                  [](const RefPtr<Action>& a) { return !a->isOver(); }));
}

// --- schedules ---

void Node::scheduleUpdate() {
    hasSchedules_ = true;
    Engine::get().scheduler().scheduleUpdate(*this);
}

void Node::unscheduleUpdate() {
    if (hasSchedules_) Engine::get().scheduler().unscheduleUpdate(*this);
}

void Node::schedule(std::function<void(float)> fn, float interval, std::string key) {
    hasSchedules_ = true;
    Engine::get().scheduler().schedule(*this, std::move(key), interval, std::move(fn));
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, std::string key) {
    hasSchedules_ = true;
    Engine::get().scheduler().schedule(*this, std::move(key), delay, std::move(fn), 1, delay);
}

void Node::unschedule(std::string_view key) {
    if (hasSchedules_) Engine::get().scheduler().unschedule(*this, key);
}

bool Node::isScheduled(std::string_view key) const {
    return hasSchedules_ && Engine::get().scheduler().isScheduled(*this, key);
}

void Node::unscheduleAll() {
    if (!hasSchedules_) return;
    if (Engine* e = Engine::current()) e->scheduler().unscheduleAll(*this);
    hasSchedules_ = false;
}

// --- lifecycle ---

void Node::onEnter() {
    running_ = true;
    if (Engine* e = Engine::current()) {
        if (!actions_.empty()) e->actions().targetEntered(*this);
    }
    if (attachment_) attachment_->nodeEntered(*this);
    // Walk a copy: an override of onEnter may add or remove children.
    sortChildren();
    auto list = children_;
    for (auto& c : list)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    sortChildren();
    auto list = children_;
    for (auto& c : list)
        if (c->parent_ == this && c->running_) c->onExit();
    if (attachment_) attachment_->nodeExited(*this);
    if (Engine* e = Engine::current()) {
        if (inActionManager_) e->actions().targetExited(*this);
    }
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    if (Engine* e = Engine::current()) {
        if (listenerCount_ > 0) e->input().removeListenersOf(*this);
    }
    auto list = children_;
    for (auto& c : list)
        c->cleanup();
    if (attachment_) {
        auto gone = std::move(attachment_);
        gone->nodeCleanedUp(*this);
    }
}

// --- drawing ---

namespace {

// Cache lines of a node fetched ahead by the walk: all that a sprite's drawing reads of it (about
// 400 bytes), wherever the object starts in its first line.
constexpr int kPrefetchedLines = 7;

bool sameTransform(const Affine& m, const Affine& n) {
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}

} // namespace

void Node::visit(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity) {
    if (!visible_) return;
    // The world transform goes on as six values, each stored and read alone: an Affine made on the
    // stack and copied whole (into world_ or the context) was read back in wider loads than it was
    // written with, which stalls the processor on every node.
    float wa, wb, wc, wd, wtx, wty;
    if (worldDirty_ || !sameTransform(parentWorld, worldParent_)) {
        // Made here rather than through nodeToParentTransform: the values go on in registers
        // instead of being read back from the fields just written.
        Affine local;
        if (transformDirty_) {
            local = makeLocalTransform();
            localTransform_ = local;
            transformDirty_ = false;
        } else {
            local = localTransform_;
        }
        const Affine& p = parentWorld;
        wa = p.a * local.a + p.c * local.b, wb = p.b * local.a + p.d * local.b;
        wc = p.a * local.c + p.c * local.d, wd = p.b * local.c + p.d * local.d;
        wtx = p.a * local.tx + p.c * local.ty + p.tx, wty = p.b * local.tx + p.d * local.ty + p.ty;
        world_.a = wa, world_.b = wb, world_.c = wc, world_.d = wd, world_.tx = wtx, world_.ty = wty;
        worldParent_ = parentWorld;
        worldDirty_ = false;
    } else {
        wa = world_.a, wb = world_.b, wc = world_.c, wd = world_.d, wtx = world_.tx, wty = world_.ty;
    }
    // A node at full opacity shows its parent's (what the product gives, without it).
    const std::uint8_t shown = opacity_ == 255
                                   ? parentOpacity
                                   : static_cast<std::uint8_t>(unsigned(opacity_) * parentOpacity / 255u);
    // Made once, from the six values; its transform is also what the children are drawn under.
    const DrawContext context{renderer, Affine{wa, wb, wc, wd, wtx, wty}, shown};
    if (children_.empty()) {
        draw(context);
        return;
    }
    visitChildren(context);
}

// Apart from visit, so that a leaf's visit (most nodes: sprites) keeps few registers across its one
// call.
__attribute__((noinline)) void Node::visitChildren(const DrawContext& context) {
    Renderer& renderer = context.renderer;
    const Affine& world = context.world;
    const std::uint8_t shown = context.opacity;
    sortChildren();
    std::size_t i = 0;
    const std::size_t n = children_.size();
    for (; i < n && children_[i]->localZ_ < 0; ++i)
        children_[i]->visit(renderer, world, shown);
    draw(context);
    // Nodes lie apart in memory and a long list of leaves (sprites) waits mostly on fetching
    // each: the one after next is asked for, all of its lines a leaf's drawing reads, while this
    // one is drawn.
    for (; i < n; ++i) {
        if (i + 2 < n) {
            const auto* ahead = reinterpret_cast<const char*>(children_[i + 2].get());
            for (int line = 0; line < kPrefetchedLines; ++line)
                __builtin_prefetch(ahead + line * 64);
        }
        children_[i]->visit(renderer, world, shown);
    }
}

// --- attachment ---

void Node::setAttachment(RefPtr<NodeAttachment> attachment) {
    if (attachment_ == attachment) return;
    if (attachment_) attachment_->nodeCleanedUp(*this);
    attachment_ = std::move(attachment);
    if (attachment_ && running_) attachment_->nodeEntered(*this);
}

} // namespace kit
