// Textures by resource path. A texture stays cached while something holds it and is dropped with
// its last holder. A missing or unreadable picture gets a 64 x 64 placeholder; each such path is
// logged once ("[render] missing picture gfx/X.png") and counted, so automation can assert none.
// A picture whose header reads but whose pixels a backend cannot decode keeps its real size (the
// cache cannot know), is drawn by the backend as its checker, and is counted apart once per path
// when the backend reports it: automation checks both lists.
// On a sharp screen (setPixelsPerPoint at kDoubleSizeFrom or more) a picture's pixels come from its
// double-size copy when there is one of exactly twice its size (engine/render/DoubleSizePicture.h);
// its size in points, and so every position and box, stays the picture's own. Each picture falls
// back to its own file alone when its copy is missing or of another size.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kit {

class Renderer;
class ResourceRoot;

class TextureCache {
public:
    static constexpr float kPlaceholderSize = 64;

    explicit TextureCache(const ResourceRoot& root);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // From this many screen pixels per design point up, double-size copies are shown.
    static constexpr float kDoubleSizeFrom = 1.5f;

    // The texture of a picture path (a placeholder when missing).
    RefPtr<Texture> get(std::string_view path);

    // Where a picture's pixels come from: the file (resource-relative) and the picture's size in
    // design points; no size when the picture itself is missing or unreadable.
    struct PictureFile {
        std::string file;
        std::optional<Size> size;
    };
    // The file a picture is read from at the current pixels per point.
    PictureFile choosePictureFile(std::string_view path) const;

    // How many screen pixels show one design point (1 until told). Crossing kDoubleSizeFrom
    // switches the cached pictures to or from their double-size copies: the running renderer
    // forgets their uploads and draws them from the new files; sizes in points do not change.
    void setPixelsPerPoint(float pixelsPerPoint);
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    bool showsDoubleSize() const { return pixelsPerPoint_ >= kDoubleSizeFrom; }
    // Number of textures cached now (held by someone).
    std::size_t size() const { return byPath_.size(); }
    // Distinct picture paths that were missing or unreadable, in order of first miss (each stands
    // as a placeholder texture).
    const std::vector<std::string>& missingPaths() const { return missing_; }
    std::size_t missingCount() const { return missing_.size(); }
    // Distinct picture paths a backend reported it could not decode, in order of first report.
    const std::vector<std::string>& undecodablePaths() const { return undecodable_; }
    std::size_t undecodableCount() const { return undecodable_.size(); }
    // Called by a backend when a picture's pixels do not decode: counts the path once. The backend
    // logs its own reason, so this logs nothing.
    void reportUndecodable(std::string_view path);

    // Tells a renderer to drop what it uploaded for the cached textures (it is going away, or they
    // are not shown for a while), and clears their upload handles so that the next draw of each
    // uploads it afresh.
    void forgetUploads(Renderer& renderer);

    // Called by ~Texture.
    void forget(const Texture& texture);

private:
    // Adds a path to a list of bad pictures; false when it was there already.
    static bool countOnce(std::vector<std::string>& list, const std::string& path);

    const ResourceRoot& root_;
    float pixelsPerPoint_ = 1;
    std::unordered_map<std::string, Texture*> byPath_;
    std::vector<std::string> missing_;
    std::vector<std::string> undecodable_;
};

} // namespace kit
