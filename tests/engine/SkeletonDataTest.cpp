// Reading skeleton files: the fixture loads whole; anything malformed or missing gives an empty
// skeleton with one log line, and an empty skeleton is safe to use.
#include "SkeletonFixture.h"

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace kit;

namespace {

// Feeds skeleton and atlas text to the reader and checks both the data that comes back and the
// lines logged on the way. The bad cases each make one edit to the shared fixture, so a failure
// points at a single rule of the format; another test damages the text at random and then poses
// whatever loaded. A LogCapture has to be constructed before the parse it watches, and it collects
// lines until it goes out of scope.
class LogCapture {
public:
    // The sink keeps a pointer to this object, so a capture must stay where it was built until it
    // is destroyed.
    LogCapture() {
        setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // This installs an empty sink rather than the previous one, so captures must not overlap: the
    // inner one's end would silence the outer.
    ~LogCapture() { setLogSink({}); }
    std::vector<std::string> lines;
};

// Changes the first occurrence only. If the fragment is absent the test fails with its name and
// the text comes back unchanged, so an edit to the fixture can't quietly turn a bad case into a
// good one.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "fixture lacks: " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SkeletonData, FixtureLoadsWhole) {
    LogCapture log;
    auto data = skeleton_fixture::load();
    EXPECT_TRUE(log.lines.empty());
    ASSERT_FALSE(data->empty());
    EXPECT_EQ(data->bones().size(), 3u);
    // Parents are indices into bones(): hand, at 2, hangs on arm, at 1.
    EXPECT_EQ(data->bones()[2].parent, 1);
    ASSERT_EQ(data->slots().size(), 2u);
    EXPECT_EQ(data->slots()[0].name, "body"); // draw order is array order
    EXPECT_EQ(data->slots()[1].attachments.size(), 2u);
    ASSERT_NE(data->findAnimation("wave"), nullptr);
    // The length comes from the latest key of any timeline: the arm's keys end at 2 s, though the
    // hand's last attachment key is at 1.5 s.
    EXPECT_FLOAT_EQ(data->findAnimation("wave")->duration, 2);
    EXPECT_FLOAT_EQ(data->findAnimation("grow")->duration, 0.5f);
    EXPECT_EQ(data->atlas().pages()[0].name, "test.png");
}

// An empty from means that to is the whole JSON text; otherwise from is replaced by to, in the
// atlas if inAtlas is set and in the JSON if not.
struct BadCase {
    const char* name;
    bool inAtlas;
    const char* from;
    const char* to;
};

// GoogleTest finds this by argument type, so it must stay in the struct's namespace; it prints the
// case's name instead of raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class SkeletonMalformed : public ::testing::TestWithParam<BadCase> {};

TEST_P(SkeletonMalformed, GivesAnEmptySkeletonAndOneLogLine) {
    const BadCase& c = GetParam();
    std::string json = skeleton_fixture::kJson, atlas = skeleton_fixture::kAtlas;
    // This must be tested first: searching for an empty string matches at position 0, so
    // replaced() would put the new text in front of the good JSON instead of taking its place.
    if (std::string(c.from).empty())
        json = c.to;
    else if (c.inAtlas)
        atlas = replaced(atlas, c.from, c.to);
    else
        json = replaced(json, c.from, c.to);

    LogCapture log;
    auto data = SkeletonData::parse(json, atlas, "test.json");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->empty());
    EXPECT_TRUE(data->slots().empty());
    EXPECT_TRUE(data->animations().empty());
    // Exactly one line is wanted, so a reader that reports the same fault again at an outer level
    // fails here.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("skeleton"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("test.json"), std::string::npos) << log.lines[0];
}

// Some cases rest on the fixture's numbers. "open" is 4 wide on a page 64 wide: at x 50 it ends at
// 54, at x 62 it would end at 66. Three hit area vertices need six numbers, and the short case
// gives four. The key moved to 0.5 s follows one at 1 s. Case names become test names, so they may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SkeletonMalformed,
    ::testing::Values(
        BadCase{"Empty", false, "", ""}, BadCase{"NotJson", false, "", "{\"bones\": [{\"name\": "},
        BadCase{"NotAnObject", false, "", "[1, 2]"}, BadCase{"NoBones", false, "", "{\"slots\": []}"},
        BadCase{"UnknownParent", false, "\"parent\": \"arm\"", "\"parent\": \"leg\""},
        BadCase{"SlotOnUnknownBone", false, "\"bone\": \"hand\"", "\"bone\": \"foot\""},
        BadCase{"NumberAsString", false, "\"x\": 10,", "\"x\": \"10\","},
        BadCase{"BadColour", false, "\"ff000080\"", "\"red\""},
        BadCase{"SetupAttachmentNotInSkin", false, "\"attachment\": \"body\"}", "\"attachment\": \"torso\"}"},
        BadCase{"KeysOutOfOrder", false, "{\"time\": 2, \"angle\": 0}", "{\"time\": 0.5, \"angle\": 0}"},
        BadCase{"UnknownAttachmentKey", false, "\"name\": \"open\"}", "\"name\": \"palm\"}"},
        BadCase{"AnimatesUnknownBone", false, "\"bones\": {\"hand\"", "\"bones\": {\"paw\""},
        BadCase{"HitAreaOfTwoPoints", false, "\"open\": {\"width\": 5, \"height\": 10, \"x\": 1}",
                "\"open\": {\"type\": \"boundingbox\", \"vertexCount\": 2, \"vertices\": [0, 0, 1, 1]}"},
        BadCase{"HitAreaShortOfVertices", false, "\"open\": {\"width\": 5, \"height\": 10, \"x\": 1}",
                "\"open\": {\"type\": \"boundingbox\", \"vertexCount\": 3, \"vertices\": [0, 0, 1, 1]}"},
        BadCase{"HitAreaVertexNotANumber", false, "\"open\": {\"width\": 5, \"height\": 10, \"x\": 1}",
                "\"open\": {\"type\": \"boundingbox\", \"vertexCount\": 3, \"vertices\": [0, 0, 1, 1, \"x\", "
                "2]}"},
        BadCase{"RegionMissingFromAtlas", true, "\nfist\n", "\nfists\n"},
        BadCase{"RegionOutsidePage", true, "xy: 50, 0", "xy: 62, 0"},
        BadCase{"PageSizeGarbage", true, "size: 64,32", "size: big"},
        BadCase{"RotatedRegion", true, "rotate: false", "rotate: true"},
        BadCase{"PropertyBeforePage", true, "\ntest.png\n", "\nsize: 3,3\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkeletonData, FeaturesBeyondTheSubsetAreSkippedNotFatal) {
    std::string json =
        replaced(skeleton_fixture::kJson, "\"grow\": {\"bones\": {\"hand\": {",
                 "\"grow\": {\"events\": {}, \"bones\": {\"hand\": {\"shear\": [{\"time\": 0}], ");
    json = replaced(json, "{\"time\": 0}, {\"time\": 2, \"x\": 10",
                    "{\"time\": 0, \"curve\": [0.25, 0, 0.75, 1]}, {\"time\": 2, \"x\": 10");
    auto data = SkeletonData::parse(json, skeleton_fixture::kAtlas, "extras.json");
    ASSERT_FALSE(data->empty());
    ASSERT_NE(data->findAnimation("grow"), nullptr);
    // The one timeline left is the hand's scale; the added shear gives none.
    EXPECT_EQ(data->findAnimation("grow")->boneTimelines.size(), 1u);
    // An unsupported curve falls back to linear.
    Skeleton sk(data);
    data->findAnimation("wave")->apply(sk, 1);
    // The arm stands at x 10 and its offset runs from 0 to 10 over 2 s, so at 1 s it adds 5.
    EXPECT_NEAR(sk.bone(1).x, 15, 1e-3);
}

TEST(SkeletonData, DamagedFilesNeverBreakTheReaderOrThePose) {
    // Seeded byte damage (changed, dropped, doubled characters) in either file: whatever loads
    // must pose and measure safely.
    LogCapture quiet;
    // Mostly characters with a meaning in JSON or the atlas format, so that damage often hits the
    // structure and not just a name.
    static constexpr char kNoise[] = "{}[]\":,-.0123456789e\n x";
    // The fixed seed and the standard's exact definition of this generator make a failing round
    // repeat on every run.
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        std::string texts[2] = {skeleton_fixture::kJson, skeleton_fixture::kAtlas};
        // Even rounds damage the skeleton, odd ones the atlas; the other text stays whole.
        std::string& t = texts[round % 2];
        for (int hits = 1 + static_cast<int>(rng() % 4); hits > 0; --hits) {
            // The text can't run empty here: four hits remove at most 32 characters, far fewer
            // than either file has.
            size_t at = rng() % t.size();
            switch (rng() % 3) {
            case 0:
                // The size of the array includes its closing null, which is left out of the
                // choice.
                t[at] = kNoise[rng() % (sizeof kNoise - 1)];
                break;
            case 1:
                // A count reaching past the end is cut off there, so any position below the size
                // will do; substr below behaves the same way.
                t.erase(at, 1 + rng() % 8);
                break;
            default:
                t.insert(at, t.substr(at, 1 + rng() % 8));
                break;
            }
        }
        auto data = SkeletonData::parse(texts[0], texts[1], "damaged.json");
        Skeleton sk(data);
        AnimationState state(data);
        for (const SkeletonAnimation& a : data->animations())
            state.setAnimation(0, a.name, true);
        // Five steps come to 1.85 s, past the ends of the undamaged "grow" (0.5 s) and "spin" (1
        // s), so looping is exercised too.
        for (int i = 0; i < 5; ++i) {
            state.update(0.37f);
            state.apply(sk);
            sk.updateWorldTransforms();
            Rect box = sk.boundingBox();
            // A NaN size fails this as well, because comparing with NaN is false.
            ASSERT_GE(box.size.width, 0);
            ASSERT_GE(box.size.height, 0);
        }
    }
}

TEST(SkeletonData, MissingFileGivesAnEmptySkeletonThatIsSafeToUse) {
    LogCapture log;
    auto data = SkeletonData::load("/nonexistent/spine/Nobody.json", "/nonexistent/spine/Nobody.atlas");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Nobody.json"), std::string::npos);

    Skeleton sk(data);
    AnimationState state(data);
    // With no animations to find, the call reports false, and the update and apply below run with
    // nothing playing.
    EXPECT_FALSE(state.setAnimation(0, "NobodyIdle", true));
    state.update(1);
    state.apply(sk);
    sk.updateWorldTransforms();
    EXPECT_EQ(sk.boundingBox(), Rect());
    // A bone name that isn't there gives the identity transform, so the point comes back
    // unchanged.
    EXPECT_EQ(sk.boneWorld("root").apply({3, 4}), Vec2(3, 4));
}

} // namespace
