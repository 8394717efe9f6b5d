// The answer of an expectation or a scripted step: whether it held and, when not, why, in words a
// person reading a test log or a script report can act on.
#pragma once

#include <string>
#include <utility>

namespace kit {

struct CheckResult {
    bool passed = true;
    std::string message; // why it failed; empty when it held

    static CheckResult pass() { return {}; }
    static CheckResult fail(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return passed; }
};

} // namespace kit
