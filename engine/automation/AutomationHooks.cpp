/*
 * Keeps two tables keyed by name, one of variable readers and one of commands, where registering a
 * name again replaces its entry.
 */
#include "engine/automation/AutomationHooks.h"

namespace kit {

void AutomationHooks::addVariable(std::string name, Variable read) {
    variables_[std::move(name)] = std::move(read);
}

void AutomationHooks::addStep(std::string name, std::string usage, Handler run) {
    // Steps and expectations share one table, so a step registered under an expectation's name
    // takes its place.
    commands_[std::move(name)] = Command{Kind::Step, std::move(run), std::move(usage)};
}

void AutomationHooks::addExpectation(std::string name, std::string usage, Handler run) {
    commands_[std::move(name)] = Command{Kind::Expectation, std::move(run), std::move(usage)};
}

std::optional<std::string> AutomationHooks::variable(std::string_view name) const {
    auto it = variables_.find(name);
    // An empty function counts as no variable, since calling it would throw.
    if (it == variables_.end() || !it->second) return std::nullopt;
    return it->second();
}

std::vector<std::string> AutomationHooks::variableNames() const {
    std::vector<std::string> names;
    for (const auto& [name, read] : variables_)
        names.push_back(name);
    return names;
}

const AutomationHooks::Command* AutomationHooks::command(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

} // namespace kit
