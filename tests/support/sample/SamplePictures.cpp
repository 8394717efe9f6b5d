/*
 * Encodes each picture of a fixed table as a PNG in memory, without an image or compression
 * library, and writes it under the given folder. png() lays out the rows of pixels, wraps them in
 * a zlib stream and hands the parts to chunk(), which adds length and checksum.
 * writeSamplePictures() goes on after a failed picture, so one call tries the whole table.
 */
#include "sample/SamplePictures.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace sample {

namespace {

struct Picture {
    const char* path;
    int width, height;
    std::array<std::uint8_t, 4> rgba;
};

// Sizes are the sample's layout: buttons comfortable to hit, the basket wider than the apple.
constexpr Picture kPictures[] = {
    {"gfx/sample/Play.png", 200, 80, {80, 200, 90, 255}},
    {"gfx/sample/PlayPressed.png", 200, 80, {50, 150, 60, 255}},
    {"gfx/sample/Gear.png", 80, 80, {120, 120, 140, 255}},
    {"gfx/sample/Gift.png", 100, 100, {230, 80, 160, 255}},
    {"gfx/sample/Close.png", 160, 70, {220, 70, 60, 255}},
    {"gfx/sample/Apple.png", 80, 80, {230, 40, 40, 255}},
    {"gfx/sample/Basket.png", 220, 120, {170, 110, 50, 255}},
};

// Highest byte first, the order PNG uses for its integers and zlib for its checksum: 200 becomes
// 00 00 00 C8.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
    // Built once, at the first call; it lets the loop below take a byte at a time instead of a
    // bit.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    // The length counts the data alone, while the checksum also covers the four type bytes; the
    // empty IEND has length 0 and a checksum over its type.
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// An RGBA PNG of one colour; the image data is zlib with stored (uncompressed) blocks.
std::vector<std::uint8_t> png(const Picture& p) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < p.height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < p.width; ++x)
            raw.insert(raw.end(), p.rgba.begin(), p.rgba.end());
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    // A stored block holds at most 65535 bytes. The basket's 120 rows of 1 + 220 * 4 bytes make
    // 105720, so it takes two blocks, of 65535 and 40185; the play button's 64080 fit in one.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length, then its complement, both low byte first, unlike the fields written by
        // put32().
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (last) break;
    }
    // Adler-32 of the uncompressed bytes, filter bytes included. Both sums stay below 65521, so
    // each fits its 16-bit half.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(p.width));
    put32(header, static_cast<std::uint32_t>(p.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

} // namespace

// Several script runs share one folder and may write it at the same moment; each picture is
// written to a file of its own and renamed into place, so a reader never sees a half-written one.
bool writeSamplePictures(const std::string& folder) {
    bool ok = true;
    for (const Picture& p : kPictures) {
        const std::filesystem::path file = std::filesystem::path(folder) / p.path;
        std::error_code ec;
        // The error is not tested here: without the directory the stream cannot open and the
        // rename fails, which turns ok false.
        std::filesystem::create_directories(file.parent_path(), ec);
        const std::vector<std::uint8_t> bytes = png(p);
        std::filesystem::path partial = file;
        partial += ".part-" + std::to_string(::getpid());
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            ok = ok && static_cast<bool>(out);
        }
        // The inner block has closed the stream by now, so nothing is left in its buffer when the
        // file gets its final name.
        std::filesystem::rename(partial, file, ec);
        if (ec) {
            std::filesystem::remove(partial, ec);
            ok = false;
        }
    }
    return ok;
}

} // namespace sample
