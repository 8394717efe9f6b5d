#include "engine/render/SdlImage.h"

#include "engine/base/Log.h"
#include "engine/platform/ResourceRoot.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#if defined(__linux__)
#include <sched.h>
#endif

namespace kit {

namespace {

RgbaImage decodePicture(const std::string& filePath, std::string& error) {
    RgbaImage image;
    SDL_Surface* decoded = IMG_Load(filePath.c_str());
    if (!decoded) {
        error = IMG_GetError();
        return image;
    }
    // PNG and JPEG pictures come as R, G, B, A or R, G, B bytes and are read as they are; any other
    // layout (a palette, grey) is converted to R, G, B, A bytes first.
    SDL_Surface* source = decoded;
    const Uint32 format = decoded->format->format;
    if (format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_RGB24) {
        source = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
        if (!source) {
            error = SDL_GetError();
            return image;
        }
    }
    if (source->w <= 0 || source->h <= 0) {
        SDL_FreeSurface(source);
        error = "empty picture";
        return image;
    }
    image.width = source->w;
    image.height = source->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const bool opaque = source->format->format == SDL_PIXELFORMAT_RGB24;
    SDL_LockSurface(source);
    for (int y = 0; y < image.height; ++y) {
        const auto* src =
            static_cast<const std::uint8_t*>(source->pixels) + static_cast<std::ptrdiff_t>(y) * source->pitch;
        std::uint8_t* dst = image.pixels.data() + static_cast<std::size_t>(y) * image.width * 4;
        if (opaque) {
            for (int x = 0; x < image.width; ++x, src += 3, dst += 4)
                dst[0] = src[0], dst[1] = src[1], dst[2] = src[2], dst[3] = 255;
            continue;
        }
        for (int x = 0; x < image.width; ++x, src += 4, dst += 4) {
            const unsigned a = src[3];
            // Rounded (c * a / 255) keeps opaque pixels exact and fully clear ones black.
            dst[0] = static_cast<std::uint8_t>((src[0] * a + 127) / 255);
            dst[1] = static_cast<std::uint8_t>((src[1] * a + 127) / 255);
            dst[2] = static_cast<std::uint8_t>((src[2] * a + 127) / 255);
            dst[3] = static_cast<std::uint8_t>(a);
        }
    }
    SDL_UnlockSurface(source);
    SDL_FreeSurface(source);
    return image;
}

// Cores this process may run on (its CPU affinity where there is one).
int usableCores() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

struct PicturesAhead::Shared {
    enum class State { Waiting, Decoding, Done };
    struct Picture {
        std::string file;
        State state = State::Waiting;
        bool taken = false;
        RgbaImage image;
        std::string error;
    };

    std::mutex mutex;
    std::condition_variable done;
    std::vector<Picture> pictures;
    std::vector<std::thread> workers;
    bool stopping = false;
    std::size_t taken = 0;

    // Worker: decodes waiting pictures in order until none is left or the set goes.
    void work() {
        std::unique_lock lock(mutex);
        for (Picture& p : pictures) {
            if (stopping) return;
            if (p.state != State::Waiting) continue;
            p.state = State::Decoding;
            lock.unlock();
            std::string error;
            RgbaImage image = decodePicture(p.file, error);
            lock.lock();
            p.image = std::move(image);
            p.error = std::move(error);
            p.state = State::Done;
            done.notify_all();
        }
    }

    // The picture of `file` if this set has it and nobody took it yet: waited for, or decoded here
    // when no worker has begun it.
    std::optional<RgbaImage> take(const std::string& file, std::string& error) {
        std::unique_lock lock(mutex);
        auto it = std::find_if(pictures.begin(), pictures.end(),
                               [&](const Picture& p) { return !p.taken && p.file == file; });
        if (it == pictures.end()) return std::nullopt;
        Picture& p = *it;
        p.taken = true;
        ++taken;
        if (p.state == State::Waiting) {
            p.state = State::Decoding; // no worker starts it now
            lock.unlock();
            return decodePicture(file, error);
        }
        done.wait(lock, [&] { return p.state == State::Done; });
        error = std::move(p.error);
        return std::move(p.image);
    }
};

namespace {

// The set loadImagePremultiplied takes from, while one lives.
std::mutex aheadMutex;
std::shared_ptr<PicturesAhead::Shared> ahead;

} // namespace

PicturesAhead::PicturesAhead(std::vector<std::string> filePaths, int workers)
    : shared_(std::make_shared<Shared>()) {
    {
        std::lock_guard lock(aheadMutex);
        if (ahead) {
            logLine("render", "pictures are already being decoded ahead; these are decoded when drawn");
            return;
        }
        ahead = shared_;
    }
    for (std::string& file : filePaths)
        shared_->pictures.push_back(Shared::Picture{std::move(file), Shared::State::Waiting, false, {}, {}});
    if (shared_->pictures.empty()) return;
    // The decoders are set up here, once, rather than by the first picture on each worker at once.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const int count = std::clamp(workers, 1, static_cast<int>(shared_->pictures.size()));
    for (int i = 0; i < count; ++i)
        shared_->workers.emplace_back([s = shared_.get()] { s->work(); });
}

PicturesAhead::~PicturesAhead() {
    {
        std::lock_guard lock(aheadMutex);
        if (ahead == shared_) ahead.reset();
    }
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    for (std::thread& worker : shared_->workers)
        worker.join();
}

std::unique_ptr<PicturesAhead> PicturesAhead::forResources(const std::string& resourceRoot,
                                                           float pixelsPerPoint,
                                                           const std::vector<std::string>& resourcePaths) {
    const ResourceRoot root(resourceRoot);
    TextureCache cache(root); // only to choose each picture's file as the engine's cache will
    cache.setPixelsPerPoint(pixelsPerPoint);
    std::vector<std::string> files;
    for (const std::string& path : resourcePaths)
        files.push_back(root.fullPath(cache.choosePictureFile(path).file));
    const int workers = std::min(4, std::max(1, usableCores() - 1));
    return std::make_unique<PicturesAhead>(std::move(files), workers);
}

std::size_t PicturesAhead::taken() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->taken;
}

RgbaImage loadImagePremultiplied(const std::string& filePath, std::string& error) {
    std::shared_ptr<PicturesAhead::Shared> set;
    {
        std::lock_guard lock(aheadMutex);
        set = ahead;
    }
    if (set)
        if (std::optional<RgbaImage> image = set->take(filePath, error)) return std::move(*image);
    return decodePicture(filePath, error);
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
