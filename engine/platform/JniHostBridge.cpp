/*
 * Turns a class path, a method name and a fixed signature into a static JNI call. Each public call
 * takes the same path: env() gets this thread's JNIEnv, a LocalFrame opens, findMethod() answers
 * from the caches or asks the VM, the call runs, and threw() clears what it raised. JNI forbids
 * most calls while an exception is pending, so a step that fails clears its exception before the
 * next begins. Both caches belong to the bridge and have no lock.
 */
#include "engine/platform/JniHostBridge.h"

#include "engine/base/Log.h"
#include "engine/platform/JniText.h"

#include <atomic>

namespace kit {

namespace {

// Atomic because the thread that stores the VM need not be the one that builds a bridge.
std::atomic<JavaVM*> g_vm{nullptr};

constexpr jint kJniVersion = JNI_VERSION_1_6;

// OpenJDK declares AttachCurrentThread's environment parameter as void**, Android as JNIEnv**:
// this converts to whichever the jni.h in use asks for.
struct EnvOut {
    JNIEnv** env;
    operator void**() const { return reinterpret_cast<void**>(env); }
    operator JNIEnv**() const { return env; }
};

// Detaches, when the thread ends, a thread this bridge attached (the VM keeps a record of every
// attached thread until it detaches).
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
// One per thread; vm stays null on a thread that was already attached, so its end detaches
// nothing.
thread_local AttachedThread t_attached;

// Frees every local reference a call made (a thread attached for good never returns to Java,
// where they would otherwise be freed).
class LocalFrame {
public:
    // The frame's 8 is the room it guarantees for local references. A failed push leaves an
    // exception pending and no frame, so the destructor must not pop.
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(8) == 0) {
        if (!pushed_) env_->ExceptionClear(); // out of memory: go on without a frame
    }
    ~LocalFrame() {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env_;
    bool pushed_;
};

// For log lines: "a/b/Ads" and "show" give "Ads.show"; a path without a slash is kept whole.
std::string shortName(std::string_view classPath, std::string_view name) {
    const auto slash = classPath.rfind('/');
    return std::string(classPath.substr(slash == std::string_view::npos ? 0 : slash + 1)) + "." +
           std::string(name);
}

// The text of a Java string as UTF-8; empty for null.
std::string toUtf8(JNIEnv* env, jstring s) {
    if (!s) return {};
    // Counts UTF-16 units; the characters need not end in a zero, so the length must go along with
    // them.
    const jsize length = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    std::string out = utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length)));
    env->ReleaseStringChars(s, chars);
    return out;
}

// What a pending exception says (its toString), clearing it and anything describing it raises.
std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the lookups below, which may not run with an exception pending; the local
    // reference in thrown stays valid.
    env->ExceptionClear();
    if (!thrown) return "an exception";
    std::string text = "an exception";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (!env->ExceptionCheck() && toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck() && described) text = toUtf8(env, described);
    }
    // toString can throw too; the text is then still "an exception".
    env->ExceptionClear();
    return text;
}

} // namespace

void JniHostBridge::setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* JniHostBridge::javaVM() { return g_vm.load(); }

// The pointer is copied here, so a later setJavaVM() does not reach a bridge that already exists.
JniHostBridge::JniHostBridge(JavaVM* vm) : vm_(vm) {}

// Global references outlive any frame and keep their classes loaded until deleted. The cls copies
// in methods_ are the same references, so only classes_ is walked. Without a VM, env() is not
// asked, which avoids its log line.
JniHostBridge::~JniHostBridge() {
    JNIEnv* e = vm_ ? env() : nullptr;
    if (!e) return;
    for (auto& [path, cls] : classes_)
        if (cls) e->DeleteGlobalRef(cls);
}

JNIEnv* JniHostBridge::env() {
    if (!vm_) {
        logOnce("host", "no Java VM: host calls are skipped");
        return nullptr;
    }
    JNIEnv* e = nullptr;
    const jint rc = vm_->GetEnv(reinterpret_cast<void**>(&e), kJniVersion);
    if (rc == JNI_OK) return e;
    if (rc == JNI_EDETACHED) {
        JavaVMAttachArgs args{kJniVersion, const_cast<char*>("tumbrelo-game"), nullptr};
        if (vm_->AttachCurrentThread(EnvOut{&e}, &args) == JNI_OK && e) {
            // Set only after an attach made here: a thread that Java started must not be detached
            // by the bridge.
            t_attached.vm = vm_;
            return e;
        }
    }
    logOnce("host", "cannot reach the Java VM from this thread: host calls are skipped");
    return nullptr;
}

jclass JniHostBridge::findClass(JNIEnv* e, std::string_view classPath) {
    // A hit may be nullptr, meaning an earlier search failed; the VM is not asked again.
    if (auto it = classes_.find(classPath); it != classes_.end()) return it->second;
    jclass global = nullptr;
    jclass local = e->FindClass(std::string(classPath).c_str());
    if (e->ExceptionCheck() || !local) {
        e->ExceptionClear();
        logLine("host", "no host class " + std::string(classPath) + ": its calls are skipped");
    } else {
        // The local reference dies with the caller's LocalFrame, so the cache needs a global one.
        // If that fails, nullptr is cached like a missing class.
        global = static_cast<jclass>(e->NewGlobalRef(local));
        if (e->ExceptionCheck()) e->ExceptionClear();
    }
    classes_.emplace(std::string(classPath), global);
    return global;
}

const JniHostBridge::Method* JniHostBridge::findMethod(JNIEnv* e, std::string_view classPath,
                                                       std::string_view name, const char* signature) {
    // The signature is part of the key, so overloads get separate entries, such as "a/b/Ads.show
    // ()V".
    std::string key = std::string(classPath) + "." + std::string(name) + " " + signature;
    auto it = methods_.find(key);
    if (it == methods_.end()) {
        Method method;
        method.cls = findClass(e, classPath);
        if (method.cls) {
            method.id = e->GetStaticMethodID(method.cls, std::string(name).c_str(), signature);
            if (e->ExceptionCheck() || !method.id) {
                e->ExceptionClear();
                method.id = nullptr;
                logLine("host", "no host method " + shortName(classPath, name) + " " + signature +
                                    ": the call is skipped");
            }
        }
        // Failures are stored as well, with a null id; this is what keeps the log line above to
        // one per method.
        it = methods_.emplace(std::move(key), method).first;
    }
    // The pointer survives later lookups: std::map does not move its nodes on insertion, and
    // entries are not erased.
    return it->second.id ? &it->second : nullptr;
}

bool JniHostBridge::threw(JNIEnv* e, std::string_view classPath, std::string_view name) {
    if (!e->ExceptionCheck()) return false;
    // The message is built before logOnce() runs, so takeException() clears the exception even
    // when nothing new is logged.
    logOnce("host", shortName(classPath, name) + " threw " + takeException(e) + "; ignored");
    return true;
}

bool JniHostBridge::callVoid(std::string_view classPath, std::string_view method) {
    JNIEnv* e = env();
    if (!e) return false;
    // Opened before findMethod(), so the local class reference a first lookup makes is freed too.
    LocalFrame frame(e);
    const Method* m = findMethod(e, classPath, method, "()V");
    if (!m) return false;
    e->CallStaticVoidMethod(m->cls, m->id);
    // The result is ignored: true means the method was found and called, even if it threw.
    threw(e, classPath, method);
    return true;
}

bool JniHostBridge::callVoidString(std::string_view classPath, std::string_view method,
                                   std::string_view arg) {
    JNIEnv* e = env();
    if (!e) return false;
    LocalFrame frame(e);
    const Method* m = findMethod(e, classPath, method, "(Ljava/lang/String;)V");
    if (!m) return false;
    const std::u16string text = utf8ToUtf16(arg);
    // NewString takes a length, so a U+0000 inside the text does not end it.
    jstring s = e->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (e->ExceptionCheck() || !s) {
        e->ExceptionClear();
        logOnce("host", "cannot make the text for " + shortName(classPath, method) + "; the call is skipped");
        return false;
    }
    e->CallStaticVoidMethod(m->cls, m->id, s);
    threw(e, classPath, method);
    return true;
}

bool JniHostBridge::callBool(std::string_view classPath, std::string_view method) {
    JNIEnv* e = env();
    if (!e) return false;
    LocalFrame frame(e);
    const Method* m = findMethod(e, classPath, method, "()Z");
    if (!m) return false;
    const jboolean answer = e->CallStaticBooleanMethod(m->cls, m->id);
    // Checked before the answer is used, since a call that threw has no meaningful return value.
    if (threw(e, classPath, method)) return false;
    return answer == JNI_TRUE;
}

} // namespace kit
