// Decoding picture files into premultiplied RGBA: every layout SDL2_image hands back gives the
// pixels of the picture converted to RGBA and premultiplied, and pictures decoded ahead on worker
// threads are exactly the ones decoded when drawn, each taken once, whatever order they are asked in.
#include "../backends/TempDir.h"
#include "engine/render/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// What the picture's pixels are, converted to RGBA bytes by SDL and premultiplied (rounded).
std::vector<std::uint8_t> expectedPixels(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<std::uint8_t> out;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const unsigned a = row[x * 4 + 3];
            for (int c = 0; c < 3; ++c)
                out.push_back(static_cast<std::uint8_t>((row[x * 4 + c] * a + 127) / 255));
            out.push_back(static_cast<std::uint8_t>(a));
        }
    }
    SDL_FreeSurface(rgba);
    return out;
}

// A 13 x 7 picture (odd sizes: rows with padding) of `format`, every pixel different, saved as PNG
// or, for ".jpg", as JPEG.
std::string writePicture(const TempDir& dir, const std::string& name, Uint32 format) {
    const int w = 13, h = 7;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (SDL_ISPIXELFORMAT_INDEXED(format)) {
        SDL_Color colors[256];
        for (int i = 0; i < 256; ++i)
            colors[i] =
                SDL_Color{static_cast<Uint8>(i), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 7), 255};
        SDL_SetPaletteColors(s->format->palette, colors, 0, 256);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 pixel =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 19), static_cast<Uint8>(y * 37),
                            static_cast<Uint8>(x * y * 3), static_cast<Uint8>((x + y) * 13));
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
            if (s->format->BytesPerPixel == 1)
                *p = static_cast<std::uint8_t>(x * 7 + y);
            else
                SDL_memcpy(p, &pixel, s->format->BytesPerPixel);
        }
    const std::string file = dir.file(name);
    const bool jpeg = name.ends_with(".jpg");
    EXPECT_EQ(jpeg ? IMG_SaveJPG(s, file.c_str(), 90) : IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return file;
}

TEST(PictureDecode, EveryLayoutGivesThePicturesPixelsPremultiplied) {
    TempDir dir;
    const struct {
        const char* name;
        Uint32 format;
    } cases[] = {
        {"rgba.png", SDL_PIXELFORMAT_RGBA32},    // decoded as R, G, B, A bytes
        {"rgb.png", SDL_PIXELFORMAT_RGB24},      // decoded as R, G, B bytes
        {"photo.jpg", SDL_PIXELFORMAT_RGB24},    // the same
        {"palette.png", SDL_PIXELFORMAT_INDEX8}, // converted first
        {"argb.png", SDL_PIXELFORMAT_ARGB8888},  // saved as RGBA
    };
    for (const auto& c : cases) {
        const std::string file = writePicture(dir, c.name, c.format);
        std::string error;
        const kit::RgbaImage image = kit::loadImagePremultiplied(file, error);
        ASSERT_FALSE(image.empty()) << c.name << ": " << error;
        EXPECT_EQ(image.width, 13) << c.name;
        EXPECT_EQ(image.height, 7) << c.name;
        EXPECT_EQ(image.pixels, expectedPixels(file)) << c.name;
    }
}

TEST(PictureDecode, PicturesDecodedAheadAreTheSameAndTakenOnceInAnyOrder) {
    TempDir dir;
    std::vector<std::string> files;
    for (int i = 0; i < 6; ++i)
        files.push_back(writePicture(dir, "p" + std::to_string(i) + (i % 2 ? ".jpg" : ".png"),
                                     i % 2 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32));
    files.push_back(dir.file("missing.png"));
    std::string missingError;
    EXPECT_TRUE(kit::loadImagePremultiplied(files.back(), missingError).empty());

    {
        // One worker and the pictures asked for last to first: the ones it has not begun are decoded
        // by the asker, the one under way is waited for.
        kit::PicturesAhead ahead(files, 1);
        kit::PicturesAhead second({files[0]}, 2); // one set at a time: this one decodes nothing
        for (auto file = files.rbegin(); file != files.rend(); ++file) {
            std::string error;
            const kit::RgbaImage image = kit::loadImagePremultiplied(*file, error);
            if (*file == files.back()) {
                EXPECT_TRUE(image.empty());
                EXPECT_EQ(error, missingError);
                continue;
            }
            ASSERT_FALSE(image.empty()) << *file << ": " << error;
            EXPECT_EQ(image.pixels, expectedPixels(*file)) << *file;
        }
        EXPECT_EQ(ahead.taken(), files.size());
        EXPECT_EQ(second.taken(), 0u);
        // Taken once: asked again, the file is decoded anew.
        std::string error;
        EXPECT_EQ(kit::loadImagePremultiplied(files[0], error).pixels, expectedPixels(files[0]));
        EXPECT_EQ(ahead.taken(), files.size());
    }
    {
        // Four workers on pictures nobody asks for: the set goes while they work, and waits for them.
        kit::PicturesAhead ahead(files, 4);
    }
}

} // namespace
