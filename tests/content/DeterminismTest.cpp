// Two runs of the generator give the same files, byte for byte: builds are reproducible and an
// unchanged tree is not rewritten. Runs the whole generator twice, so it takes a few seconds.
#include "backends/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> readTree(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

int generate(const std::string& out) {
    std::string command = std::string("'") + TUMBRELO_CONTENT_GENERATOR + "' --out '" + out + "' > /dev/null";
    return std::system(command.c_str());
}

} // namespace

TEST(ContentDeterminism, TwoRunsWriteTheSameBytes) {
    TempDir first, second;
    ASSERT_FALSE(first.path().empty());
    ASSERT_FALSE(second.path().empty());
    ASSERT_EQ(generate(first.path()), 0);
    ASSERT_EQ(generate(second.path()), 0);

    auto a = readTree(first.path());
    auto b = readTree(second.path());
    ASSERT_GT(a.size(), 400u);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [path, bytes] : a) {
        auto other = b.find(path);
        ASSERT_NE(other, b.end()) << path << " only in the first run";
        EXPECT_TRUE(bytes == other->second) << path << " differs between runs";
    }
}
