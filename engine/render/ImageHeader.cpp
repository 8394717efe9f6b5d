#include "engine/render/ImageHeader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace kit {

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::uint32_t be16(const std::uint8_t* p) { return (std::uint32_t(p[0]) << 8) | p[1]; }

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::optional<Size> pngSize(std::span<const std::uint8_t> b) {
    // Signature, then the first chunk, which must be IHDR: length, "IHDR", width, height.
    if (b.size() < 24) return std::nullopt;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    const std::uint32_t w = be32(&b[16]), h = be32(&b[20]);
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

bool isStartOfFrame(std::uint8_t marker) {
    // SOF0-SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<Size> jpegSize(std::span<const std::uint8_t> b) {
    std::size_t i = 2; // past SOI
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        const std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        // Markers without a length: RSTn, SOI, TEM.
        if ((marker >= 0xD0 && marker <= 0xD8) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt; // end of image, or scan data before a frame
        const std::uint32_t length = be16(&b[i + 2]);
        if (length < 2) return std::nullopt;
        if (isStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (i + 9 > b.size() || length < 7) return std::nullopt;
            const std::uint32_t h = be16(&b[i + 5]), w = be16(&b[i + 7]);
            if (w == 0 || h == 0) return std::nullopt;
            return Size{static_cast<float>(w), static_cast<float>(h)};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<Size> imageSizeFromHeader(std::span<const std::uint8_t> bytes) {
    std::optional<Size> size;
    if (bytes.size() >= kPngSignature.size() &&
        std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        size = pngSize(bytes);
    else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        size = jpegSize(bytes);
    // A header claiming more is damage: no GLES 2 device takes such a texture, and laid out at its
    // claimed size the picture would cover the screen and every hit test. It reads as unreadable
    // instead, so it gets the small placeholder and is counted missing.
    if (size && (size->width > kMaxPictureSide || size->height > kMaxPictureSide)) return std::nullopt;
    return size;
}

std::optional<Size> imageSizeFromFile(const std::string& fullPath) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(fullPath.c_str(), "rb"), std::fclose);
    if (!f) return std::nullopt;
    // A PNG's size is in its first 24 bytes; a JPEG's frame header follows its metadata segments,
    // which are rarely longer than this (an embedded thumbnail can be). Read more when needed.
    std::vector<std::uint8_t> bytes;
    std::size_t want = 4096;
    for (;;) {
        const std::size_t have = bytes.size();
        bytes.resize(want);
        const std::size_t got = std::fread(bytes.data() + have, 1, want - have, f.get());
        bytes.resize(have + got);
        if (auto size = imageSizeFromHeader(bytes)) return size;
        if (got < want - have || want >= (std::size_t(1) << 22)) return std::nullopt;
        want *= 4;
    }
}

} // namespace kit
