#include "engine/render/SdlImage.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <system_error>

namespace kit {

RgbaImage loadImagePremultiplied(const std::string& filePath, std::string& error) {
    RgbaImage image;
    SDL_Surface* decoded = IMG_Load(filePath.c_str());
    if (!decoded) {
        error = IMG_GetError();
        return image;
    }
    // ABGR8888 is R, G, B, A in memory order on little- and big-endian machines alike. A picture
    // with an alpha channel usually decodes to it already; converting would only copy it.
    SDL_Surface* rgba = decoded;
    if (decoded->format->format != SDL_PIXELFORMAT_ABGR8888) {
        rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(decoded);
    }
    if (!rgba) {
        error = SDL_GetError();
        return image;
    }
    if (rgba->w <= 0 || rgba->h <= 0) {
        SDL_FreeSurface(rgba);
        error = "empty picture";
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < image.height; ++y) {
        const auto* src =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::uint8_t* dst = image.pixels.data() + static_cast<std::size_t>(y) * image.width * 4;
        for (int x = 0; x < image.width; ++x, src += 4, dst += 4) {
            const unsigned a = src[3];
            // Rounded (c * a / 255) keeps opaque pixels exact and fully clear ones black.
            dst[0] = static_cast<std::uint8_t>((src[0] * a + 127) / 255);
            dst[1] = static_cast<std::uint8_t>((src[1] * a + 127) / 255);
            dst[2] = static_cast<std::uint8_t>((src[2] * a + 127) / 255);
            dst[3] = static_cast<std::uint8_t>(a);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool savePng(const std::string& filePath, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        logLine("render", "nothing to save as " + filePath);
        return false;
    }
    std::filesystem::path parent = std::filesystem::path(filePath).parent_path();
    if (!parent.empty()) {
        std::error_code ignored; // a failure shows up as IMG_SavePNG's error below
        std::filesystem::create_directories(parent, ignored);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        logLine("render", "cannot save " + filePath + ": " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, filePath.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) logLine("render", "cannot save " + filePath + ": " + IMG_GetError());
    return ok;
}

bool saveFrameAsPng(Renderer& renderer, const std::string& filePath) {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba = renderer.readPixels(width, height);
    if (rgba.empty()) {
        logLine("render",
                "no frame to save as " + filePath + ": screenshots need a drawing renderer (--offscreen)");
        return false;
    }
    // The frame's alpha is whatever blending left; a screenshot is what the player saw.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return savePng(filePath, width, height, rgba);
}

} // namespace kit
