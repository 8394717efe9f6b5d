/*
 * Turns atlas text into pages and named regions, one line at a time, with a parser that carries
 * its state between lines. A line without a colon names a page or, inside a page, a region; a line
 * with one sets a property of the region that is open, or else of the page. A region is checked
 * against its page only when the next name or blank line closes it, so its properties may come in
 * any order. The first error ends the parse and leaves the atlas empty.
 */
#include "engine/skeleton/Atlas.h"

#include "engine/base/Log.h"

#include <charconv>
#include <string>

namespace kit {

namespace {

std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Reads "a" or "a, b" as integers; false unless exactly `count` numbers are there.
bool readInts(std::string_view value, int* out, int count) {
    // std::from_chars skips no leading spaces, hence the trims. With count 2, "12, 34" yields 12,
    // steps over the comma, yields 34 and ends empty; "12" fails for want of a comma, and "1, 2,
    // 3" fails on the ", 3" left over.
    for (int i = 0; i < count; ++i) {
        value = trim(value);
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out[i]);
        if (ec != std::errc()) return false;
        value.remove_prefix(static_cast<size_t>(end - value.data()));
        value = trim(value);
        if (i + 1 < count) {
            if (value.empty() || value.front() != ',') return false;
            value.remove_prefix(1);
        }
    }
    return value.empty();
}

// regionOpen is true only while inPage is, and the open region and page are the last elements of
// their vectors.
struct Parser {
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;
    bool inPage = false;
    bool regionOpen = false;
    int lineNo = 0;
    std::string error;

    bool fail(std::string message) {
        // Problems found on closing a region carry the number of the line that closed it, not of
        // the region's own lines.
        error = "line " + std::to_string(lineNo) + ": " + std::move(message);
        return false;
    }

    bool pageProperty(std::string_view key, std::string_view value) {
        AtlasPage& p = pages.back();
        if (key == "size") {
            int wh[2];
            if (!readInts(value, wh, 2) || wh[0] <= 0 || wh[1] <= 0) return fail("bad page size");
            p.width = wh[0];
            p.height = wh[1];
        } else if (key == "format") {
            p.format = value;
        } else if (key == "filter") {
            p.filter = value;
        } else if (key == "repeat") {
            p.repeat = value;
        }
        // A key not handled above is skipped without an error.
        return true;
    }

    bool regionProperty(std::string_view key, std::string_view value) {
        AtlasRegion& r = regions.back();
        int v[2];
        if (key == "rotate") {
            // Our packer never turns pictures; a turned region would be drawn sideways.
            if (value != "false") return fail("rotated region '" + r.name + "' is not supported");
        } else if (key == "xy") {
            if (!readInts(value, v, 2) || v[0] < 0 || v[1] < 0) return fail("bad xy");
            r.x = v[0];
            r.y = v[1];
        } else if (key == "size") {
            if (!readInts(value, v, 2) || v[0] < 0 || v[1] < 0) return fail("bad size");
            r.width = v[0];
            r.height = v[1];
        } else if (key == "orig") {
            if (!readInts(value, v, 2) || v[0] < 0 || v[1] < 0) return fail("bad orig");
            r.origWidth = v[0];
            r.origHeight = v[1];
        } else if (key == "offset") {
            if (!readInts(value, v, 2) || v[0] < 0 || v[1] < 0) return fail("bad offset");
            r.offsetX = v[0];
            r.offsetY = v[1];
        } else if (key == "index") {
            if (!readInts(value, v, 1)) return fail("bad index");
            r.index = v[0];
        }
        return true;
    }

    bool finishRegion() {
        if (!regionOpen) return true;
        regionOpen = false;
        AtlasRegion& r = regions.back();
        // Without `orig` the region counts as untrimmed. Its original is then exactly the packed
        // size, so an offset above 0 fails the last check below.
        if (r.origWidth == 0 && r.origHeight == 0) {
            r.origWidth = r.width;
            r.origHeight = r.height;
        }
        const AtlasPage& p = pages[static_cast<size_t>(r.page)];
        // Touching the edge is allowed: x 48 with width 16 fits a page 64 wide, x 49 does not.
        if (r.x + r.width > p.width || r.y + r.height > p.height)
            return fail("region '" + r.name + "' lies outside its page");
        if (r.offsetX + r.width > r.origWidth || r.offsetY + r.height > r.origHeight)
            return fail("region '" + r.name + "' is larger than its original picture");
        return true;
    }

    bool line(std::string_view raw) {
        ++lineNo;
        std::string_view s = trim(raw);
        if (s.empty()) {
            if (!finishRegion()) return false;
            // Width 0 can only mean that no size was read, since pageProperty refuses sizes of 0
            // or less.
            if (inPage && pages.back().width == 0) return fail("page without size");
            inPage = false;
            return true;
        }
        // The first colon decides, so a value may contain more of them but a page or region name
        // can't contain one.
        size_t colon = s.find(':');
        if (colon == std::string_view::npos) {
            if (!finishRegion()) return false;
            if (!inPage) {
                if (!pages.empty() && pages.back().width == 0) return fail("page without size");
                pages.push_back({});
                pages.back().name = s;
                inPage = true;
            } else {
                // Once the region is open, `size` sets the region's size, so the page needs its
                // own before its first region.
                if (pages.back().width == 0) return fail("page without size");
                regions.push_back({});
                regions.back().name = s;
                regions.back().page = static_cast<int>(pages.size()) - 1;
                regionOpen = true;
            }
            return true;
        }
        if (!inPage) return fail("property outside a page");
        std::string_view key = trim(s.substr(0, colon));
        std::string_view value = trim(s.substr(colon + 1));
        return regionOpen ? regionProperty(key, value) : pageProperty(key, value);
    }
};

} // namespace

Atlas Atlas::parse(std::string_view text, std::string_view source, std::string* error) {
    Parser p;
    bool ok = true;
    while (ok && !text.empty()) {
        size_t nl = text.find('\n');
        ok = p.line(text.substr(0, nl));
        // A last line without a newline is taken whole, and the text is then used up.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    }
    if (ok) ok = p.line(""); // closes the last region and page
    if (ok && p.pages.empty()) {
        ok = false;
        p.error = "no page";
    }
    Atlas atlas;
    if (!ok) {
        if (error)
            *error = p.error;
        else
            logLine("skeleton", "malformed atlas " + std::string(source) + ": " + p.error);
        return atlas;
    }
    // Only a complete parse gets here, so callers never see the pages read before an error.
    atlas.pages_ = std::move(p.pages);
    atlas.regions_ = std::move(p.regions);
    return atlas;
}

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    // Of regions with the same name, the first in the text wins. The pointer leads into regions_
    // and is good only while this atlas keeps them.
    for (const AtlasRegion& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

} // namespace kit
