// The sprite workload the three sprite benchmarks share, so that each draws exactly the same thing:
// 10,000 sprites in a 640 x 1136 window, each showing one of 4 pictures (packed side by side in one
// 2 x 2 sheet, as any of the three APIs would be fed for speed), moving at its own velocity and
// bouncing off the edges, turning at its own rate, tinted with its own colour. The simulation is a
// fixed 1/60 s step from a fixed seed, so every run and every implementation shows the same frames.
//
// Each benchmark iteration is one frame: step the simulation, draw every sprite, present (vsync off,
// so presenting waits only for the drawing).
//
// TUMBRELO_SPRITE_SCALE (default 1) draws every sprite at that scale: on a software rasterizer the
// full-size frame is mostly filling pixels, which costs the three the same; smaller sprites show
// what each spends per sprite.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace spritebench {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 1136;
inline constexpr int kSprites = 10000;
inline constexpr int kCell = 48;         // each picture's cell in the sheet
inline constexpr int kSheet = 2 * kCell; // the sheet: 2 x 2 cells
inline constexpr float kStep = 1.0f / 60.0f;

// The pictures' sizes inside their cells (top-left aligned).
inline constexpr std::array<std::array<int, 2>, 4> kPictureSize = {{{32, 32}, {40, 40}, {28, 36}, {36, 28}}};

// The top-left corner of a picture's cell in the sheet, in pixels.
inline std::array<int, 2> cellOf(int picture) { return {(picture % 2) * kCell, (picture / 2) * kCell}; }

struct Sprite {
    float x, y;   // centre, y down from the top (every implementation converts as it needs)
    float vx, vy; // points per second
    float angle;  // degrees, clockwise
    float spin;   // degrees per second
    int picture;  // 0-3
    std::uint8_t r, g, b;
};

// The sheet's pixels, RGBA, straight (not premultiplied) alpha, top row first: four rounded shapes
// with a dark outline, each a different colour, on a clear background.
inline std::vector<std::uint8_t> sheetPixels() {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kSheet) * kSheet * 4, 0);
    const std::array<std::array<std::uint8_t, 3>, 4> fill = {
        {{255, 201, 60}, {91, 200, 91}, {77, 163, 255}, {242, 92, 84}}};
    for (int p = 0; p < 4; ++p) {
        const auto [ox, oy] = cellOf(p);
        const float w = static_cast<float>(kPictureSize[p][0]), h = static_cast<float>(kPictureSize[p][1]);
        const float radius = 8;
        for (int y = 0; y < kPictureSize[p][1]; ++y)
            for (int x = 0; x < kPictureSize[p][0]; ++x) {
                // Distance outside a rounded rectangle, negative inside.
                const float cx = std::max(std::abs(x + 0.5f - w / 2) - (w / 2 - radius), 0.0f);
                const float cy = std::max(std::abs(y + 0.5f - h / 2) - (h / 2 - radius), 0.0f);
                const float d = std::sqrt(cx * cx + cy * cy) - radius;
                if (d > 0.5f) continue;
                std::uint8_t* o = &px[(static_cast<std::size_t>(oy + y) * kSheet + ox + x) * 4];
                const bool outline = d > -3;
                for (int c = 0; c < 3; ++c)
                    o[c] = outline ? static_cast<std::uint8_t>(fill[p][c] / 3) : fill[p][c];
                o[3] = static_cast<std::uint8_t>(d > -0.5f ? 255 * (0.5f - d) : 255);
            }
    }
    return px;
}

// The same pixels with premultiplied alpha (for renderers that blend premultiplied).
inline std::vector<std::uint8_t> premultiplied(std::vector<std::uint8_t> px) {
    for (std::size_t i = 0; i < px.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            px[i + c] = static_cast<std::uint8_t>((px[i + c] * px[i + 3] + 127) / 255);
    return px;
}

inline std::vector<Sprite> makeSprites() {
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> ux(0, kWidth), uy(0, kHeight), speed(-120, 120), spin(-180, 180),
        angle(0, 360);
    std::uniform_int_distribution<int> picture(0, 3), tint(96, 255);
    std::vector<Sprite> sprites(kSprites);
    for (Sprite& s : sprites) {
        s.x = ux(random), s.y = uy(random);
        s.vx = speed(random), s.vy = speed(random);
        s.angle = angle(random), s.spin = spin(random);
        s.picture = picture(random);
        s.r = static_cast<std::uint8_t>(tint(random));
        s.g = static_cast<std::uint8_t>(tint(random));
        s.b = static_cast<std::uint8_t>(tint(random));
    }
    return sprites;
}

// One fixed step: move, bounce off the window's edges, turn.
inline void step(std::vector<Sprite>& sprites) {
    for (Sprite& s : sprites) {
        s.x += s.vx * kStep;
        s.y += s.vy * kStep;
        if (s.x < 0 || s.x > kWidth) s.vx = -s.vx, s.x = std::clamp(s.x, 0.0f, static_cast<float>(kWidth));
        if (s.y < 0 || s.y > kHeight) s.vy = -s.vy, s.y = std::clamp(s.y, 0.0f, static_cast<float>(kHeight));
        s.angle = std::fmod(s.angle + s.spin * kStep, 360.0f);
    }
}

// The scale every sprite is drawn at (TUMBRELO_SPRITE_SCALE, default 1).
inline float spriteScale() {
    const char* scale = std::getenv("TUMBRELO_SPRITE_SCALE");
    const float s = scale ? std::strtof(scale, nullptr) : 1.0f;
    return s > 0 ? s : 1.0f;
}

// Milliseconds since the launching script's clock reading in TUMBRELO_EXEC_NS (CLOCK_REALTIME
// nanoseconds taken just before it started this process); negative when it is not set.
inline double millisecondsSinceExec() {
    const char* at = std::getenv("TUMBRELO_EXEC_NS");
    if (!at) return -1;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long double nowNs = static_cast<long double>(now.tv_sec) * 1e9L + now.tv_nsec;
    return static_cast<double>((nowNs - std::strtold(at, nullptr)) / 1e6L);
}

} // namespace spritebench
