#include "engine/core/Director.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace kit {

Director::Director(Size frameSize) { setFrameSize(frameSize); }

Director::~Director() { clear(); }

void Director::setFrameSize(Size frameSize) {
    if (frameSize.width <= 0 || frameSize.height <= 0) {
        logLine("core", "ignored a frame size without area");
        if (frameSize_.width > 0) return;
        frameSize = {kDesignWidth, kDesignHeight};
    }
    frameSize_ = frameSize;
    visibleSize_ = {kDesignWidth, kDesignWidth * frameSize.height / frameSize.width};
}

Vec2 Director::frameToDesign(Vec2 framePoint) const {
    const float k = designPerPixel();
    return {framePoint.x * k, (frameSize_.height - framePoint.y) * k};
}

Scene* Director::runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void Director::enter(Scene& scene) {
    if (!scene.isRunning()) scene.onEnter();
}

void Director::retire(RefPtr<Scene> scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    // Freed at the end of the tick: the scene's own code may be what asked for the change.
    if (Engine* e = Engine::current()) e->releaseLater(scene.get());
}

void Director::runWithScene(RefPtr<Scene> scene) {
    if (!stack_.empty() || fade_.active) {
        replaceScene(std::move(scene));
        return;
    }
    if (!scene) return;
    stack_.push_back(scene);
    enter(*scene);
}

void Director::replaceScene(RefPtr<Scene> scene) {
    if (!scene) return;
    if (fade_.active) finishFade();
    // Held until the new scene is on the stage, then retired top first.
    std::vector<RefPtr<Scene>> old;
    old.swap(stack_);
    if (Engine* e = Engine::current()) e->input().cancelTouch();
    stack_.push_back(scene);
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        retire(std::move(*it));
    enter(*scene);
}

void Director::replaceSceneWithFade(RefPtr<Scene> scene, float seconds, Color3B color) {
    if (!scene) return;
    if (seconds <= 0) {
        replaceScene(std::move(scene));
        return;
    }
    // A change asked for while a fade runs finishes that fade first, so no request is lost.
    if (fade_.active) finishFade();
    if (Engine* e = Engine::current()) e->input().cancelTouch();
    fade_.active = true;
    fade_.elapsed = 0;
    fade_.coverOnly = false;
    fade_.duration = seconds;
    fade_.color = color;
    fade_.outgoing.assign(stack_.rbegin(), stack_.rend());
    stack_.clear();
    stack_.push_back(scene);
    enter(*scene);
}

void Director::finishFade() {
    if (!fade_.active) return;
    fade_.active = false;
    auto outgoing = std::move(fade_.outgoing);
    fade_.outgoing.clear();
    for (auto& s : outgoing)
        retire(std::move(s));
}

void Director::pushScene(RefPtr<Scene> scene) {
    if (!scene) return;
    if (fade_.active) finishFade();
    if (Engine* e = Engine::current()) e->input().cancelTouch();
    if (Scene* top = runningScene(); top && top->isRunning()) top->onExit();
    // Only the top scene is drawn: the pictures of the one paused beneath let go of their uploads
    // now, before the new scene uploads its own, and are uploaded again when it shows after the
    // pop. Pictures the new scene shows too are uploaded again with its first frame.
    if (Engine* e = Engine::current()) e->textures().forgetUploads(e->renderer());
    stack_.push_back(scene);
    enter(*scene);
}

void Director::popScene() {
    if (fade_.active) finishFade();
    if (stack_.size() < 2) {
        logLine("core", "popScene with no scene beneath; ignored");
        return;
    }
    if (Engine* e = Engine::current()) e->input().cancelTouch();
    RefPtr<Scene> top = std::move(stack_.back());
    stack_.pop_back();
    retire(std::move(top));
    enter(*stack_.back());
}

void Director::advanceTransition(double dt) {
    if (!fade_.active) return;
    fade_.elapsed += dt;
    if (fade_.elapsed + 1e-6 >= fade_.duration) {
        finishFade();
        return;
    }
    // From the middle on only the incoming scene is shown. The outgoing ones go now rather than
    // at the end, so that their pictures are released before the incoming scene's are uploaded.
    if (fade_.elapsed >= fade_.duration * 0.5 && !fade_.outgoing.empty()) {
        auto outgoing = std::move(fade_.outgoing);
        fade_.outgoing.clear();
        for (auto& s : outgoing)
            retire(std::move(s));
        fade_.coverOnly = true;
    }
}

void Director::drawScene(Renderer& renderer, Color4B clear) {
    FrameInfo info;
    info.visibleSize = visibleSize_;
    info.visibleOrigin = visibleOrigin();
    info.clear = clear;
    renderer.beginFrame(info);
    Scene* shown = runningScene();
    float cover = 0; // opacity of the fade colour over the scene, 0-1
    if (fade_.active) {
        const double half = fade_.duration * 0.5;
        if (fade_.elapsed < half) {
            // First half: the outgoing scene darkens.
            shown = fade_.outgoing.empty() ? nullptr : fade_.outgoing.front().get();
            cover = static_cast<float>(fade_.elapsed / half);
        } else if (fade_.coverOnly) {
            // The middle: the outgoing scenes just left; the incoming one is drawn from the next frame.
            shown = nullptr;
            cover = 1;
            fade_.coverOnly = false;
        } else {
            // Second half: the incoming scene comes out of the dark.
            cover = static_cast<float>(1.0 - (fade_.elapsed - half) / half);
        }
    }
    if (shown) shown->visit(renderer, Affine::identity(), 255);
    if (cover > 0) {
        const auto a = static_cast<std::uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255.0f + 0.5f);
        const Color4B c{static_cast<std::uint8_t>(fade_.color.r * a / 255),
                        static_cast<std::uint8_t>(fade_.color.g * a / 255),
                        static_cast<std::uint8_t>(fade_.color.b * a / 255), a};
        const float w = visibleSize_.width, h = visibleSize_.height;
        const Vertex v[4] = {{0, 0, 0, 0, c}, {w, 0, 0, 0, c}, {w, h, 0, 0, c}, {0, h, 0, 0, c}};
        static constexpr std::uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
        renderer.drawTriangles(nullptr, Blend::Alpha, v, kQuad);
    }
    renderer.endFrame();
}

void Director::clear() {
    fade_.active = false;
    auto outgoing = std::move(fade_.outgoing);
    fade_.outgoing.clear();
    for (auto& s : outgoing)
        retire(std::move(s));
    auto stack = std::move(stack_);
    stack_.clear();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        retire(std::move(*it));
}

} // namespace kit
