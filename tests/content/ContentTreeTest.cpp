// Every path the game loads is in the generated tree and opens the way the game will open it.
#include "content/ContentPaths.h"
#include "content/SoundFile.h"
#include "fonts/PackageFile.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Decodes a picture; its pixel size, or 0 x 0 with the reason.
std::string pictureProblem(const std::string& file) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return std::string("does not decode: ") + IMG_GetError();
    bool empty = s->w <= 0 || s->h <= 0;
    SDL_FreeSurface(s);
    return empty ? "has no pixels" : "";
}

// The page pictures an atlas names: in the plain-text atlas format a page starts with its file
// name, on the first line or after a blank line.
std::vector<std::string> atlasPages(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> pages;
    bool pageStart = true;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) {
            pageStart = true;
            continue;
        }
        if (pageStart) pages.push_back(line);
        pageStart = false;
    }
    return pages;
}

} // namespace

TEST(ContentTree, ListsEveryKindOfFile) {
    // A guard for the tests below, which would pass vacuously over an empty list.
    EXPECT_GT(contentPaths("gfx/", ".png").size(), 100u);
    EXPECT_EQ(contentPaths("sfx/", ".ogg").size(), 54u);
    EXPECT_EQ(contentPaths("spine/", ".json").size(), 6u);
    EXPECT_EQ(contentPaths("fonts/", ".ttf").size(), 2u);
}

TEST(ContentTree, EveryPathExists) {
    for (const std::string& p : contentPaths()) {
        std::error_code ec;
        EXPECT_TRUE(fs::is_regular_file(assetFile(p), ec) && fs::file_size(assetFile(p), ec) > 0)
            << p << " is missing or empty";
    }
}

TEST(ContentTree, PicturesDecode) {
    for (const char* ext : {".png", ".jpg"})
        for (const std::string& p : contentPaths("", ext)) {
            std::string problem = pictureProblem(assetFile(p));
            EXPECT_EQ(problem, "") << p;
        }
}

TEST(ContentTree, SoundsDecodeWithSamples) {
    for (const std::string& p : contentPaths("sfx/", ".ogg")) {
        DecodedSound s = decodeOgg(assetFile(p));
        EXPECT_EQ(s.error, "") << p;
        EXPECT_GT(s.frames(), 0u) << p;
    }
}

TEST(ContentTree, SkeletonsNameTheGamesAnimations) {
    for (const std::string& p : contentPaths("spine/", ".json")) {
        std::ifstream in(assetFile(p));
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << p << " is not JSON";
        ASSERT_TRUE(doc.contains("animations") && doc["animations"].is_object()) << p << " has no animations";
        std::string name = stem(p);
        std::vector<std::string> wanted = {name + "Idle", name + "Makan", name + "Senang", name + "Marah"};
        if (name == "Onpong") wanted.push_back("OnpongKlik"); // the menu's mascot reacts to a tap
        for (const std::string& a : wanted)
            EXPECT_TRUE(doc["animations"].contains(a)) << p << " lacks " << a;
    }
}

TEST(ContentTree, AtlasPagesExistAndDecode) {
    for (const std::string& p : contentPaths("spine/", ".atlas")) {
        std::vector<std::string> pages = atlasPages(assetFile(p));
        EXPECT_FALSE(pages.empty()) << p << " names no page";
        for (const std::string& page : pages) {
            std::string problem = pictureProblem((fs::path(assetFile(p)).parent_path() / page).string());
            EXPECT_EQ(problem, "") << p << " page " << page;
        }
    }
}

TEST(ContentTree, FontsLoadAndHaveTheGamesCharacters) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    // Every character of the texts the game sets in its fonts: counters, prices and the panels'
    // messages.
    const std::string texts = "0123456789 Are you sure to buy this item? Sorry, your coins aren't enough !";
    for (const std::string& p : contentPaths("fonts/", ".ttf")) {
        TTF_Font* font = TTF_OpenFont(assetFile(p).c_str(), 30);
        ASSERT_NE(font, nullptr) << p << ": " << TTF_GetError();
        for (char c : texts)
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) << p << " lacks '" << c << "'";
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(font, "9999", &w, &h), 0);
        EXPECT_GT(w, 0) << p;
        TTF_CloseFont(font);
        EXPECT_TRUE(fs::exists(assetFile("fonts/LICENSE-" + stem(p) + ".txt")))
            << p << " has no licence beside it";
    }
    TTF_Quit();
}

TEST(ContentTree, MissingFontPackageIsNamed) {
    std::string error;
    EXPECT_FALSE(content::readPackageFile("/nonexistent/Missing.ttf", "fonts-missing", error));
    EXPECT_NE(error.find("/nonexistent/Missing.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-missing"), std::string::npos) << error;
}
