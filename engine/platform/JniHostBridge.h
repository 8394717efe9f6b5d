// The host bridge over a real Java VM, through JNI: what a phone's host (or the JVM contract test)
// runs the game with.
// Implements: the calling thread's JNIEnv (a thread the VM does not know is attached once and
// detached when it ends); classes found by path and static methods by name and signature, both
// kept (as global references) after the first lookup; a missing class or method logged once and
// answered with false, every later call skipped at once; text passed as Java strings made from
// UTF-8 through UTF-16 (JniText.h), so any character arrives intact; every exception a call raises
// checked, logged once and cleared; each call in its own local-reference frame, so a long-lived
// attached thread leaks no references.
// Does not: make the VM (the host loads the library; JNI_OnLoad hands it over through setJavaVM),
// lock (calls come from the game thread), or find application classes from a thread the host
// never saw on Android, whose class loader for such threads knows only system classes: there the
// first call must come from a thread the host started.
#pragma once

#include "engine/platform/HostBridge.h"

#include <jni.h>

#include <map>
#include <string>
#include <string_view>

namespace kit {

class JniHostBridge final : public HostBridge {
public:
    // The VM the game library was loaded into (recorded by JNI_OnLoad); nullptr before.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();

    // A bridge to `vm`; with no VM every call is skipped (logged once).
    explicit JniHostBridge(JavaVM* vm = javaVM());
    ~JniHostBridge() override;
    JniHostBridge(const JniHostBridge&) = delete;
    JniHostBridge& operator=(const JniHostBridge&) = delete;

    bool callVoid(std::string_view classPath, std::string_view method) override;
    bool callVoidString(std::string_view classPath, std::string_view method, std::string_view arg) override;
    bool callBool(std::string_view classPath, std::string_view method) override;

private:
    struct Method {
        jclass cls = nullptr;   // global reference, owned by classes_
        jmethodID id = nullptr; // nullptr: looked for and not found
    };

    JNIEnv* env();
    jclass findClass(JNIEnv* env, std::string_view classPath);
    const Method* findMethod(JNIEnv* env, std::string_view classPath, std::string_view name,
                             const char* signature);
    // After a call: true when it threw (the exception is then logged once and cleared).
    bool threw(JNIEnv* env, std::string_view classPath, std::string_view name);

    JavaVM* vm_;
    std::map<std::string, jclass, std::less<>> classes_; // nullptr: looked for and not found
    std::map<std::string, Method, std::less<>> methods_; // by "class.name signature"
};

} // namespace kit
