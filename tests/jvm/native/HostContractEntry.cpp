// The native side of HostContractTest: a headless game (the real AppDelegate on a 1/60 s clock, an
// in-memory store, the JNI host bridge to the JVM that loaded the game library), driven from Java
// on the Java thread that calls in, which is therefore the game thread.
// It lives in a library of its own, linked against the game library, so the game library is the
// one the host would load, with nothing added for the test.
#include "app/AppDelegate.h"
#include "framework/SceneLayer.h"
#include "framework/SceneTags.h"
#include "host/GlobalVar.h"
#include "state/CustomVar.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/JniHostBridge.h"
#include "engine/platform/JniText.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemorySettingsStore.h"

#include <jni.h>

#include <memory>
#include <string>
#include <thread>

namespace {

// Exposes static native methods through which Java starts, ticks, questions and stops a single
// game held in g_game. Starting replaces any earlier game; ticking goes through g_game, while the
// queries about scene, settings and host go through kit::Engine::current() and answer false or
// "(none)" when there is no engine. Strings are passed as UTF-16 in both directions and converted
// at this boundary.
struct Game {
    AppDelegate app;
    // Declared after app, which it is built on, so it is destroyed first.
    std::unique_ptr<kit::HeadlessLoop> loop;
};
std::unique_ptr<Game> g_game;

// Reads the UTF-16 characters because JNI's own UTF calls use modified UTF-8, which writes NUL and
// characters beyond the BMP differently. A null string, or characters the JVM could not provide,
// give an empty result.
std::string text(JNIEnv* env, jstring s) {
    if (!s) return {};
    // The characters are not guaranteed to end in a NUL, so the length has to come from here.
    const jsize length = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars) return {};
    std::string out = kit::utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length)));
    // The characters may not be used after this; out already holds its own converted bytes.
    env->ReleaseStringChars(s, chars);
    return out;
}

// Null while no engine is current, so each caller tests the result before using it.
kit::HostBridge* host() {
    kit::Engine* engine = kit::Engine::current();
    return engine ? &engine->host() : nullptr;
}

} // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_HostContractTest_startGame(JNIEnv* env, jclass, jstring assets, jint width,
                                                           jint height, jint seed) {
    // The old game goes first, so nothing it does while being destroyed can touch the variables
    // reset below or overlap with the new engine.
    g_game.reset();
    CustomVar::resetWorkingVariables();
    GlobalVar::resetRunState();
    kit::EngineConfig config;
    config.frameSize = {static_cast<float>(width), static_cast<float>(height)};
    config.resourceRoot = text(env, assets);
    config.seed = static_cast<std::uint32_t>(seed);
    config.settings = std::make_unique<kit::MemorySettingsStore>();
    config.host = std::make_unique<kit::JniHostBridge>();
    g_game = std::make_unique<Game>();
    // Made only once the Game is on the heap, because the loop is given its app, which must not
    // move afterwards.
    g_game->loop = std::make_unique<kit::HeadlessLoop>(g_game->app, std::move(config));
    // A failed launch leaves g_game set; the next start or stop removes it.
    return g_game->loop->launch() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_HostContractTest_tick(JNIEnv*, jclass, jint frames) {
    if (g_game) g_game->loop->runTicks(frames);
}

JNIEXPORT jstring JNICALL Java_HostContractTest_sceneName(JNIEnv* env, jclass) {
    kit::Engine* engine = kit::Engine::current();
    kit::Scene* scene = engine ? engine->director().runningScene() : nullptr;
    // Each step may find nothing: no engine, no running scene, no child with this tag, or a child
    // of another type. All of them end in "(none)".
    auto* screen = scene ? dynamic_cast<SceneLayer*>(scene->childByTag(SCENE_LAYER_TAG)) : nullptr;
    const std::u16string name =
        kit::utf8ToUtf16(screen ? std::string(screen->className()) : std::string("(none)"));
    // NewString takes the length, so an embedded NUL would not cut the name short.
    return env->NewString(reinterpret_cast<const jchar*>(name.data()), static_cast<jsize>(name.size()));
}

JNIEXPORT jboolean JNICALL Java_HostContractTest_storedBool(JNIEnv* env, jclass, jstring key) {
    kit::Engine* engine = kit::Engine::current();
    // The default is false, so a key never stored, a stored false and a missing engine all look
    // the same to Java.
    return engine && engine->settings().getBool(text(env, key), false) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_HostContractTest_bannerAdsLoaded(JNIEnv*, jclass) {
    // A static variable, readable without an engine; startGame resets the run state before each
    // game.
    return GlobalVar::bannerAdsLoaded ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_HostContractTest_hostCallVoid(JNIEnv* env, jclass, jstring cls,
                                                              jstring method) {
    kit::HostBridge* bridge = host();
    // False means either that there is no engine or that the bridge answered false. The arguments
    // are converted only when there is a bridge.
    return bridge && bridge->callVoid(text(env, cls), text(env, method)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_HostContractTest_hostCallString(JNIEnv* env, jclass, jstring cls,
                                                                jstring method, jstring arg) {
    kit::HostBridge* bridge = host();
    return bridge && bridge->callVoidString(text(env, cls), text(env, method), text(env, arg)) ? JNI_TRUE
                                                                                               : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_HostContractTest_hostCallBool(JNIEnv* env, jclass, jstring cls,
                                                              jstring method) {
    kit::HostBridge* bridge = host();
    // The Java method's own answer: false here does not tell a call that answered no from one that
    // had no engine.
    return bridge && bridge->callBool(text(env, cls), text(env, method)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_HostContractTest_hostCallStringFromNativeThread(JNIEnv* env, jclass,
                                                                                jstring cls, jstring method,
                                                                                jstring arg) {
    kit::HostBridge* bridge = host();
    if (!bridge) return JNI_FALSE;
    // Converted on the Java thread: a JNIEnv and the local references passed in are valid only on
    // the thread that received them.
    const std::string c = text(env, cls), m = text(env, method), a = text(env, arg);
    bool made = false;
    // A plain std::thread is unknown to the JVM until something attaches it, which is the
    // situation this call puts the bridge in.
    std::thread caller([&] { made = bridge->callVoidString(c, m, a); });
    // Must come before made is read: the join makes the thread's write visible and keeps the
    // captured locals alive while it runs.
    caller.join();
    return made ? JNI_TRUE : JNI_FALSE;
}

// The engine is torn down on the calling thread. Without a game this does nothing.
JNIEXPORT void JNICALL Java_HostContractTest_stopGame(JNIEnv*, jclass) { g_game.reset(); }

} // extern "C"
