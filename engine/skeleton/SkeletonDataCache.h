// Skeleton data by resource paths, kept for the run: the first request for a (skeleton, atlas) pair
// reads and parses the files, later ones share the same read-only data. A missing or malformed
// pair is kept too, as the empty skeleton it gave, so it is read and logged only once.
#pragma once

#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonData.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace kit {

class ResourceRoot;

class SkeletonDataCache {
public:
    explicit SkeletonDataCache(const ResourceRoot& root);
    SkeletonDataCache(const SkeletonDataCache&) = delete;
    SkeletonDataCache& operator=(const SkeletonDataCache&) = delete;

    // The data of a skeleton file and its atlas ("spine/Onpong.json", "spine/Onpong.atlas"),
    // loaded on first request; never null (empty when the files are missing or malformed).
    RefPtr<SkeletonData> get(std::string_view jsonPath, std::string_view atlasPath);
    // Number of (skeleton, atlas) pairs kept.
    std::size_t size() const { return byPaths_.size(); }

private:
    const ResourceRoot& root_;
    std::map<std::pair<std::string, std::string>, RefPtr<SkeletonData>, std::less<>> byPaths_;
};

} // namespace kit
