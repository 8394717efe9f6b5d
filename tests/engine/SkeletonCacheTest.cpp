// Skeleton files are read once per run: later nodes of the same files share the data, bad files are
// logged once, and a new engine reads them afresh.
#include "SkeletonFixture.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace kit;

namespace {

// Runs an engine over a throwaway resource folder holding one good and one broken skeleton, and
// collects what is logged. The tests create nodes by path and tell a cached read from a fresh one
// by comparing data addresses, the cache's size and the number of log lines naming a file. The log
// outlives a restart of the engine, so counts add up over the runs within one test.
class SkeletonCacheTest : public ::testing::Test {
protected:
    SkeletonCacheTest() {
        // The process id and the fixture's address keep tests running side by side out of each
        // other's folder.
        root_ = std::filesystem::temp_directory_path() /
                ("tumbrelo-skeleton-cache-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(root_ / "spine");
        std::ofstream(root_ / "spine/good.json") << skeleton_fixture::kJson;
        std::ofstream(root_ / "spine/good.atlas") << skeleton_fixture::kAtlas;
        // The JSON stops in the middle of its array while its atlas is good, so only the skeleton
        // text can be at fault.
        std::ofstream(root_ / "spine/bad.json") << R"({"bones": [{"name": "root"}, )";
        std::ofstream(root_ / "spine/bad.atlas") << skeleton_fixture::kAtlas;
        setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
        startEngine();
    }
    // The engine goes first, while the sink and lines_ still exist for whatever it logs on the way
    // out; the sink is then cleared because it captures this.
    ~SkeletonCacheTest() override {
        engine_.reset();
        setLogSink({});
        std::filesystem::remove_all(root_);
    }

    void startEngine() {
        // The old engine is destroyed before the next is built, so two never exist at once.
        engine_.reset();
        EngineConfig config;
        config.resourceRoot = root_.string();
        engine_ = std::make_unique<Engine>(std::move(config));
    }
    // Counts lines, not occurrences: a line that names the part twice adds one.
    int linesNaming(std::string_view part) const {
        int n = 0;
        for (const std::string& line : lines_)
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::filesystem::path root_;
    std::vector<std::string> lines_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(SkeletonCacheTest, ASecondNodeOfTheSameFilesSharesTheirData) {
    auto first = SkeletonNode::create("spine/good.json", "spine/good.atlas");
    // The files change on disk after the first read: the run keeps what it read.
    std::filesystem::remove(root_ / "spine/good.json");
    // With the JSON gone from disk, this node can only get its bones from the data already held.
    auto second = SkeletonNode::create("spine/good.json", "spine/good.atlas");
    EXPECT_FALSE(first->data().empty());
    EXPECT_EQ(&first->data(), &second->data());
    EXPECT_TRUE(second->setAnimation(0, "wave", true));
    EXPECT_EQ(linesNaming("[skeleton]"), 0);
    EXPECT_EQ(engine_->skeletons().size(), 1u);

    // Another atlas with the same skeleton file is another pair.
    std::ofstream(root_ / "spine/good.json") << skeleton_fixture::kJson;
    // The copy has the same contents under another path, so a separate entry shows that the atlas
    // path counts in the match.
    std::filesystem::copy_file(root_ / "spine/good.atlas", root_ / "spine/other.atlas");
    auto other = SkeletonNode::create("spine/good.json", "spine/other.atlas");
    EXPECT_NE(&other->data(), &first->data());
    EXPECT_EQ(engine_->skeletons().size(), 2u);
}

struct BadFilesCase {
    const char* name;
    const char* json;
    const char* atlas;
};

class BadSkeletonFiles : public SkeletonCacheTest, public ::testing::WithParamInterface<BadFilesCase> {};

TEST_P(BadSkeletonFiles, AreLoggedOncePerRunAndShowNothing) {
    const BadFilesCase& c = GetParam();
    auto first = SkeletonNode::create(c.json, c.atlas);
    ASSERT_EQ(linesNaming(c.json), 1) << ::testing::PrintToString(lines_);
    auto second = SkeletonNode::create(c.json, c.atlas);
    EXPECT_EQ(linesNaming(c.json), 1) << "the second node of the same files logs nothing more";
    EXPECT_TRUE(second->data().empty());
    EXPECT_FALSE(second->setAnimation(0, "wave", true));

    // The cache lives with its engine: the next run reads (and reports) the files again.
    first.reset();
    // Both nodes are let go before startEngine destroys the engine they were created under.
    second.reset();
    startEngine();
    auto next = SkeletonNode::create(c.json, c.atlas);
    // One line from each run makes two, since lines_ is not emptied between them.
    EXPECT_EQ(linesNaming(c.json), 2) << ::testing::PrintToString(lines_);
}

INSTANTIATE_TEST_SUITE_P(Files, BadSkeletonFiles,
                         ::testing::Values(BadFilesCase{"Malformed", "spine/bad.json", "spine/bad.atlas"},
                                           BadFilesCase{"Missing", "spine/none.json", "spine/none.atlas"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
