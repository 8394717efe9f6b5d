// The sprite workload (sprites_workload.h) drawn with SFML, for comparison with our renderer
// (sprites_kit.cpp) and SDL_Renderer (sprites_sdl.cpp). Run side by side by tools/bench-sprites.
#include "sprites_workload.h"

#include <SFML/Graphics.hpp>
#include <benchmark/benchmark.h>

namespace {

// Times one frame per benchmark iteration: step the shared simulation, then move, turn and draw
// one prepared shape per sprite. Picture, origin, tint and scale never change, so they are set
// once before the loop; shapes and sprites are paired by index, so both vectors must keep their
// order and size.
void SfmlSprites(benchmark::State& state) {
    using namespace spritebench;
    sf::RenderWindow window(sf::VideoMode(kWidth, kHeight), "SFML sprites",
                            sf::Style::Titlebar | sf::Style::Close);
    if (!window.isOpen()) {
        state.SkipWithError("no SFML window");
        return;
    }
    window.setVerticalSyncEnabled(false);
    state.SetLabel("SFML " + std::to_string(SFML_VERSION_MAJOR) + "." + std::to_string(SFML_VERSION_MINOR));

    sf::Texture sheet;
    sheet.create(kSheet, kSheet);
    sheet.update(sheetPixels().data());
    sheet.setSmooth(true);

    std::vector<Sprite> sprites = makeSprites();
    std::vector<sf::Sprite> shapes(sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = sprites[i];
        const auto [w, h] = kPictureSize[s.picture];
        // The shape keeps only a pointer to the texture, so the sheet must stay alive and in place
        // while the shapes are drawn.
        shapes[i].setTexture(sheet);
        const auto [x, y] = cellOf(s.picture);
        shapes[i].setTextureRect(sf::IntRect(x, y, w, h));
        // The origin is in unscaled picture pixels, so a 40 x 40 picture turns about (20, 20) at
        // whatever scale.
        shapes[i].setOrigin(w / 2.0f, h / 2.0f);
        shapes[i].setColor(sf::Color(s.r, s.g, s.b));
        shapes[i].setScale(spriteScale(), spriteScale());
    }
    for (auto _ : state) {
        step(sprites);
        window.clear(sf::Color::Black);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            shapes[i].setPosition(sprites[i].x, sprites[i].y);
            shapes[i].setRotation(sprites[i].angle);
            window.draw(shapes[i]);
        }
        window.display();
    }
    state.counters["sprites"] = kSprites;
}

BENCHMARK(SfmlSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
