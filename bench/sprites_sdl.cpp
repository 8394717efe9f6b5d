// The sprite workload (sprites_workload.h) drawn with SDL2's own SDL_Renderer, for comparison with
// our renderer (sprites_kit.cpp) and SFML (sprites_sfml.cpp). Run side by side by tools/bench-sprites.
#include "sprites_workload.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Times one frame per benchmark iteration: step the shared simulation, clear, copy each sprite out
// of a single sheet texture, present. Setup and teardown sit outside the timed loop, and the
// sprite vector carries the motion from frame to frame. Teardown runs texture, renderer, window,
// since each depends on the next.
void SdlRendererSprites(benchmark::State& state) {
    using namespace spritebench;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("SDL_Renderer sprites", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    // A failed window leaves the renderer null as well, so the one test below covers both
    // failures.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(std::string("SDL_Renderer ") + info.name);

    std::vector<std::uint8_t> pixels = sheetPixels();
    // The surface borrows the vector's memory rather than copying it, so the pixels must outlive
    // it; the texture made next holds its own copy. On a little-endian machine this format is R,
    // G, B, A in memory order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSheet, kSheet, 32, kSheet * 4,
                                                              SDL_PIXELFORMAT_ABGR8888);
    SDL_Texture* sheet = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sheet, SDL_ScaleModeLinear);

    std::vector<Sprite> sprites = makeSprites();
    const float scale = spriteScale();
    for (auto _ : state) {
        step(sprites);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Sprite& s : sprites) {
            const auto [w, h] = kPictureSize[s.picture];
            const auto [x, y] = cellOf(s.picture);
            const SDL_Rect source{x, y, w, h};
            const float tw = w * scale, th = h * scale;
            const SDL_FRect target{s.x - tw / 2, s.y - th / 2, tw, th};
            // The tint is state of the shared texture, so it has to be set again before each copy.
            SDL_SetTextureColorMod(sheet, s.r, s.g, s.b);
            SDL_RenderCopyExF(renderer, sheet, &source, &target, s.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
    }
    state.counters["sprites"] = kSprites;
    SDL_DestroyTexture(sheet);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

BENCHMARK(SdlRendererSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
