/*
 * Holds touch and key events until deliverQueued runs, then passes them to listener callbacks,
 * which may themselves add, remove or cancel listeners. For that reason removal only marks a
 * binding dead, sweep erases it once delivering_ is back to zero, and the delivery loops run over
 * copies and look each listener up again before calling it. active_ follows one finger from start
 * to end, together with the listeners that claimed it. A node's listenerCount_ tracks its live
 * bindings, so code that adds or kills a binding must adjust it too.
 */
#include "engine/input/InputDispatcher.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace kit {

// Dead bindings gave their count back when they were removed. Nodes are held by plain pointer, so
// those with live bindings must still exist here.
InputDispatcher::~InputDispatcher() {
    for (auto* list : {&touch_, &keys_})
        for (auto& b : *list)
            if (!b.dead && b.node) --b.node->listenerCount_;
}

void InputDispatcher::addTouchListener(RefPtr<TouchListener> listener, Node* node) {
    if (!listener || !node) return;
    ++node->listenerCount_;
    touch_.push_back(Bound{std::move(listener), node, false});
}

void InputDispatcher::addKeyListener(RefPtr<KeyListener> listener, Node* node) {
    if (!listener || !node) return;
    ++node->listenerCount_;
    keys_.push_back(Bound{std::move(listener), node, false});
}

// A listener bound to several nodes loses each of its bindings, and each node's count drops once
// per binding. Its claim goes too, without a call to onTouchCancelled.
void InputDispatcher::removeListener(const Ref* listener) {
    for (auto* list : {&touch_, &keys_})
        for (auto& b : *list)
            if (!b.dead && b.listener.get() == listener) {
                b.dead = true;
                --b.node->listenerCount_;
            }
    std::erase_if(active_.claimed, [&](const RefPtr<TouchListener>& l) { return l.get() == listener; });
    sweep();
}

void InputDispatcher::removeListenersOf(Node& node) {
    for (auto* list : {&touch_, &keys_})
        for (auto& b : *list)
            if (!b.dead && b.node == &node) {
                b.dead = true;
                // The touch a removed listener claimed is not delivered to it any more.
                std::erase_if(active_.claimed,
                              [&](const RefPtr<TouchListener>& l) { return l.get() == b.listener.get(); });
            }
    node.listenerCount_ = 0;
    sweep();
}

void InputDispatcher::sweep() {
    // A listener removed in a callback keeps its RefPtr in the dead entry until the outermost
    // delivery ends. deliverTouch relies on this, since listenersTopmostFirst gives it raw
    // pointers.
    if (delivering_ > 0) return;
    for (auto* list : {&touch_, &keys_})
        std::erase_if(*list, [](const Bound& b) { return b.dead; });
}

Node* InputDispatcher::nodeOf(const Ref* listener) const {
    for (auto& b : touch_)
        if (!b.dead && b.listener.get() == listener) return b.node;
    return nullptr;
}

void InputDispatcher::queueTouch(TouchPhase phase, int id, Vec2 designPoint) {
    Event e;
    e.phase = phase;
    e.id = id;
    e.point = designPoint;
    queue_.push_back(e);
}

void InputDispatcher::queueKey(int keyCode, bool pressed) {
    Event e;
    e.isKey = true;
    e.keyCode = keyCode;
    e.pressed = pressed;
    queue_.push_back(e);
}

void InputDispatcher::deliverQueued() {
    std::vector<Event> events;
    // Events queued by a callback land in the emptied queue_ and wait for the next call, so they
    // cannot disturb this loop.
    events.swap(queue_);
    for (const Event& e : events) {
        // Re-read for every event: an event may start a fade that blocks the rest.
        const bool blocked = director_.isTransitioning();
        // Blocked touches still go in, so that active_ notices the finger going down or up during
        // a fade.
        if (e.isKey)
            deliverKey(e, blocked);
        else
            deliverTouch(e, blocked);
    }
}

std::vector<TouchListener*> InputDispatcher::listenersTopmostFirst() {
    std::vector<TouchListener*> out;
    Scene* scene = director_.runningScene();
    if (!scene) return out;
    std::unordered_map<const Node*, std::vector<TouchListener*>> byNode;
    for (auto& b : touch_)
        if (!b.dead && b.node->isRunning())
            byNode[b.node].push_back(static_cast<TouchListener*>(b.listener.get()));
    if (byNode.empty()) return out;
    // Walk the scene in drawing order (children below zero, the node, the other children), then
    // reverse: the node drawn last is asked first. A node's own listeners keep their order.
    struct Walk {
        std::unordered_map<const Node*, std::vector<TouchListener*>>& byNode;
        std::vector<TouchListener*>& out;
        void visit(const Node& n) {
            const auto children = n.children();
            std::size_t i = 0;
            // Stopping at the first child with a z of zero or more relies on children() being
            // sorted by z.
            for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
                visit(*children[i]);
            // Own listeners go in backwards because the final reverse turns them round again: a
            // node with a, b and a child with c gives b, a, c here and c, a, b at the end.
            if (auto it = byNode.find(&n); it != byNode.end())
                out.insert(out.end(), it->second.rbegin(), it->second.rend());
            for (; i < children.size(); ++i)
                visit(*children[i]);
        }
    } walk{byNode, out};
    walk.visit(*scene);
    std::reverse(out.begin(), out.end());
    return out;
}

void InputDispatcher::deliverTouch(const Event& e, bool blocked) {
    ++delivering_;
    if (e.phase == TouchPhase::Began) {
        if (!active_.down) {
            active_ = {};
            active_.down = true;
            active_.touch = Touch{e.id, e.point, e.point, e.point};
            // A touch that begins off the visible area (a click in the bars beside a letterboxed
            // picture) is no one's: buttons parked off the screen (a Next waiting to slide in, a
            // closed panel's) would otherwise answer it. Its moves and end go nowhere either.
            const Size visible = director_.visibleSize();
            const bool onScreen =
                e.point.x >= 0 && e.point.y >= 0 && e.point.x <= visible.width && e.point.y <= visible.height;
            if (!onScreen) logOnce("input", "a touch began off the visible area; ignored");
            if (!blocked && onScreen) {
                for (TouchListener* l : listenersTopmostFirst()) {
                    Node* node = nodeOf(l);
                    if (!node || !node->isRunning() || !l->isEnabled() || !l->onTouchBegan) continue;
                    RefPtr<TouchListener> keep(l);
                    RefPtr<Node> keepNode(node);
                    const Touch touch = active_.touch;
                    if (!l->onTouchBegan(touch)) continue;
                    // The claim stands only if the listener is still bound after its own call.
                    if (!nodeOf(l) || !active_.down) continue;
                    active_.claimed.push_back(keep);
                    if (l->swallowTouches()) break;
                }
            }
        }
    } else if (active_.down && e.id == active_.touch.id) {
        // With a start at x 10 and moves to 14 and 20, the second move reports previous 14,
        // location 20 and start 10.
        active_.touch.previousLocation = active_.touch.location;
        active_.touch.location = e.point;
        const Touch touch = active_.touch;
        const bool finished = e.phase != TouchPhase::Moved;
        auto claimed = blocked ? std::vector<RefPtr<TouchListener>>{} : active_.claimed;
        // Cleared before the callbacks, so isTouchDown() is already false inside onTouchEnded, and
        // cleared even when blocked, so the next finger can begin.
        if (finished) active_ = {};
        for (auto& l : claimed) {
            Node* node = nodeOf(l.get());
            if (!node || !node->isRunning()) continue;
            // A listener dropped by an earlier call of this same event hears nothing more.
            if (!finished &&
                std::find(active_.claimed.begin(), active_.claimed.end(), l) == active_.claimed.end())
                continue;
            RefPtr<Node> keepNode(node);
            if (e.phase == TouchPhase::Moved && l->onTouchMoved)
                l->onTouchMoved(touch);
            else if (e.phase == TouchPhase::Ended && l->onTouchEnded)
                l->onTouchEnded(touch);
            else if (e.phase == TouchPhase::Cancelled && l->onTouchCancelled)
                l->onTouchCancelled(touch);
        }
    }
    --delivering_;
    sweep();
}

void InputDispatcher::deliverKey(const Event& e, bool blocked) {
    if (blocked) return;
    ++delivering_;
    // The copy keeps the listeners alive, and one added by a handler first hears the next key. Its
    // dead flags can be out of date, so the entry in keys_ decides before b.node is touched.
    std::vector<Bound> listeners = keys_;
    for (auto& b : listeners) {
        auto it = std::find_if(keys_.begin(), keys_.end(),
                               [&](const Bound& k) { return k.listener == b.listener; });
        if (it == keys_.end() || it->dead || !b.node->isRunning()) continue;
        auto* l = static_cast<KeyListener*>(b.listener.get());
        RefPtr<Node> keepNode(b.node);
        if (e.pressed && l->onKeyPressed)
            l->onKeyPressed(e.keyCode);
        else if (!e.pressed && l->onKeyReleased)
            l->onKeyReleased(e.keyCode);
    }
    --delivering_;
    sweep();
}

void InputDispatcher::forgetTouch() {
    cancelTouch();
    // cancelTouch leaves down set and waits for the finger's end; this reset ends the wait.
    active_ = {};
}

void InputDispatcher::cancelTouch() {
    if (!active_.down) return;
    // Taken out first, so a callback that calls cancelTouch again finds no claims and nobody hears
    // the cancel twice.
    auto claimed = std::move(active_.claimed);
    active_.claimed.clear();
    // The finger stays down, but its later events go to no one.
    const Touch touch = active_.touch;
    ++delivering_;
    for (auto& l : claimed) {
        Node* node = nodeOf(l.get());
        // isRunning is not asked here, unlike in deliverTouch: a listener still bound to a node
        // that has left the stage hears the cancel.
        if (node && l->onTouchCancelled) l->onTouchCancelled(touch);
    }
    --delivering_;
    sweep();
}

} // namespace kit
