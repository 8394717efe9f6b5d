// A host bridge that calls nothing and keeps every call, for tests and headless runs. Boolean
// answers are scripted per (class, method); anything unscripted answers the default (false: no
// host, so no video). Every method counts as found.
#pragma once

#include "engine/platform/HostBridge.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kit {

struct HostCall {
    std::string classPath;
    std::string method;
    std::string signature; // "()V", "(Ljava/lang/String;)V" or "()Z"
    std::string argument;  // the string argument; empty for the other signatures
};

class RecordingHostBridge final : public HostBridge {
public:
    bool callVoid(std::string_view classPath, std::string_view method) override;
    bool callVoidString(std::string_view classPath, std::string_view method, std::string_view arg) override;
    bool callBool(std::string_view classPath, std::string_view method) override;

    // What callBool(classPath, method) answers from now on.
    void setAnswer(std::string_view classPath, std::string_view method, bool answer);
    // What callBool answers for methods without a scripted answer.
    void setDefaultAnswer(bool answer) { defaultAnswer_ = answer; }

    // Every call so far, oldest first.
    const std::vector<HostCall>& calls() const { return calls_; }
    // How many calls were made to `method` of `classPath`.
    int count(std::string_view classPath, std::string_view method) const;
    // Forgets the recorded calls (the scripted answers stay).
    void clearCalls() { calls_.clear(); }

private:
    std::vector<HostCall> calls_;
    std::map<std::pair<std::string, std::string>, bool, std::less<>> answers_;
    bool defaultAnswer_ = false;
};

} // namespace kit
