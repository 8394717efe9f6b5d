// The game library's entry points for a Java host: JNI_OnLoad, which hands the VM to the engine's
// JNI host bridge, and the native methods of the host classes, which pass the host's reports to
// HostCallbacks (queued there for the game thread, so the host may call from any of its threads).
#include "host/HostCallbacks.h"

#include "engine/base/Log.h"
#include "engine/platform/JniHostBridge.h"
#include "engine/platform/JniText.h"

#include <jni.h>

#include <string>

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    kit::JniHostBridge::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_veltaworks_wrapper_CreativeWrapper_onBannerAdsLoaded(JNIEnv*, jclass) {
    HostCallbacks::onBannerAdsLoaded();
}

JNIEXPORT void JNICALL Java_com_veltaworks_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(JNIEnv*, jclass) {
    HostCallbacks::onBannerAdsFailedToLoad();
}

JNIEXPORT void JNICALL Java_com_veltaworks_wrapper_VideoWrapper_onVideoFinished(JNIEnv* env, jclass, jstring key) {
    if (!key) {
        kit::logLine("host", "onVideoFinished without a key; ignored");
        return;
    }
    // Through UTF-16: GetStringUTFChars would give modified UTF-8, which differs from the key the
    // game formatted for any character past U+FFFF.
    const jsize length = env->GetStringLength(key);
    const jchar* chars = env->GetStringChars(key, nullptr);
    if (!chars) return; // out of memory: the VM's exception goes back to the host
    const std::string utf8 =
        kit::utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length)));
    env->ReleaseStringChars(key, chars);
    HostCallbacks::onVideoFinished(utf8);
}

} // extern "C"
