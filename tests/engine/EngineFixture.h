// A fresh engine per test on the null renderer, with a seeded generator, ticking at 1/60 s.
#pragma once

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <string>

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kTick = 1.0 / 60.0;

    explicit EngineTest(kit::Size frame = {640, 1136}, std::string root = ".") {
        kit::EngineConfig config;
        config.frameSize = frame;
        config.resourceRoot = std::move(root);
        config.seed = 1;
        engine_ = std::make_unique<kit::Engine>(std::move(config));
    }

    kit::Engine& engine() { return *engine_; }
    kit::Director& director() { return engine_->director(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            engine_->tick(kTick);
    }

    // A running scene with one full-screen layer; returns the layer.
    kit::Layer* runScene() {
        auto scene = kit::Scene::create();
        auto layer = kit::Layer::create();
        scene->addChild(layer, 0, 1);
        director().runWithScene(scene);
        return layer.get();
    }

    std::unique_ptr<kit::Engine> engine_;
};
