// What the pot, the pan and the grill share, tried on all three: the pictures a dish shows as it
// arrives and as it leaves, the processing state written on every way out, the first-visit arrow.
#include "VesselStationFixture.h"

#include <ostream>

namespace {

// "bahan 3, cut, fried" - the processing state a dish arrives with.
void describe(const Arrival& a, std::ostream* os) {
    // A negative bahan means the dish arrives with no ingredient; the flags are still printed,
    // because such a dish can carry them too.
    if (a.bahan < 0)
        *os << "no ingredient";
    else
        *os << "bahan " << a.bahan;
    *os << (a.isChop ? ", cut" : "") << (a.isFried ? ", fried" : "") << (a.isChopFried ? ", cut fried" : "");
}

// One arrival and the two pictures the station should build for it. The start picture shows the
// dish as it came, the end picture as it will leave, and the end opacity tells which of the two
// carries the fade: 255 means the end picture is already solid, 0 means it has yet to fade in.
struct PictureCase {
    const char* label;
    std::string_view station;
    Arrival dish;
    std::string_view startPicture;
    float startScale;
    std::string_view endPicture;
    float endScale;
    int endOpacity; // as the piece goes in
};

// GoogleTest finds this overload through the parameter's namespace and uses it to describe the
// case when a test fails, so it has to stay in the same namespace as the struct.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.label << ": " << c.station << ", ";
    describe(c.dish, os);
}

class VesselPictures : public VesselStationTest, public ::testing::WithParamInterface<PictureCase> {};

} // namespace

TEST_P(VesselPictures, ArrivalAndLeavingPicturesFollowTheFlags) {
    const PictureCase& c = GetParam();
    VesselStation* station = open(c.station, c.dish);
    // open returns null when the running screen is not a VesselStation, so this also catches a
    // station that never reached the stage.
    ASSERT_NE(station, nullptr);
    ASSERT_NE(station->startImage(), nullptr);
    EXPECT_EQ(station->startImage()->picturePath(), c.startPicture);
    EXPECT_FLOAT_EQ(station->startImage()->scale(), c.startScale);
    EXPECT_EQ(station->endImage()->picturePath(), c.endPicture);
    EXPECT_FLOAT_EQ(station->endImage()->scale(), c.endScale);
    // The slack of 5 is about 0.2 s of a ten-second fade from 0 to 255, so a few ticks already
    // played do not matter, while 0 and 255 stay clearly apart.
    EXPECT_NEAR(station->endImage()->opacity(), c.endOpacity, 5);
}

// The four values in braces are bahan, isChop, isFried and isChopFried. In these rows pictures
// numbered 2, 4 and 5 are drawn at 0.7 and the others at full size, except that bahan 8 keeps full
// size throughout. The pot's end picture starts at 0, and so does bahan 8's on the pan and the
// grill; the other pan and grill rows start at 255. A fried fish in the pot, {4, false, true,
// false}, therefore goes from picture 2 at 0.7 to picture 1 at 1.0.
INSTANTIATE_TEST_SUITE_P(Stations, VesselPictures,
                         ::testing::Values(PictureCase{"PotTakesAFriedFishBackToPlain",
                                                       "SceneMasakPanci",
                                                       {4, false, true, false},
                                                       "gfx/BahanIkan2.png",
                                                       0.7f,
                                                       "gfx/BahanIkan1.png",
                                                       1.0f,
                                                       0},
                                           PictureCase{"PotBoilsARawEggToItsHalvedPicture",
                                                       "SceneMasakPanci",
                                                       {8, false, false, false},
                                                       "gfx/BahanTelur3.png",
                                                       1.0f,
                                                       "gfx/BahanTelur3.png",
                                                       1.0f,
                                                       0},
                                           PictureCase{"PotLeavesAFriedEggFried",
                                                       "SceneMasakPanci",
                                                       {8, false, true, false},
                                                       "gfx/BahanTelur2.png",
                                                       1.0f,
                                                       "gfx/BahanTelur2.png",
                                                       1.0f,
                                                       0},
                                           PictureCase{"PotKeepsCutPiecesCut",
                                                       "SceneMasakPanci",
                                                       {3, true, false, false},
                                                       "gfx/BahanGurita3.png",
                                                       1.0f,
                                                       "gfx/BahanGurita3.png",
                                                       1.0f,
                                                       0},
                                           PictureCase{"PanFriesARawFish",
                                                       "SceneMasakTeflon",
                                                       {4, false, false, false},
                                                       "gfx/BahanIkan1.png",
                                                       1.0f,
                                                       "gfx/BahanIkan2.png",
                                                       0.7f,
                                                       255},
                                           PictureCase{"PanFriesCutFriedPiecesToCode4",
                                                       "SceneMasakTeflon",
                                                       {3, true, true, false},
                                                       "gfx/BahanGurita5.png",
                                                       0.7f,
                                                       "gfx/BahanGurita4.png",
                                                       0.7f,
                                                       255},
                                           PictureCase{"PanFriesCutRawPiecesToCode5",
                                                       "SceneMasakTeflon",
                                                       {3, true, false, false},
                                                       "gfx/BahanGurita3.png",
                                                       1.0f,
                                                       "gfx/BahanGurita5.png",
                                                       0.7f,
                                                       255},
                                           PictureCase{"PanSetsAWholeEggSlowly",
                                                       "SceneMasakTeflon",
                                                       {8, false, false, false},
                                                       "gfx/BahanTelur1.png",
                                                       1.0f,
                                                       "gfx/BahanTelur2.png",
                                                       1.0f,
                                                       0},
                                           PictureCase{"GrillRoastsACactus",
                                                       "SceneMasakBakaran",
                                                       {5, false, false, false},
                                                       "gfx/BahanKaktus1.png",
                                                       1.0f,
                                                       "gfx/BahanKaktus2.png",
                                                       0.7f,
                                                       255},
                                           PictureCase{"GrillShowsAFriedEggAtFullSize",
                                                       "SceneMasakBakaran",
                                                       {8, false, true, false},
                                                       "gfx/BahanTelur2.png",
                                                       1.0f,
                                                       "gfx/BahanTelur2.png",
                                                       1.0f,
                                                       0}),
                         [](const auto& info) { return std::string(info.param.label); });

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new way out; the return after it covers a value outside the enum.
const char* exitName(WayOut exit) {
    switch (exit) {
    case WayOut::Home:
        return "home";
    case WayOut::BackKey:
        return "back key";
    case WayOut::Next:
        return "next";
    case WayOut::Alat:
        return "tool button";
    case WayOut::Bahan:
        return "pantry button";
    }
    return "?";
}

// The dish holds the flags before the visit; selectedAlat, isFried and isChopFried are what must
// be stored after it. There is no expected isChop, because the test compares that flag with the
// one the dish arrived with.
struct ClosingCase {
    const char* label;
    std::string_view station;
    Arrival dish;
    WayOut exit;
    int selectedAlat;
    bool isFried;
    bool isChopFried;
    int code; // the processing code every later picture of the dish is chosen by
};

void PrintTo(const ClosingCase& c, std::ostream* os) {
    *os << c.label << ": " << c.station << ", ";
    describe(c.dish, os);
    *os << ", out by " << exitName(c.exit);
}

class VesselClosing : public VesselStationTest, public ::testing::WithParamInterface<ClosingCase> {
protected:
    // The screens a way out lands on stand in: the real menu starts a new dish, which would wipe
    // the state under test.
    VesselClosing() { registerStandIns<StandInPilihAlat, StandInMenu>(); }
    // Takes one way out of the station on the stage, so open must have succeeded first. A missing
    // button fails an ASSERT inside tapButton, which ends only that helper: the ticks below and
    // the checks in the test still run and may report further failures.
    void leave(WayOut exit) {
        switch (exit) {
        case WayOut::Home:
            tapButton("gfx/ButtonHome");
            break;
        case WayOut::BackKey:
            back();
            break;
        case WayOut::Next:
            loop->runSeconds(4, false); // the cross-fade is still under way
            tapButton("gfx/ButtonNext");
            break;
        case WayOut::Alat:
            tapButton("gfx/ButtonAlat");
            break;
        case WayOut::Bahan:
            tapButton("gfx/ButtonBahan");
            break;
        }
        // The test reads the running screen's name right after this returns, so the change of
        // screen has to be through within these ticks.
        loop->runTicks(2, false);
    }
};

class StandInPilihBahan : public StandIn<StandInPilihBahan> {
public:
    static constexpr std::string_view NAME = "ScenePilihBahan";
};

} // namespace

TEST_P(VesselClosing, EveryWayOutWritesTheCookedState) {
    const ClosingCase& c = GetParam();
    registerStandIns<StandInPilihBahan>();
    ASSERT_NE(open(c.station, c.dish), nullptr);
    // Cleared after opening, so that a tool number found below was written during the visit and is
    // not left from an earlier one. No row expects 0, so a way out that forgets to write it fails.
    CustomVar::selectedAlat = 0;
    leave(c.exit);
    // Without this check a press that did nothing could go unnoticed in rows whose flags are
    // expected to stay as they were.
    EXPECT_NE(runningScreenName(), c.station);
    EXPECT_EQ(CustomVar::selectedAlat, c.selectedAlat);
    EXPECT_EQ(CustomVar::isFried, c.isFried);
    EXPECT_EQ(CustomVar::isChopFried, c.isChopFried);
    EXPECT_EQ(CustomVar::isChop, c.dish.isChop); // no station here cuts
    EXPECT_EQ(CustomVar::processingCode(), c.code);
}

// Flags left out of the braces are false, so {4} is a raw, uncut dish. The tool written is 1 for
// the pan, 2 for the grill and 3 for the pot, whichever way out is taken. The pot turns {3, true,
// true, true} into a dish that is only cut, code 3, but leaves a fried bahan 8 fried, code 2. With
// bahan -1 the flags must come out untouched: {-1, false, false, true} still gives code 4, from
// isChopFried alone.
INSTANTIATE_TEST_SUITE_P(
    Stations, VesselClosing,
    ::testing::Values(
        ClosingCase{"PanHomeStillFries", "SceneMasakTeflon", {4}, WayOut::Home, 1, true, false, 2},
        ClosingCase{"PanBackKeyFriesCutPiecesAfterTheCut",
                    "SceneMasakTeflon",
                    {3, true},
                    WayOut::BackKey,
                    1,
                    true,
                    true,
                    4},
        ClosingCase{"PanNextBeforeTheFadeEndsStillFries",
                    "SceneMasakTeflon",
                    {3, true, true},
                    WayOut::Next,
                    1,
                    true,
                    true,
                    4},
        ClosingCase{"GrillToolButtonFries", "SceneMasakBakaran", {5}, WayOut::Alat, 2, true, false, 2},
        ClosingCase{
            "PotHomeClearsFrying", "SceneMasakPanci", {4, false, true}, WayOut::Home, 3, false, false, 1},
        ClosingCase{"PotClearsCutBeforeFried",
                    "SceneMasakPanci",
                    {3, true, true, true},
                    WayOut::Bahan,
                    3,
                    false,
                    false,
                    3},
        ClosingCase{"PotLeavesAFriedEggFried",
                    "SceneMasakPanci",
                    {8, false, true},
                    WayOut::BackKey,
                    3,
                    true,
                    false,
                    2},
        ClosingCase{"PanWithoutIngredientWritesOnlyTheTool",
                    "SceneMasakTeflon",
                    {-1, false, false, true},
                    WayOut::Home,
                    1,
                    false,
                    true,
                    4},
        ClosingCase{"PotWithoutIngredientWritesOnlyTheTool",
                    "SceneMasakPanci",
                    {-1, true, true, true},
                    WayOut::BackKey,
                    3,
                    true,
                    true,
                    4}),
    [](const auto& info) { return std::string(info.param.label); });

namespace {

// A true flag means that the screen has not been visited yet, as the printed text says. An empty
// pointsAt expects the arrow to stay hidden.
struct HintCase {
    const char* label;
    std::string_view station;
    bool firstPilihAlat;
    bool firstPilihBahan;
    std::string_view pointsAt; // the button the arrow stands over, "" for no arrow
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.label << ": " << c.station << (c.firstPilihAlat ? ", tools unseen" : "")
        << (c.firstPilihBahan ? ", pantry unseen" : "");
}

class VesselHintArrow : public VesselStationTest, public ::testing::WithParamInterface<HintCase> {};

} // namespace

TEST_P(VesselHintArrow, TheArrowStandsOverTheButtonToPressNext) {
    const HintCase& c = GetParam();
    // Both flags are set before the station opens, so it is built with the case's history and not
    // with what an earlier step left.
    CustomVar::_firstPilihAlat = c.firstPilihAlat;
    CustomVar::_firstPilihBahan = c.firstPilihBahan;
    ASSERT_NE(open(c.station), nullptr);
    kit::Node* arrow = showing("gfx/PetunjukPerintah.png");
    ASSERT_NE(arrow, nullptr);
    // Even without a hint the arrow's node must be on the stage, which is why the null check comes
    // first. Its visibility is read once, after 2.2 s, when more than two blinks would have
    // passed.
    if (c.pointsAt.empty()) {
        loop->runSeconds(2.2, false);
        EXPECT_FALSE(arrow->isVisible());
        return;
    }
    kit::Node* button = showing(std::string(c.pointsAt) + "1.png");
    EXPECT_EQ(arrow->rotation(), 90);
    EXPECT_EQ(arrow->position(), button->position() + kit::Vec2(0, 100));
    // Visibility at a single moment would depend on the phase of the blink. Counting over whole
    // blinks gives half the ticks wherever the count starts, and the slack of 2 takes up a tick at
    // the edges.
    int shownTicks = 0;
    for (int i = 0; i < 120; ++i) {
        loop->runTicks(1, false);
        shownTicks += arrow->isVisible() ? 1 : 0;
    }
    EXPECT_NEAR(shownTicks, 60, 2); // one blink a second: shown half the time
}

// The pantry flag decides first: once it is false every station is quiet, even the pan with the
// tools still unseen. With the pantry unseen and the tools seen, all three point at the pantry.
// With both unseen only the pan shows an arrow, over the tool button, while the pot and the grill
// wait.
INSTANTIATE_TEST_SUITE_P(
    Stations, VesselHintArrow,
    ::testing::Values(HintCase{"PanPointsAtTheToolsFirst", "SceneMasakTeflon", true, true, "gfx/ButtonAlat"},
                      HintCase{"PotWaitsUntilTheToolsWereSeen", "SceneMasakPanci", true, true, ""},
                      HintCase{"GrillWaitsUntilTheToolsWereSeen", "SceneMasakBakaran", true, true, ""},
                      HintCase{"PanThenPointsAtThePantry", "SceneMasakTeflon", false, true,
                               "gfx/ButtonBahan"},
                      HintCase{"PotPointsAtThePantry", "SceneMasakPanci", false, true, "gfx/ButtonBahan"},
                      HintCase{"GrillPointsAtThePantry", "SceneMasakBakaran", false, true, "gfx/ButtonBahan"},
                      HintCase{"PanIsQuietOnceThePantryWasSeen", "SceneMasakTeflon", true, false, ""},
                      HintCase{"PotIsQuietOnceBothWereSeen", "SceneMasakPanci", false, false, ""}),
    [](const auto& info) { return std::string(info.param.label); });

namespace {

// Both opacities run from 0 to 255 and are checked at the same moment, because which picture
// fades, and when, depends on the station and the ingredient.
struct FadeCase {
    const char* label;
    std::string_view station;
    int bahan;
    double at; // seconds after the piece went in
    int startOpacity;
    int endOpacity;
};

void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.label << ": " << c.station << ", bahan " << c.bahan << " at " << c.at << " s";
}

class VesselCrossFade : public VesselStationTest, public ::testing::WithParamInterface<FadeCase> {};

} // namespace

TEST_P(VesselCrossFade, PicturesCrossFadeOverTenSeconds) {
    const FadeCase& c = GetParam();
    VesselStation* station = open(c.station, {c.bahan});
    ASSERT_NE(station, nullptr);
    // One tick less than `at` is run, which counts one tick as already spent on the piece when
    // open returns. The slack of 3 below is about 0.12 s of a ten-second fade, so the timing has
    // to be close.
    loop->runSeconds(c.at - kit::HeadlessLoop::kTick, false);
    EXPECT_NEAR(station->startImage()->opacity(), c.startOpacity, 3);
    EXPECT_NEAR(station->endImage()->opacity(), c.endOpacity, 3);
}

// A ten-second fade moves 25.5 a second. The pan's fish fades out over a solid end picture: 128 is
// left at 5 s. The pan's egg does it in two parts: the end picture rises from the start, 179 at 7
// s and 217 at 8.5 s, while the raw one stays at 255 for seven seconds and then goes in three, so
// 8.5 s is half way, 128. In the pot, and for the grill's egg, the start picture never fades and
// the end picture rises to 255 beside it.
INSTANTIATE_TEST_SUITE_P(
    Stations, VesselCrossFade,
    ::testing::Values(FadeCase{"PanFishHalfWay", "SceneMasakTeflon", 4, 5, 128, 255},
                      FadeCase{"PanFishDone", "SceneMasakTeflon", 4, 10, 0, 255},
                      FadeCase{"PanEggRawPictureWaitsSevenSeconds", "SceneMasakTeflon", 8, 7, 255, 179},
                      FadeCase{"PanEggThenFadesInThree", "SceneMasakTeflon", 8, 8.5, 128, 217},
                      FadeCase{"PanEggDone", "SceneMasakTeflon", 8, 10, 0, 255},
                      FadeCase{"GrillEggRawPictureStays", "SceneMasakBakaran", 8, 11, 255, 255},
                      FadeCase{"PotFishHalfWay", "SceneMasakPanci", 4, 5, 255, 128},
                      FadeCase{"PotFishDone", "SceneMasakPanci", 4, 12, 255, 255}),
    [](const auto& info) { return std::string(info.param.label); });

namespace {

// Holds no expected size: the test reads the end picture's scale from the station itself, so a
// change of scale there needs no change here.
struct SizeCase {
    const char* label;
    std::string_view station;
    Arrival dish;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.label << ": " << c.station << ", ";
    describe(c.dish, os);
}

class VesselOnePiece : public VesselStationTest, public ::testing::WithParamInterface<SizeCase> {};

} // namespace

// Two outlines of different sizes, one fading over the other, read as two foods: by 3 s, with the
// fade still less than a third of the way, both pictures have the leaving picture's size.
TEST_P(VesselOnePiece, BothPicturesTakeOneSizeEarlyInTheFade) {
    const SizeCase& c = GetParam();
    VesselStation* station = open(c.station, c.dish);
    ASSERT_NE(station, nullptr);
    // Taken before time runs, so the later comparison also proves that the end picture keeps its
    // size and only the start picture is resized.
    const float endScale = station->endImage()->scale();
    // With equal sizes the checks below would pass without any resizing, so such a case is
    // rejected. This rules out bahan 8, whose two pictures are both at full size in the first
    // table.
    ASSERT_NE(station->startImage()->scale(), endScale) << "the case needs two sizes";
    loop->runSeconds(3.0, false);
    EXPECT_NEAR(station->startImage()->scale(), endScale, 0.001f);
    EXPECT_FLOAT_EQ(station->endImage()->scale(), endScale);
    // How much of the start picture still shows. In the pot the end picture fades in, so it is
    // what that one has not covered yet; on the pan and the grill the start picture itself fades
    // out. At 3 s of ten both ways give about 178. The limit of 160 would be crossed at about 3.7
    // s, so the sizes must meet before the fade has gone far.
    const int leaving = c.station == "SceneMasakPanci" ? 255 - station->endImage()->opacity()
                                                       : station->startImage()->opacity();
    EXPECT_GT(leaving, 160) << "the arriving picture still mostly shows";
}

// Both directions are tried: the fish on the pan and the cactus on the grill go from 1.0 to 0.7,
// and the fried fish in the pot grows from 0.7 to 1.0.
INSTANTIATE_TEST_SUITE_P(
    Stations, VesselOnePiece,
    ::testing::Values(SizeCase{"PanFishShrinksAsItFries", "SceneMasakTeflon", {4, false, false, false}},
                      SizeCase{"GrillCactusShrinksAsItRoasts", "SceneMasakBakaran", {5, false, false, false}},
                      SizeCase{
                          "PotFriedFishSwellsBackInTheWater", "SceneMasakPanci", {4, false, true, false}}),
    [](const auto& info) { return std::string(info.param.label); });
