// Advances the actions of every node on the stage, once per tick. Nodes keep their own actions;
// the manager keeps the list of nodes that are on the stage and have some. Actions started during
// the action phase begin advancing in the next tick; finished and cancelled ones are swept after.
#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <vector>

namespace kit {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Advances every running action by dt seconds.
    void update(double dt);

    // Number of nodes whose actions are advancing now (for tests and benchmarks).
    std::size_t activeNodeCount() const;

    // Used by Node.
    void addAction(Node& target, RefPtr<Action> action);
    void cancel(Action& action);
    void targetEntered(Node& target);
    void targetExited(Node& target);

private:
    void sweep(Node& target);

    std::vector<RefPtr<Node>> nodes_; // may hold nulls while updating
    std::vector<RefPtr<Action>> freshActions_;
    bool updating_ = false;
};

} // namespace kit
