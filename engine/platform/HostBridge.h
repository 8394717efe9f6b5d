// The bridge to the host: calls a static host method by class path, method name and signature.
// Signatures used: "()V", "(Ljava/lang/String;)V", "()Z". Backends: JNI (a real JavaVM), the desktop
// launcher's own host, and RecordingHostBridge (tests: every call kept, answers scripted).
// The host's callbacks into the game are delivered on the game thread (see postToGameThread).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kit {

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Calls a void static method with no argument. False when the method could not be found.
    virtual bool callVoid(std::string_view classPath, std::string_view method) = 0;
    // Calls a void static method with one string argument. False when the method could not be found.
    virtual bool callVoidString(std::string_view classPath, std::string_view method,
                                std::string_view arg) = 0;
    // Calls a boolean static method with no argument; false when it could not be called.
    virtual bool callBool(std::string_view classPath, std::string_view method) = 0;
};

// A queue of work for the game thread: the host's callbacks may arrive on any thread and are run
// at the start of the next frame, in order.
void postToGameThread(std::function<void()> work);
// Runs what was posted (the main loop calls this once per frame). Work posted while it runs waits
// for the next frame.
void runPostedWork();
// Drops what was posted and not yet run (an engine being torn down).
void discardPostedWork();

} // namespace kit
