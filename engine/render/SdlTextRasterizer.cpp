/*
 * Turns a text request into a texture of white glyphs. rasterise opens or reuses a font, lets
 * SDL_ttf wrap and draw the lines, converts the surface to a known byte order and copies its
 * coverage into a pixel buffer of the box's size. Empty text and failures along the way end in a
 * fully transparent texture instead, so the caller gets a texture either way. The result of
 * TTF_Init decides whether fonts are opened at all.
 */
#include "engine/render/SdlTextRasterizer.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kit {
namespace {

// Rounds up so a partial pixel gets a whole one, while the 0.001 slack keeps float noise from
// adding another: 120.0005 gives 120, 120.3 gives 121. Zero or less gives 0, which rasterise takes
// as no box on that axis.
int pixelsOf(float points) { return points > 0 ? static_cast<int>(std::ceil(points - 0.001f)) : 0; }

RefPtr<Texture> blankTexture(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    return Texture::fromPixels(Size(static_cast<float>(width), static_cast<float>(height)),
                               std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0));
}

int wrappedAlign(TextAlignH align) {
    switch (align) {
    case TextAlignH::Center:
        return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlignH::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlignH::Left:
        break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

enum class Place { Start, Middle, End };

Place placeOf(TextAlignH align) {
    return align == TextAlignH::Center  ? Place::Middle
           : align == TextAlignH::Right ? Place::End
                                        : Place::Start;
}

Place placeOf(TextAlignV align) {
    return align == TextAlignV::Center   ? Place::Middle
           : align == TextAlignV::Bottom ? Place::End
                                         : Place::Start;
}

// Where a block `inner` long starts inside `outer` (negative when it overflows: then it is cropped
// evenly when centred, on the far side otherwise).
int placeStart(int outer, int inner, Place place) {
    // A 40-pixel block in a 100-pixel box starts at 30 when centred and at 60 when placed at the
    // end; a 130-pixel block starts at -15 or -30.
    if (place == Place::Middle) return (outer - inner) / 2;
    if (place == Place::End) return outer - inner;
    return 0;
}

} // namespace

SdlTextRasterizer::SdlTextRasterizer(PathResolver resolve) : resolve_(std::move(resolve)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) logLine("render", std::string("text disabled, SDL_ttf failed: ") + TTF_GetError());
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    // Entries for fonts that failed to open are null and are skipped.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::font(const std::string& path, int pointSize) {
    auto key = std::make_pair(path, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string file = resolve_ ? resolve_(path) : path;
    TTF_Font* opened = TTF_OpenFont(file.c_str(), pointSize);
    if (!opened) logOnce("render", "missing font " + path + " (" + TTF_GetError() + ")");
    fonts_.emplace(std::move(key), opened);
    return opened;
}

RefPtr<Texture> SdlTextRasterizer::rasterise(const TextRequest& request) {
    const int boxW = pixelsOf(request.box.width);
    const int boxH = pixelsOf(request.box.height);
    // The size is rounded to a whole number and held to at least 1, so 17.6 opens the font at 18
    // and 0.2 at 1.
    TTF_Font* f = ttfReady_
                      ? font(request.fontPath, std::max(1, static_cast<int>(std::lround(request.fontSize))))
                      : nullptr;
    if (!f) return blankTexture(boxW, boxH);
    if (request.text.empty()) return blankTexture(boxW, boxH);

    // The alignment is a setting of the cached font, which an earlier request may have left
    // different, so it is set before each render.
    TTF_SetFontWrappedAlign(f, wrappedAlign(request.alignH));
    // A wrap length of 0 breaks at newlines only, so one call serves boxed and free text.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
        f, request.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(boxW));
    if (!rendered) {
        logOnce("render", "cannot render text in " + request.fontPath + ": " + TTF_GetError());
        return blankTexture(boxW, boxH);
    }
    // On little-endian machines this format lies in memory as R, G, B, A, which is why the copy
    // below finds alpha at byte 3.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) {
        logOnce("render", std::string("cannot convert text surface: ") + SDL_GetError());
        return blankTexture(boxW, boxH);
    }

    const int textW = surface->w, textH = surface->h;
    const int width = boxW > 0 ? boxW : textW;
    const int height = boxH > 0 ? boxH : textH;
    const int x0 = placeStart(width, textW, placeOf(request.alignH));
    const int y0 = placeStart(height, textH, placeOf(request.alignV));

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    SDL_LockSurface(surface);
    // The bounds do the cropping: with y0 = -15, 130 text rows and a height of 100, rows 0 to 99
    // are filled from source rows 15 to 114.
    for (int y = std::max(0, y0); y < std::min(height, y0 + textH); ++y) {
        // Source rows are stepped by pitch, since a surface may pad them beyond four bytes per
        // pixel.
        const auto* srcRow = static_cast<const std::uint8_t*>(surface->pixels) +
                             static_cast<std::ptrdiff_t>(y - y0) * surface->pitch;
        std::uint8_t* dstRow = pixels.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = std::max(0, x0); x < std::min(width, x0 + textW); ++x) {
            // White glyphs: premultiplied, every channel equals the coverage.
            const std::uint8_t a = srcRow[(x - x0) * 4 + 3];
            std::uint8_t* d = dstRow + x * 4;
            d[0] = d[1] = d[2] = d[3] = a;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return Texture::fromPixels(Size(static_cast<float>(width), static_cast<float>(height)),
                               std::move(pixels));
}

} // namespace kit
