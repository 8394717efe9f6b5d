// Drives one Application on one Engine: launch, the background and foreground moments (each
// reported once, however often the platform repeats it), and the ticks, which stop while in the
// background. It takes a backend's events (frame pixels) into the engine's input queue, so the
// desktop loop and the headless loop feed input the same way.
#pragma once

#include "engine/platform/Window.h"

namespace kit {

class Application;
class Engine;

class AppRunner : public WindowEvents {
public:
    AppRunner(Engine& engine, Application& app);

    // Reports that launching finished; false when the game could not start.
    bool launch();
    bool isLaunched() const { return launched_; }
    bool isInBackground() const { return background_; }
    // True once the game ended the director or the window was closed.
    bool isQuitting() const;

    // One tick of dt seconds (nothing while in the background).
    void tick(double dt, bool render = true);

    // Queues input given in design points.
    void touchAtDesign(TouchPhase phase, int id, Vec2 designPoint);

    // WindowEvents
    void touch(TouchPhase phase, int id, Vec2 framePoint) override;
    void key(int keyCode, bool pressed) override;
    void resized(Size frameSize) override;
    void enteredBackground() override;
    void enteredForeground() override;
    void quitRequested() override { quit_ = true; }

    Engine& engine() { return engine_; }

private:
    Engine& engine_;
    Application& app_;
    bool launched_ = false;
    bool background_ = false;
    bool quit_ = false;
};

} // namespace kit
