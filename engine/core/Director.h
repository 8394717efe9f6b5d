// The scene stack and the screen metrics.
//
// Scene changes happen at once when called (the memory of a scene that leaves is freed at the end
// of the tick, so a scene may change the screen from inside its own callbacks):
// - runWithScene: the first scene.
// - replaceScene: the new scene takes the stage now; the old one (and any scene paused beneath it)
//   leaves. A scene paused beneath a pushed one can only be reached by a pop, so replacing the top
//   ends the scenes beneath too; otherwise every selection screen that leads on would leave a
//   paused station behind for the rest of the run.
// - replaceSceneWithFade: the same through a fade through black (0.5 s by default). The new scene
//   enters the stage (its actions and schedules start) when the fade starts and is drawn in its
//   second half; the old one stops taking input at once, is drawn in the first half and leaves
//   at the middle, where one frame shows the colour alone. Input is ignored while a fade runs.
// - pushScene: the running scene is paused (actions, schedules, listeners) beneath a new one. It is
//   not drawn meanwhile, so its pictures' uploads are let go (made again when it shows).
// - popScene: the top scene leaves; the one beneath resumes.
// - end: asks the main loop to stop.
//
// Screen metrics: the design width 640 always fills the frame's width; the visible height is
// 640 * frameHeight / frameWidth, and the visible origin is (0, 0).
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <vector>

namespace kit {

class Renderer;
class Scene;

class Director {
public:
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 1136;
    static constexpr float kFadeSeconds = 0.5f;

    explicit Director(Size frameSize);
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    ~Director();

    // Runs the first scene (when a scene already runs, this is replaceScene).
    void runWithScene(RefPtr<Scene> scene);
    // Replaces the running scene (and the scenes beneath it) at once.
    void replaceScene(RefPtr<Scene> scene);
    // Replaces the running scene (and the scenes beneath it) through a fade through a colour.
    void replaceSceneWithFade(RefPtr<Scene> scene, float seconds = kFadeSeconds,
                              Color3B color = Color3B::black());
    // Pauses the running scene beneath a new one.
    void pushScene(RefPtr<Scene> scene);
    // The top scene leaves and the one beneath resumes. Popping the last scene is ignored (logged).
    void popScene();
    // Asks the main loop to stop after this tick.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    // The scene on the stage: the top of the stack (the incoming one during a fade); or nullptr.
    Scene* runningScene() const;
    // Number of scenes on the stack (the outgoing scene of a fade not counted).
    std::size_t stackSize() const { return stack_.size(); }
    // True while a fade runs (input is ignored).
    bool isTransitioning() const { return fade_.active; }

    // The frame (surface) size in pixels; changing it changes the visible size.
    Size frameSize() const { return frameSize_; }
    void setFrameSize(Size frameSize);
    // The visible area in design points, and its lower-left corner.
    Size visibleSize() const { return visibleSize_; }
    Vec2 visibleOrigin() const { return {0, 0}; }
    // The design resolution.
    Size designSize() const { return {kDesignWidth, kDesignHeight}; }
    // A frame point (pixels, y down from the top) in design points (y up from the bottom).
    Vec2 frameToDesign(Vec2 framePoint) const;
    // Design points per frame pixel.
    float designPerPixel() const { return frameSize_.width > 0 ? kDesignWidth / frameSize_.width : 1.0f; }

    // The tick's end: advances a running fade by dt, retires the outgoing scenes once they are no
    // longer shown (its middle) and finishes it when due.
    void advanceTransition(double dt);
    // Draws the running scene (and the fade over it).
    void drawScene(Renderer& renderer, Color4B clear = {0, 0, 0, 255});
    // Every scene leaves the stage (engine teardown).
    void clear();

private:
    struct Fade {
        bool active = false;
        double elapsed = 0;
        double duration = 0;
        Color3B color;
        std::vector<RefPtr<Scene>> outgoing; // top first
        // The outgoing scenes left at the middle and the next frame shows the colour alone: the
        // screen is covered then anyway, and a driver lets go of the pictures the last frame drew
        // only when it starts a frame, so the incoming scene's come after theirs are gone.
        bool coverOnly = false;
    };

    void finishFade();
    void retire(RefPtr<Scene> scene);
    void enter(Scene& scene);

    std::vector<RefPtr<Scene>> stack_;
    Fade fade_;
    Size frameSize_;
    Size visibleSize_;
    bool endRequested_ = false;
};

} // namespace kit
