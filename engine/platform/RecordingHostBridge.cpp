/*
 * Stands in for a host by appending each call, with its JNI signature, to one list in call order.
 * callBool() also looks up a scripted answer, which setAnswer() must have stored beforehand to
 * have an effect. Calls and answers are kept apart, so scripting an answer records nothing.
 */
#include "engine/platform/RecordingHostBridge.h"

#include <algorithm>

namespace kit {

bool RecordingHostBridge::callVoid(std::string_view classPath, std::string_view method) {
    calls_.push_back({std::string(classPath), std::string(method), "()V", {}});
    return true;
}

bool RecordingHostBridge::callVoidString(std::string_view classPath, std::string_view method,
                                         std::string_view arg) {
    calls_.push_back(
        {std::string(classPath), std::string(method), "(Ljava/lang/String;)V", std::string(arg)});
    return true;
}

bool RecordingHostBridge::callBool(std::string_view classPath, std::string_view method) {
    calls_.push_back({std::string(classPath), std::string(method), "()Z", {}});
    auto it = answers_.find(std::pair{std::string(classPath), std::string(method)});
    // The default is read at call time, so changing it affects every method still unscripted.
    return it == answers_.end() ? defaultAnswer_ : it->second;
}

void RecordingHostBridge::setAnswer(std::string_view classPath, std::string_view method, bool answer) {
    // A second answer for the same pair replaces the first.
    answers_[{std::string(classPath), std::string(method)}] = answer;
}

int RecordingHostBridge::count(std::string_view classPath, std::string_view method) const {
    // Signatures are not compared, so overloads count together.
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const HostCall& c) {
        return c.classPath == classPath && c.method == method;
    }));
}

} // namespace kit
