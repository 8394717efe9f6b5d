/*
 * Loads skeleton data on the first request for a pair of paths and shares it afterwards.
 */
#include "engine/skeleton/SkeletonDataCache.h"

#include "engine/platform/ResourceRoot.h"

namespace kit {

// Only a reference is kept, so `root` must outlive the cache.
SkeletonDataCache::SkeletonDataCache(const ResourceRoot& root) : root_(root) {}

RefPtr<SkeletonData> SkeletonDataCache::get(std::string_view jsonPath, std::string_view atlasPath) {
    // Keyed by the paths as given, so two spellings of one file load twice.
    std::pair<std::string, std::string> key{jsonPath, atlasPath};
    if (auto it = byPaths_.find(key); it != byPaths_.end()) return it->second;
    auto data = SkeletonData::load(root_.fullPath(jsonPath), root_.fullPath(atlasPath));
    if (!data) data = SkeletonData::makeEmpty();
    byPaths_.emplace(std::move(key), data);
    return data;
}

} // namespace kit
