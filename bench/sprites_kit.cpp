// The sprite workload (sprites_workload.h) drawn through our engine: kit::Sprite nodes in a scene,
// one engine tick per frame, the GLES2 renderer, an SdlWindow. Compared with SDL_Renderer
// (sprites_sdl.cpp) and SFML (sprites_sfml.cpp) by tools/bench-sprites.
//
// `bench_sprites_kit --first-frame` instead measures start-up: it builds the whole scene, presents
// one frame and prints the milliseconds since the launching script's clock reading
// (TUMBRELO_EXEC_NS), so the figure covers exec, loading, window, GL context, shaders and uploads.
//
// `bench_sprites_kit --frames N` draws N frames of one scene and stops, timing nothing: for counting
// instructions (callgrind), where the difference between two counts of frames is what a frame costs
// once the scene is built and the renderer's storage has grown.
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "sprites_workload.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace spritebench;

struct KitSpriteScene {
    std::unique_ptr<kit::SdlWindow> window;
    std::unique_ptr<kit::Engine> engine;
    std::vector<Sprite> sprites;
    std::vector<kit::Sprite*> nodes;
    kit::Gles2Renderer* renderer = nullptr;
    std::string error;

    bool open() {
        kit::SdlWindow::Options options;
        options.title = "kit sprites";
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        options.frameInterval = 0;
        window = kit::SdlWindow::open(options, error);
        if (!window) return false;
        auto gles = window->createRenderer();
        if (!gles->ready()) {
            error = "no GLES2 renderer";
            return false;
        }
        renderer = gles.get();
        kit::EngineConfig config;
        config.frameSize = window->frameSize();
        config.renderer = std::move(gles);
        config.seed = 1;
        engine = std::make_unique<kit::Engine>(std::move(config));

        auto sheet = kit::Texture::fromPixels(kit::Size(kSheet, kSheet), premultiplied(sheetPixels()));
        auto scene = kit::Scene::create();
        auto layer = kit::Layer::create();
        scene->addChild(layer);
        sprites = makeSprites();
        for (const Sprite& s : sprites) {
            const auto [w, h] = kPictureSize[s.picture];
            const auto [x, y] = cellOf(s.picture);
            kit::SpriteFrame frame{sheet, kit::Rect(static_cast<float>(x), static_cast<float>(y),
                                                    static_cast<float>(w), static_cast<float>(h))};
            auto node = kit::Sprite::createWithFrame(frame);
            node->setColor({s.r, s.g, s.b});
            node->setScale(spriteScale());
            nodes.push_back(node.get());
            layer->addChild(node);
        }
        place();
        engine->director().runWithScene(scene);
        return true;
    }

    // The simulation's y runs down from the top; the design space's runs up.
    void place() {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            nodes[i]->setPosition(sprites[i].x, static_cast<float>(kHeight) - sprites[i].y);
            nodes[i]->setRotation(sprites[i].angle);
        }
    }

    void frame() {
        step(sprites);
        place();
        engine->tick(kStep);
        window->present();
    }

    ~KitSpriteScene() {
        engine.reset(); // the renderer goes before its GL context
        window.reset();
    }
};

void KitSprites(benchmark::State& state) {
    KitSpriteScene scene;
    if (!scene.open()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    state.SetLabel("kit GLES2 on " + scene.window->videoDriver());
    for (auto _ : state)
        scene.frame();
    state.counters["sprites"] = kSprites;
    state.counters["drawCalls"] = scene.renderer->stats().drawCalls;
}

BENCHMARK(KitSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

int firstFrame() {
    KitSpriteScene scene;
    if (!scene.open()) {
        std::fprintf(stderr, "bench_sprites_kit: %s\n", scene.error.c_str());
        return 1;
    }
    scene.engine->tick(kStep);
    scene.window->present();
    const double ms = millisecondsSinceExec();
    if (ms < 0) {
        std::fprintf(stderr,
                     "bench_sprites_kit: set TUMBRELO_EXEC_NS to the launch time (CLOCK_REALTIME ns)\n");
        return 1;
    }
    std::printf("first frame %.1f ms\n", ms);
    return 0;
}

int frames(int count) {
    KitSpriteScene scene;
    if (!scene.open()) {
        std::fprintf(stderr, "bench_sprites_kit: %s\n", scene.error.c_str());
        return 1;
    }
    for (int i = 0; i < count; ++i)
        scene.frame();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--first-frame") == 0) return firstFrame();
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) return frames(std::atoi(argv[i + 1]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
