// Delivers touches and keys to listeners bound to nodes.
//
// The platform queues events (design points) at any time between ticks; the tick delivers them in
// order. One touch at a time: while a finger is down, other fingers are ignored. A touch is offered
// at "began" to the running scene's touch listeners topmost first (drawing order: a child after its
// parent, a higher z after a lower); listeners whose node is not on the stage hear nothing. While a
// fade runs, events are dropped (a touch that began before it hears nothing more). A touch that
// begins off the visible area is no one's.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/KeyListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"

#include <vector>

namespace kit {

class Director;
class Node;

class InputDispatcher {
public:
    // Delivers to the listeners of `director`'s running scene; nothing while it fades.
    explicit InputDispatcher(const Director& director) : director_(director) {}
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;
    ~InputDispatcher();

    // Binds a touch listener to a node (a layer, for the whole screen). The node's removal removes it.
    void addTouchListener(RefPtr<TouchListener> listener, Node* node);
    // Binds a key listener to a node.
    void addKeyListener(RefPtr<KeyListener> listener, Node* node);
    // Unbinds one listener (touch or key).
    void removeListener(const Ref* listener);
    // Unbinds every listener of a node (its cleanup does this).
    void removeListenersOf(Node& node);
    // Number of listeners bound (for tests).
    std::size_t listenerCount() const { return touch_.size() + keys_.size(); }

    // Queues a touch event at a design point (platform side).
    void queueTouch(TouchPhase phase, int id, Vec2 designPoint);
    // Queues a key press or release.
    void queueKey(int keyCode, bool pressed);
    // Delivers what was queued (the tick does this).
    void deliverQueued();
    // Drops the current touch: claimed listeners hear "cancelled"; its later events are ignored.
    void cancelTouch();
    // The platform took the finger away for good (the app went to the background): claimed listeners
    // hear "cancelled" and no later event of it is waited for, so the next touch begins afresh.
    void forgetTouch();
    // True while a finger is down.
    bool isTouchDown() const { return active_.down; }

private:
    const Director& director_;
    struct Bound {
        RefPtr<Ref> listener;
        Node* node = nullptr;
        bool dead = false;
    };
    struct Event {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 point;
        int keyCode = 0;
        bool pressed = false;
    };
    struct ActiveTouch {
        bool down = false;
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimed;
    };

    void deliverTouch(const Event& e, bool blocked);
    void deliverKey(const Event& e, bool blocked);
    std::vector<TouchListener*> listenersTopmostFirst();
    Node* nodeOf(const Ref* listener) const;
    void sweep();

    std::vector<Bound> touch_;
    std::vector<Bound> keys_;
    std::vector<Event> queue_;
    ActiveTouch active_;
    int delivering_ = 0;
};

} // namespace kit
