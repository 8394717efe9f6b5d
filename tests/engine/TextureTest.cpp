// Pictures: sizes read from PNG and JPEG headers, the cache by path, and the placeholder of a
// missing or damaged picture (logged and counted once per path).
#include "EngineFixture.h"
#include "engine/base/Log.h"
#include "engine/platform/ResourceRoot.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace kit;
using Bytes = std::vector<std::uint8_t>;

// Writes the high byte first, the byte order both PNG and JPEG use: 640 is 0x0280 and goes out as
// 02 80. The casts drop bits above the low 16, so a larger value would wrap.
void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}

// High half first, so 1136 becomes 00 00 04 70.
void put32(Bytes& b, unsigned v) {
    put16(b, v >> 16);
    put16(b, v & 0xFFFF);
}

// The signature and IHDR chunk of a PNG: enough for the header reader.
Bytes pngHeader(unsigned w, unsigned h) {
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // A chunk's length counts its data alone, not type or CRC: 4 bytes of width, 4 of height and
    // the 5 single bytes below.
    put32(b, 13);
    for (char c : std::string("IHDR"))
        b.push_back(static_cast<std::uint8_t>(c));
    // Width comes before height here; the JPEG frame below has them the other way round.
    put32(b, w);
    put32(b, h);
    // Bit depth 8 and colour type 6 (RGBA), then compression, filter and interlace methods.
    for (std::uint8_t x : {8, 6, 0, 0, 0})
        b.push_back(x);
    put32(b, 0); // CRC, not checked
    return b;
}

// SOI, an APP0 segment of `appBytes`, a DHT segment, then a start-of-frame of the given kind.
Bytes jpegHeader(unsigned w, unsigned h, std::uint8_t sof = 0xC0, unsigned appBytes = 14) {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0};
    // A JPEG segment's length includes its own two bytes, so 14 bytes of data are announced as 16.
    // A reader that skips by this number lands exactly on the next marker.
    put16(b, appBytes + 2);
    b.insert(b.end(), appBytes, 0);
    // The DHT marker C4 lies among the start-of-frame codes C0 to CF without being one. A reader
    // that took it for a frame would find the wrong size here.
    b.insert(b.end(), {0xFF, 0xC4});
    put16(b, 5);
    b.insert(b.end(), {0x00, 0x01, 0x02});
    b.insert(b.end(), {0xFF, sof});
    // The 17 covers the length itself (2), the precision byte (1), both sides (4) and 10 bytes of
    // component data, which the zeros at the end stand in for.
    put16(b, 17);
    b.push_back(8);
    put16(b, h);
    put16(b, w);
    b.insert(b.end(), 12, 0);
    return b;
}

// An empty `expected` means that the reader must refuse the bytes.
struct HeaderCase {
    const char* name;
    Bytes bytes;
    std::optional<Size> expected;
};

// GoogleTest finds this overload by argument type and prints the name in place of a dump of the
// struct's bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class ImageHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeaders, GiveThePixelSize) {
    const HeaderCase& c = GetParam();
    EXPECT_EQ(imageSizeFromHeader(c.bytes), c.expected) << c.name;
}

// Tests are named by index because the case names hold spaces and commas, which GoogleTest does
// not accept in test names. The side limit is tested from both sides: 16384 is read, 16385
// refused.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImageHeaders,
    ::testing::Values(
        HeaderCase{"png", pngHeader(640, 1136), Size(640, 1136)},
        HeaderCase{"png, one pixel", pngHeader(1, 1), Size(1, 1)},
        HeaderCase{"png, zero width", pngHeader(0, 10), std::nullopt},
        HeaderCase{"png, largest side", pngHeader(16384, 2), Size(16384, 2)},
        HeaderCase{"png, a side no texture has", pngHeader(16385, 2), std::nullopt},
        HeaderCase{"png, claiming two billion", pngHeader(0x7fffffff, 0x7fffffff), std::nullopt},
        HeaderCase{"jpeg, a side no texture has", jpegHeader(640, 60000), std::nullopt},
        HeaderCase{"png, truncated",
                   [] {
                       Bytes b = pngHeader(5, 5);
                       // Signature (8), length (4), type (4) and width (4) make 20 bytes, so the
                       // cut falls just before the height.
                       b.resize(20);
                       return b;
                   }(),
                   std::nullopt},
        HeaderCase{"jpeg baseline", jpegHeader(640, 1440), Size(640, 1440)},
        HeaderCase{"jpeg progressive", jpegHeader(300, 200, 0xC2), Size(300, 200)},
        HeaderCase{"jpeg with a large metadata segment", jpegHeader(33, 44, 0xC0, 5000), Size(33, 44)},
        HeaderCase{"not a picture", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, std::nullopt},
        HeaderCase{"empty", Bytes{}, std::nullopt}),
    [](const auto& info) { return std::to_string(info.index); });

class TextureCacheTest : public EngineTest {
protected:
    // folder() is static because it runs before the base class is constructed, when no member may
    // be used yet.
    TextureCacheTest() : EngineTest({640, 1136}, folder()) {}
    static std::string folder() {
        // Made once per process, so the tests run in it share one folder and see each other's
        // files. The process id keeps test programs running in parallel apart.
        static const std::string dir = [] {
            auto d = std::filesystem::temp_directory_path() / ("kit-textures-" + std::to_string(::getpid()));
            std::filesystem::create_directories(d / "gfx");
            return d.string();
        }();
        return dir;
    }
    // The ASSERT needs a void function, and its failure leaves only this helper: the calling test
    // goes on.
    static void write(const std::string& path, const Bytes& b) {
        std::FILE* f = std::fopen((folder() + "/" + path).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
};

TEST_F(TextureCacheTest, APictureIsSizedFromItsFileAndSharedByPath) {
    write("gfx/BG.jpg", jpegHeader(640, 1440));
    write("gfx/Coin.png", pngHeader(48, 50));
    auto bg = Sprite::create("gfx/BG.jpg");
    auto coin = Sprite::create("gfx/Coin.png");
    auto coin2 = Sprite::create("gfx/Coin.png");
    EXPECT_EQ(bg->contentSize(), Size(640, 1440));
    EXPECT_EQ(coin->contentSize(), Size(48, 50));
    EXPECT_EQ(coin->texture(), coin2->texture());
    // Three sprites but two paths, so two entries.
    EXPECT_EQ(engine().textures().size(), 2u);
    EXPECT_EQ(engine().textures().missingCount(), 0u);
    // Released with the last sprite that shows it.
    bg.reset();
    EXPECT_EQ(engine().textures().size(), 1u);
    // Re-initialised from another file, the sprite takes that picture's size.
    coin->setTexture("gfx/BG.jpg");
    EXPECT_EQ(coin->contentSize(), Size(640, 1440));
    EXPECT_EQ(coin->picturePath(), "gfx/BG.jpg");
}

TEST_F(TextureCacheTest, AMissingOrDamagedPictureIsAPlaceholderLoggedAndCountedOnce) {
    std::vector<std::string> lines;
    // The sink holds a reference to `lines`, so it has to be removed before that vector goes out
    // of scope.
    setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    // Starts like a PNG signature, then breaks off, so the file opens but yields no size.
    write("gfx/Broken.png", Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
    auto a = Sprite::create("gfx/Nothing.png");
    a.reset(); // dropped from the cache, asked for again below
    auto b = Sprite::create("gfx/Nothing.png");
    auto c = Sprite::create("gfx/Broken.png");
    setLogSink({});
    EXPECT_EQ(b->contentSize(), Size(64, 64));
    EXPECT_TRUE(b->texture()->isPlaceholder());
    EXPECT_EQ(c->contentSize(), Size(64, 64));
    // Three requests failed, but two of them were for the same path.
    EXPECT_EQ(engine().textures().missingCount(), 2u);
    EXPECT_EQ(engine().textures().missingPaths(),
              (std::vector<std::string>{"gfx/Nothing.png", "gfx/Broken.png"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"[render] missing picture gfx/Nothing.png",
                                               "[render] missing picture gfx/Broken.png"}));
}

} // namespace
