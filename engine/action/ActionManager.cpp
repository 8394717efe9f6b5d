/*
 * Walks the listed nodes once per tick, starting each action on its first step and stopping it
 * when its step reports leftover time. Actions may add, cancel or remove things in mid-walk, so
 * whatever would disturb it is deferred: new actions are marked fresh, cancelled ones wait for a
 * sweep and departed nodes leave null slots. The end of update() clears the marks and closes the
 * gaps.
 */
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace kit {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (auto& n : nodes_)
        if (n) n->inActionManager_ = false;
}

std::size_t ActionManager::activeNodeCount() const {
    return static_cast<std::size_t>(
        std::count_if(nodes_.begin(), nodes_.end(), [](const RefPtr<Node>& n) { return n; }));
}

void ActionManager::addAction(Node& target, RefPtr<Action> action) {
    // An action object runs on one node at a time.
    KIT_ASSERT(!action->target_ || action->isOver() || !action->started_);
    action->target_ = &target;
    // Resets a root left from an earlier run as a composite's child; interrupted() would otherwise
    // watch the wrong action.
    action->root_ = action.get();
    action->done_ = false;
    action->cancelled_ = false;
    action->started_ = false;
    action->fresh_ = updating_;
    if (updating_) freshActions_.push_back(action);
    target.actions_.push_back(std::move(action));
    if (target.isRunning()) targetEntered(target);
}

void ActionManager::cancel(Action& action) {
    if (action.cancelled_ || action.done_) return;
    action.cancelled_ = true;
    if (action.started_) action.stop();
    // During update() erasing here would shift the list being indexed, so the sweep is left to the
    // walk.
    if (!updating_ && action.target_) sweep(*action.target_);
}

void ActionManager::targetEntered(Node& target) {
    if (target.inActionManager_) return;
    target.inActionManager_ = true;
    target.actionSlot_ = nodes_.size();
    nodes_.emplace_back(&target);
}

void ActionManager::targetExited(Node& target) {
    if (!target.inActionManager_) return;
    target.inActionManager_ = false;
    if (target.actionSlot_ < nodes_.size() && nodes_[target.actionSlot_].get() == &target) {
        // Nulled rather than erased: the list may be being walked right now.
        nodes_[target.actionSlot_].reset();
    }
}

void ActionManager::sweep(Node& target) {
    std::erase_if(target.actions_, [](const RefPtr<Action>& a) { return a->isOver(); });
}

void ActionManager::update(double dt) {
    updating_ = true;
    // Nodes that come onto the stage during this phase wait for the next tick, like new actions.
    const std::size_t count = nodes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RefPtr<Node> node = nodes_[i]; // held: an action may remove its own node
        if (!node) continue;
        auto& list = node->actions_;
        // Indexed, with the size read afresh, since a step may append to this list and reallocate
        // it.
        for (std::size_t j = 0; j < list.size(); ++j) {
            if (!node->isRunning()) break;
            RefPtr<Action> a = list[j];
            if (a->isOver() || a->fresh_) continue;
            if (!a->started_) {
                a->started_ = true;
                a->start(node.get());
            }
            const double left = a->step(dt);
            // An action cancelled within its own step has already had its stop() call from
            // cancel().
            if (left >= 0 && !a->cancelled_) {
                a->done_ = true;
                a->stop();
            }
        }
        sweep(*node);
        // A node that left and came back during its actions owns a newer slot, so its flag must
        // stay set.
        if (node->actions_.empty() && node->inActionManager_ && nodes_[i] == node) {
            node->inActionManager_ = false;
            nodes_[i].reset();
        }
    }
    for (auto& a : freshActions_)
        a->fresh_ = false;
    freshActions_.clear();
    // Close the gaps, keeping the order in which nodes first ran actions.
    std::size_t out = 0;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (!nodes_[i]) continue;
        if (out != i) nodes_[out] = std::move(nodes_[i]);
        // [A, null, C] becomes [A, C], and C's slot changes from 2 to 1 so that targetExited()
        // still finds it.
        nodes_[out]->actionSlot_ = out;
        ++out;
    }
    nodes_.resize(out);
    updating_ = false;
}

} // namespace kit
