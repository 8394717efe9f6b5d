// Finding the content without flags: the build's tree first, then an installed copy beside the
// program; a folder named with --assets is the only one tried.
#include "AssetLocator.h"

#include "backends/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using desktop::locateAssets;

void makeContent(const std::string& folder) {
    for (const desktop::ContentMarker& marker : desktop::kContentMarkers) {
        fs::create_directories(fs::path(folder) / marker.folder);
        std::ofstream(fs::path(folder) / marker.folder / ("x" + marker.extensions.front())) << "x";
    }
}

class AssetLocator : public ::testing::Test {
protected:
    AssetLocator() {
        fs::create_directories(root.file("prefix/bin"));
        executable = root.file("prefix/bin/tumbrelo");
        installed = root.file("prefix/share/tumbrelo/assets");
        build = root.file("build/assets");
    }
    TempDir root;
    std::string executable, installed, build;
};

TEST_F(AssetLocator, TheBuildTreeComesFirst) {
    makeContent(build);
    makeContent(installed);
    EXPECT_EQ(locateAssets("", build, executable).folder, build);
}

TEST_F(AssetLocator, AnInstallFindsItsContentBesideTheProgram) {
    makeContent(installed);
    const auto search = locateAssets("", build, executable);
    EXPECT_EQ(fs::path(search.folder), fs::path(installed).lexically_normal());
    EXPECT_EQ(search.tried.size(), 2u);
}

TEST_F(AssetLocator, AChosenFolderIsTheOnlyOneTried) {
    makeContent(build);
    const auto search = locateAssets(root.file("elsewhere"), build, executable);
    EXPECT_TRUE(search.folder.empty()) << "no silent fallback to another copy";
    EXPECT_EQ(search.tried, std::vector<std::string>{root.file("elsewhere")});
    makeContent(root.file("elsewhere"));
    EXPECT_EQ(locateAssets(root.file("elsewhere"), build, executable).folder, root.file("elsewhere"));
}

TEST_F(AssetLocator, AFolderWithoutTheContentDoesNotCount) {
    fs::create_directories(build + "/gfx"); // half a tree: no fonts
    std::ofstream(build + "/gfx/BG.jpg") << "x";
    const auto search = locateAssets("", build, executable);
    EXPECT_TRUE(search.folder.empty());
    EXPECT_EQ(search.tried.size(), 2u) << "both places are named in the error";
}

// A content folder that lost a file or two (a font, the menu's background) is still the content:
// the game shows a placeholder for what is missing, with a log line, rather than refusing to start.
// Folders of the same names holding no content (the generator's sources) are not.
TEST_F(AssetLocator, AContentFolderMissingSomeFilesStillCountsASourceTreeDoesNot) {
    fs::create_directories(build + "/fonts");
    fs::create_directories(build + "/gfx");
    std::ofstream(build + "/fonts/Fonts.cpp") << "x";
    std::ofstream(build + "/gfx/Draw.cpp") << "x";
    fs::create_directories(build + "/gfx/BG.jpg.d");
    EXPECT_TRUE(locateAssets(build, "", executable).folder.empty());
    std::ofstream(build + "/fonts/KGRedHands.ttf") << "x";
    std::ofstream(build + "/gfx/BG2.jpg") << "x";
    EXPECT_EQ(locateAssets("", build, executable).folder, build);
    EXPECT_EQ(locateAssets(build, "", executable).folder, build);
}

} // namespace
