// The game library's entry points for a Java host: JNI_OnLoad, which hands the VM to the engine's
// JNI host bridge, and the native methods of the host classes (banner and video reports, the
// grown-up gate's answer, the analytics count), which pass the host's reports to
// HostCallbacks (queued there for the game thread, so the host may call from any of its threads).
#include "host/HostCallbacks.h"

#include "engine/base/Log.h"
#include "engine/platform/JniHostBridge.h"
#include "engine/platform/JniText.h"

#include <jni.h>

#include <optional>
#include <string>

namespace {

// A Java string as the game's UTF-8, through UTF-16: GetStringUTFChars would give modified UTF-8,
// which differs from what the game formats for any character past U+FFFF. Nothing when the VM is
// out of memory (its exception goes back to the host).
std::optional<std::string> gameText(JNIEnv* env, jstring text) {
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) return std::nullopt;
    std::string utf8 = kit::utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length)));
    env->ReleaseStringChars(text, chars);
    return utf8;
}

} // namespace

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

JNIEXPORT void JNICALL Java_com_veltaworks_wrapper_VideoWrapper_onVideoFinished(JNIEnv* env, jclass,
                                                                                jstring key) {
    if (!key) {
        kit::logLine("host", "onVideoFinished without a key; ignored");
        return;
    }
    if (const std::optional<std::string> utf8 = gameText(env, key)) HostCallbacks::onVideoFinished(*utf8);
}

JNIEXPORT void JNICALL Java_com_veltaworks_wrapper_CreativeWrapper_onGrownUpAnswered(JNIEnv* env, jclass,
                                                                                     jstring request,
                                                                                     jboolean passed) {
    if (!request) {
        kit::logLine("host", "onGrownUpAnswered without a request; ignored");
        return;
    }
    if (const std::optional<std::string> utf8 = gameText(env, request))
        HostCallbacks::onGrownUpAnswered(*utf8, passed == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_veltaworks_wrapper_CreativeWrapper_onAnalyticsCounted(JNIEnv*, jclass,
                                                                                      jint lines) {
    HostCallbacks::onAnalyticsCounted(static_cast<int>(lines));
}

} // extern "C"
