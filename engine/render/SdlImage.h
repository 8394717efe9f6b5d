// Picture files through SDL2_image.
// Implements: decoding PNG and JPEG files into premultiplied RGBA rows, on worker threads ahead of
// their use when asked (PicturesAhead), writing RGBA rows as a PNG, and saving a renderer's last
// frame as a screenshot. Does not: cache anything beyond the pictures decoded ahead until they are
// taken, or read other formats than SDL2_image was built with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// Decodes a picture file. On failure returns an empty image and puts the reason in `error`. A file
// that a live PicturesAhead was given is taken from it (once), waiting for its decoding if need be.
RgbaImage loadImagePremultiplied(const std::string& filePath, std::string& error);

// Pictures decoded on worker threads while the caller does something else: at start-up the first
// screen's pictures decode while the main thread loads the GL driver, and its first frame then only
// uploads them. loadImagePremultiplied takes each one from here; a picture asked for before a worker
// reached it is decoded by the caller itself. One set lives at a time (a second one decodes nothing);
// whatever was not taken is freed with it. The workers never touch GL or the engine.
class PicturesAhead {
public:
    // Starts decoding the files (full paths) on at most `workers` threads (at least one).
    PicturesAhead(std::vector<std::string> filePaths, int workers);
    // Waits for the decoding under way; pictures not begun are not decoded.
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // The pictures of resource paths as a texture cache at `pixelsPerPoint` would read them
    // (double-size copies where it would show them), decoded ahead: one worker per picture, up to
    // one fewer than the usable cores (the caller keeps one) and at most four.
    static std::unique_ptr<PicturesAhead> forResources(const std::string& resourceRoot, float pixelsPerPoint,
                                                       const std::vector<std::string>& resourcePaths);

    // How many pictures loadImagePremultiplied has taken from this set so far.
    std::size_t taken() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

// Writes RGBA rows (top row first, not premultiplied) as a PNG file, creating missing parent
// folders. False (with one log line) when the file cannot be written.
bool savePng(const std::string& filePath, int width, int height, const std::vector<std::uint8_t>& rgba);

// Saves the renderer's last frame as an opaque PNG (a screenshot). False, with one log line, when the
// renderer draws nothing (headless runs: use --offscreen) or the file cannot be written.
bool saveFrameAsPng(Renderer& renderer, const std::string& filePath);

} // namespace kit
