// The plain-text texture atlas that goes with a skeleton: page pictures and named regions in them.
// The format we read (and our content writes) is documented in docs/content.md (skeletons).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct AtlasPage {
    std::string name; // picture file name, relative to the atlas file's folder
    int width = 0, height = 0;
    std::string format; // as written ("RGBA8888"); informational
    std::string filter; // "Linear,Linear" or "Nearest,Nearest"; informational
    std::string repeat; // "none"; informational
};

struct AtlasRegion {
    std::string name;
    int page = 0;                      // index into Atlas::pages()
    int x = 0, y = 0;                  // top-left of the packed pixels in the page, y down
    int width = 0, height = 0;         // packed pixels
    int origWidth = 0, origHeight = 0; // picture before transparent margins were trimmed
    int offsetX = 0, offsetY = 0;      // packed pixels' lower-left corner within the original picture
    int index = -1;
};

class Atlas {
public:
    // Reads an atlas text; `source` names it in log lines. Bad input gives an empty atlas (no pages,
    // no regions) and logs one line, or, when `error` is given, puts the reason there instead.
    static Atlas parse(std::string_view text, std::string_view source, std::string* error = nullptr);

    // Region by name; nullptr when absent.
    const AtlasRegion* findRegion(std::string_view name) const;
    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    bool empty() const { return pages_.empty(); }

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

} // namespace kit
