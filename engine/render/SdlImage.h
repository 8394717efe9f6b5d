// Picture files through SDL2_image.
// Implements: decoding PNG and JPEG files into premultiplied RGBA rows, writing RGBA rows as a PNG,
// and saving a renderer's last frame as a screenshot. Does not: cache anything, resolve resource
// paths (callers pass real file paths), or read other formats than SDL2_image was built with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

class Renderer;

// Decoded pixels: RGBA, premultiplied by alpha, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool empty() const { return pixels.empty(); }
};

// Decodes a picture file. On failure returns an empty image and puts the reason in `error`.
RgbaImage loadImagePremultiplied(const std::string& filePath, std::string& error);

// Writes RGBA rows (top row first, not premultiplied) as a PNG file, creating missing parent
// folders. False (with one log line) when the file cannot be written.
bool savePng(const std::string& filePath, int width, int height, const std::vector<std::uint8_t>& rgba);

// Saves the renderer's last frame as an opaque PNG (a screenshot). False, with one log line, when the
// renderer draws nothing (headless runs: use --offscreen) or the file cannot be written.
bool saveFrameAsPng(Renderer& renderer, const std::string& filePath);

} // namespace kit
