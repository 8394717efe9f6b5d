// The eating scene: feeding, the timeline from the drop (chewing at 0.25 s, the reaction and the
// reward at 4.65 s, the plate away at 6.65 s, pokable at 8.65 s), the reward by taste group, the
// fall of a food let go beside the monster, the pokes, and the ways out.
#include "scenes/eating/SceneMakan.h"

#include "DishScreenFixture.h"
#include "StandInScreens.h"
#include "engine/automation/NodeQuery.h"
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonNode.h"

namespace {

constexpr double kTick = kit::HeadlessLoop::kTick;
constexpr kit::Vec2 grabPoint{334, 300}; // on the resting food, 100 above its base

class SceneMakanTest : public DishScreenFixture {
protected:
    void openWith(const Dish& dish) {
        open("SceneMakan", dish);
        // Ingredient 8 rests on the plate as its picture 3, the others as picture 1. With no
        // ingredient the path stays empty, and the test that opens that way does not call food().
        foodPath_ =
            dish.bahan < 0 ? std::string() : CustomVar::gfxBahanPath(dish.bahan, dish.bahan == 8 ? 3 : 1);
        name_ = CustomVar::namaMonster[dish.monster];
    }

    kit::SkeletonNode* monster() {
        // Searched anew at each call, so it stays right after a test opens the screen a second
        // time. The first skeleton in drawing order is taken to be the monster; playing() and
        // monsterCentre() need one to be there.
        for (kit::Node* n : kit::nodesInDrawingOrder(*h.runningScene())) {
            if (auto* s = dynamic_cast<kit::SkeletonNode*>(n)) return s;
        }
        return nullptr;
    }
    kit::Node* food() { return picture(foodPath_); }
    static bool eaten() { return dynamic_cast<SceneMakan&>(*runningScreen()).eaten(); }
    std::string playing() { return std::string(monster()->currentAnimation(0)); }
    std::string anim(const char* suffix) const { return name_ + suffix; }
    kit::Vec2 monsterCentre() {
        kit::Rect box = monster()->boundingBox();
        return {box.midX(), box.midY()};
    }
    kit::Vec2 coinPanel() const { return {550, static_cast<float>(CustomVar::jarakY) + 803}; }
    kit::Vec2 backButton() const { return {52, static_cast<float>(CustomVar::jarakY) + 801}; }

    // Drags the food from its rest into the monster. The drop's own tick is the feeding's first.
    void feed() {
        drag({grabPoint, monsterCentre()});
        sinceDrop_ = kTick;
    }
    // Runs until `seconds` of the feeding have passed.
    void untilAfterDrop(double seconds) {
        // Takes times counted from the drop, not waiting times, and they must not go backwards.
        // After feed() has set sinceDrop_ to one tick, asking for 0.25 s waits 0.25 s less that
        // tick; asking next for 0.75 s waits 0.5 s.
        h.wait(seconds - sinceDrop_);
        sinceDrop_ = seconds;
    }

    std::string foodPath_;
    std::string name_;
    double sinceDrop_ = 0;
};

// One monster, one ingredient and what must follow. The reward stands for the taste group: 10 for
// liked, 5 for neutral, 0 for disliked. A neutral food shares the Senang animation with a liked
// one but has the idle sound.
struct Feeding {
    const char* name;
    int monster;
    int bahan;
    int reward;
    const char* reaction;
    const char* sound;
};

// Taste belongs to the pair and not to the ingredient: ingredient 3 pays 10 with monster 0 and
// nothing with monster 1, and ingredient 7 does it the other way round.
const Feeding feedings[] = {
    {"ClubponLikesGurita", 0, 3, 10, "Senang", "sfx/monster1_senang"},
    {"ClubponDislikesMadu", 0, 7, 0, "Marah", "sfx/monster1_marah"},
    {"ClubponIsNeutralToKaktus", 0, 5, 5, "Senang", "sfx/monster1_idle"},
    {"DomonDislikesGurita", 1, 3, 0, "Marah", "sfx/monster2_marah"},
    {"DomonLikesMadu", 1, 7, 10, "Senang", "sfx/monster2_senang"},
    {"DomonIsNeutralToKaktus", 1, 5, 5, "Senang", "sfx/monster2_idle"},
    {"MontanLikesTelur", 5, 8, 10, "Senang", "sfx/monster6_senang"},
    {"OnpongDislikesIkan", 4, 4, 0, "Marah", "sfx/monster5_marah"},
};

void PrintTo(const Feeding& f, std::ostream* os) {
    *os << f.name << ": monster " << f.monster << " eats bahan " << f.bahan << ", pays " << f.reward;
}

class SceneMakanFeedingTest : public SceneMakanTest, public ::testing::WithParamInterface<Feeding> {};

} // namespace

TEST_P(SceneMakanFeedingTest, TheMonsterReactsByItsTasteGroupAndPays) {
    const Feeding& f = GetParam();
    openWith({.bahan = f.bahan, .monster = f.monster});
    feed();
    // The last tick before the reaction: still chewing and nothing paid. The next call moves on by
    // exactly one tick, which must bring the payment, the animation and the sound together.
    untilAfterDrop(4.65 - kTick);
    EXPECT_EQ(playing(), anim("Makan"));
    EXPECT_EQ(CustomVar::getKoin(), 150);

    untilAfterDrop(4.65);
    EXPECT_EQ(CustomVar::getKoin(), 150 + f.reward);
    EXPECT_EQ(playing(), anim(f.reaction));
    EXPECT_EQ(played(f.sound), 1);
    const int cheers = f.reward > 0 ? 1 : 0;
    EXPECT_EQ(played("sfx/tepuk_tangan1"), cheers);
    EXPECT_EQ(played("sfx/koin_banyak2"), cheers);

    untilAfterDrop(8.65 - kTick);
    EXPECT_TRUE(h.showsText(std::to_string(150 + f.reward)));
    EXPECT_EQ(playing(), anim("Idle")); // queued after the reaction
    untilAfterDrop(8.65);
    EXPECT_TRUE(h.audio().playingLoops().empty()); // the reaction sound ends with the reset
}

INSTANTIATE_TEST_SUITE_P(Tastes, SceneMakanFeedingTest, ::testing::ValuesIn(feedings),
                         [](const ::testing::TestParamInfo<Feeding>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SceneMakanTest, APayOnABalanceNearTheTopStopsAtTheCap) {
    openWith({.bahan = 3, .monster = 0});                 // Clubpon likes Gurita: 10 coins
    CustomVar::store().setInt("_jumlahKoin", 2147483645); // a damaged store: once signed overflow
    feed();
    untilAfterDrop(4.65);
    // 2147483645 is two below the largest 32-bit int, so a plain sum with 10 would not fit. The
    // store was changed after the screen had opened, so the payment must start from the stored
    // balance at this moment; a copy of 150 taken at opening would end at 160.
    EXPECT_EQ(CustomVar::store().getInt("_jumlahKoin", 0), CustomVar::MAX_KOIN);
    untilAfterDrop(8.65);
    EXPECT_LE(CustomVar::Koin, CustomVar::MAX_KOIN);
}

TEST_F(SceneMakanTest, OpeningPlaysTheEatingThemeAndShowsTheBalance) {
    openWith({.koin = 42});
    EXPECT_EQ(h.audio().music(), "sfx/gameplay3.ogg");
    EXPECT_TRUE(h.showsText("42"));
    EXPECT_EQ(CustomVar::Koin, 42);
    EXPECT_EQ(playing(), anim("Idle"));
    EXPECT_TRUE(h.expectNoMissingPictures());
}

TEST_F(SceneMakanTest, TheMonsterChewsFromAQuarterSecondAfterTheDrop) {
    openWith({});
    feed();
    EXPECT_TRUE(eaten());
    untilAfterDrop(0.25 - kTick);
    EXPECT_EQ(played("sfx/monster1_makan"), 0);
    EXPECT_EQ(playing(), anim("Idle"));
    untilAfterDrop(0.25);
    EXPECT_EQ(played("sfx/monster1_makan"), 1);
    EXPECT_EQ(playing(), anim("Makan"));
    untilAfterDrop(0.75);
    EXPECT_FLOAT_EQ(food()->scale(), 0);
    EXPECT_AT(food(), 320, 450 + 125); // Clubpon's mouth
}

TEST_F(SceneMakanTest, TheBalanceIsPaidAtOnceAndTheCounterFollowsACoinATenthOfASecond) {
    openWith({});
    feed();
    untilAfterDrop(4.65);
    EXPECT_EQ(CustomVar::getKoin(), 160);
    EXPECT_TRUE(h.showsText("150"));
    // The balance and the label part ways here: getKoin() has the full 160 at once, while the
    // label climbs. For coin 1 it reads 150 one tick before 4.75 s and 151 at 4.75 s; coin 10
    // brings 160 at 5.65 s.
    for (int coin = 1; coin <= 10; ++coin) {
        untilAfterDrop(4.65 + 0.1 * coin - kTick);
        EXPECT_TRUE(h.showsText(std::to_string(150 + coin - 1))) << coin;
        untilAfterDrop(4.65 + 0.1 * coin);
        EXPECT_TRUE(h.showsText(std::to_string(150 + coin))) << coin;
    }
    EXPECT_EQ(CustomVar::Koin, 160);
}

TEST_F(SceneMakanTest, TenCoinsFlyEvenForFive) {
    openWith({.bahan = 5}); // Kaktus, neutral
    feed();
    untilAfterDrop(4.65);
    std::vector<kit::Node*> coins = h.find(kit::Showing::picture("gfx/Coin.png"));
    ASSERT_EQ(coins.size(), 10u);
    for (kit::Node* coin : coins)
        EXPECT_FLOAT_EQ(coin->scale(), 0.6f);
    untilAfterDrop(4.65 + 1.1);
    EXPECT_TRUE(h.find(kit::Showing::picture("gfx/Coin.png")).empty());
    EXPECT_TRUE(h.showsText("155"));
}

TEST_F(SceneMakanTest, ThePlateSlidesAwayAfterTheReaction) {
    openWith({});
    feed();
    kit::Node* plate = picture("gfx/SceneMakan/Piring.png");
    kit::Node* front = picture("gfx/SceneMakan/PiringDepan.png");
    untilAfterDrop(6.65);
    EXPECT_AT(plate, 320, 210);
    untilAfterDrop(7.65);
    EXPECT_AT(plate, -180, 210);
    EXPECT_AT(front, -190, 186);
    // The eaten food has scale 0 but still rides with the plate, 500 to the left from the mouth's
    // x of 320.
    EXPECT_NEAR(food()->positionX(), 320 - 500, 0.1f);
    drag({{334, 300}, monsterCentre()}); // nothing is left to feed
    EXPECT_EQ(CustomVar::getKoin(), 160);
}

TEST_F(SceneMakanTest, LeavingBeforeTheReactionPaysNothing) {
    openWith({.alat = 2});
    feed();
    untilAfterDrop(4.5);
    tap(backButton());
    // The scene was left 0.15 s before the payment is due. Six seconds take the clock past 4.65 s
    // and 8.65 s, so a payment still pending after the exit would show up here.
    h.wait(6);
    EXPECT_EQ(CustomVar::getKoin(), 150);
    EXPECT_EQ(h.sceneName(), "SceneMasakBakaran");
}

TEST_F(SceneMakanTest, LeavingWhileTheCounterCountsKeepsTheWholeReward) {
    openWith({});
    feed();
    // At 0.15 s into the count the label has had one coin of ten. The whole 160 survives because
    // the balance was paid at 4.65 s and the counting only shows it.
    untilAfterDrop(4.8);
    tap(backButton());
    h.wait(1);
    EXPECT_EQ(CustomVar::getKoin(), 160);
}

namespace {

struct Fall {
    const char* name;
    float releaseY; // layer space, where the finger lifts
    const char* sound;
};

// The food is let go at the right edge, clear of the monster. The fall lasts (y - 200) / 1136 s:
// more than half a second sounds long.
const Fall falls[] = {
    {"AtTheLimitIsShort", 768, "sfx/jatuh_pendek"},
    {"AboveTheLimitIsLong", 769, "sfx/jatuh_panjang"},
    {"FromHighUpIsLong", 1000, "sfx/jatuh_panjang"},
    {"BelowThePlateIsShortAndAtOnce", 150, "sfx/jatuh_pendek"},
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.name << ": let go at y " << f.releaseY; }

class SceneMakanFallTest : public SceneMakanTest, public ::testing::WithParamInterface<Fall> {};

} // namespace

TEST_P(SceneMakanFallTest, FoodLetGoBesideTheMonsterFallsBackOntoThePlate) {
    const Fall& f = GetParam();
    openWith({});
    down(grabPoint);
    // Going sideways at 700 first puts the food at x 630, clear of the monster, whatever the
    // release height. For the release at 150 it also matters that the food does not follow a
    // finger below the plate: it hangs where this move left it and then drops in no time.
    move({630, 700});
    move({630, f.releaseY});
    up({630, f.releaseY});
    EXPECT_EQ(played(f.sound), 1);
    EXPECT_EQ(played("sfx/jatuh_pendek") + played("sfx/jatuh_panjang"), 1);
    // The clamp covers a release below 200, where the formula would give a negative time: (150 -
    // 200) / 1136 becomes 0, and only the 0.1 s of slack is waited.
    const double fall = std::max(0.0, (f.releaseY - 200) / 1136.0);
    h.wait(fall + 0.1);
    EXPECT_AT(food(), 630, 200);
    EXPECT_EQ(food()->numberOfRunningActions(), 0u);
    EXPECT_EQ(CustomVar::getKoin(), 150);
}

INSTANTIATE_TEST_SUITE_P(Releases, SceneMakanFallTest, ::testing::ValuesIn(falls),
                         [](const ::testing::TestParamInfo<Fall>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SceneMakanTest, BelowThePlateTheFoodDoesNotFollowTheFinger) {
    openWith({});
    down(grabPoint);
    move({334, 260});
    // The food hangs 100 below the finger, so 260 gives 160. A finger at 199 changes neither x nor
    // y, and at 230 the food jumps straight to the finger's new x and to 130.
    EXPECT_AT(food(), 334, 160);
    move({420, 199});
    EXPECT_AT(food(), 334, 160);
    move({420, 230});
    EXPECT_AT(food(), 420, 130);
}

TEST_F(SceneMakanTest, AFallingFoodCannotBeCaught) {
    openWith({});
    // Let go at 1100, the food falls for 900 / 1136, about 0.79 s, so 0.2 s later it is still in
    // the air.
    drag({grabPoint, {630, 1100}});
    h.wait(0.2);
    kit::Vec2 falling = food()->position();
    // Guards the test itself: a food already back on the plate could rightly be picked up, and the
    // checks below would then mean nothing.
    ASSERT_GT(falling.y, 300);
    down(falling + kit::Vec2{0, 50});
    move({100, 600});
    EXPECT_NEAR(food()->positionX(), 630, 0.1f);
    up({100, 600});
    h.wait(1);
    EXPECT_AT(food(), 630, 200);
}

namespace {

struct Table {
    const char* name;
    int monster;
    kit::Size frame;
};

// Every monster, on the shortest and the tallest screens the game lays out for.
const Table tables[] = {
    {"Clubpon", 0, {640, 960}},      {"Domon", 1, {640, 960}},       {"Gigon", 2, {640, 960}},
    {"Yumble", 3, {640, 960}},       {"Onpong", 4, {640, 960}},      {"Montan", 5, {640, 960}},
    {"ClubponTall", 0, {640, 1440}}, {"DomonTall", 1, {640, 1440}},  {"GigonTall", 2, {640, 1440}},
    {"YumbleTall", 3, {640, 1440}},  {"OnpongTall", 4, {640, 1440}}, {"MontanTall", 5, {640, 1440}},
};

void PrintTo(const Table& t, std::ostream* os) {
    *os << t.name << ": monster " << t.monster << " on " << t.frame.width << " x " << t.frame.height;
}

class SceneMakanTableTest : public SceneMakanTest, public ::testing::WithParamInterface<Table> {};

} // namespace

// The monsters' pictures reach down behind the table and past the resting food; only food lifted
// towards the monster may feed it.
TEST_P(SceneMakanTableTest, OnlyFoodLiftedOverTheMonsterFeedsIt) {
    const Table& t = GetParam();
    h.options().frameSize = t.frame;
    openWith({.monster = t.monster});
    ASSERT_NE(food(), nullptr);
    const std::string makan = "sfx/monster" + std::to_string(t.monster + 1) + "_makan";
    // Half a second is enough both for the short fall, 100 / 1136 s from a finger at 300, and for
    // the 0.25 s after which chewing would be heard, so a wrongful feeding cannot hide. The food
    // keeps the x at which it was let go.
    auto notFed = [&](const char* what, float restX) {
        h.wait(0.5);
        EXPECT_FALSE(eaten()) << what;
        EXPECT_EQ(played(makan), 0) << what;
        EXPECT_NEAR(food()->positionX(), restX, 0.1f) << what; // fell back onto the plate
        EXPECT_NEAR(food()->positionY(), 200, 0.1f) << what;
    };

    tap(grabPoint);
    notFed("a tap on the resting food", 334);

    // Dropped beside the monster at the plate's height, the finger 100 above the food's base.
    drag({grabPoint, {334, 320}, {40, 300}});
    notFed("a drop far to the left", 40);
    // Starts at 40, 300 because the drop before left the food there, and crosses the middle at 320
    // on the way; it is the place of release that counts.
    drag({{40, 300}, {300, 320}, {600, 300}});
    notFed("a drop far to the right", 600);

    // The dish scripts' lift: 261 points up, over the monster.
    drag({{600, 300}, {470, 450}, {330, 561}}, 0.3);
    // The flag is set by the drop itself, while the sound waits a quarter second; hence the 0.3 s
    // before the next checks.
    EXPECT_TRUE(eaten());
    h.wait(0.3);
    EXPECT_EQ(played(makan), 1);
    EXPECT_EQ(playing(), anim("Makan"));
}

INSTANTIATE_TEST_SUITE_P(Monsters, SceneMakanTableTest, ::testing::ValuesIn(tables),
                         [](const ::testing::TestParamInfo<Table>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// The pause is the time after a poke during which further pokes are ignored. It depends on the
// monster, from 0.6 s to 3.9 s here, and a change in the scene must be matched in the table.
struct Poke {
    const char* name;
    int monster;
    int likedBahan;
    float pause;
};

const Poke pokes[] = {
    {"Clubpon", 0, 3, 1.6f},
    {"Yumble", 3, 7, 0.6f},
    {"Onpong", 4, 2, 0.6f},
    {"Montan", 5, 3, 3.9f},
};

void PrintTo(const Poke& p, std::ostream* os) {
    *os << p.name << ": monster " << p.monster << ", unpokable for " << p.pause << " s";
}

class SceneMakanPokeTest : public SceneMakanTest, public ::testing::WithParamInterface<Poke> {};

} // namespace

TEST_P(SceneMakanPokeTest, AfterAFeedingEachPokeLeavesTheMonsterUnpokableForItsPause) {
    const Poke& p = GetParam();
    const std::string idle = "sfx/monster" + std::to_string(p.monster + 1) + "_idle";
    openWith({.bahan = p.likedBahan, .monster = p.monster});
    tap(monsterCentre()); // not before a feeding has finished
    EXPECT_EQ(played(idle), 0);

    feed();
    untilAfterDrop(8.65 - kTick);
    tap(monsterCentre()); // the reset comes after this tick's input
    EXPECT_EQ(played(idle), 0);
    const float restY = monster()->positionY();
    tap(monsterCentre());
    EXPECT_EQ(played(idle), 1);
    EXPECT_GT(monster()->positionY(), restY); // the hop

    // The tick of the accepted tap, this wait and the tick of the refused tap add up to the whole
    // pause. So the next tap is refused on the pause's last tick, and the one after it is the
    // first to count.
    h.wait(p.pause - 2 * kTick);
    tap(monsterCentre());
    EXPECT_EQ(played(idle), 1);
    tap(monsterCentre());
    EXPECT_EQ(played(idle), 2);
    EXPECT_EQ(playing(), anim("Idle"));
}

INSTANTIATE_TEST_SUITE_P(Monsters, SceneMakanPokeTest, ::testing::ValuesIn(pokes),
                         [](const ::testing::TestParamInfo<Poke>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SceneMakanTest, TheCoinPanelOpensTheCoinScreenOnlyWhenTheBalanceIsZero) {
    registerStandIns<StandInPurchaseCoin>();
    openWith({.koin = 5});
    tap(coinPanel());
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneMakan");
    EXPECT_EQ(CustomVar::CALLER_SCENE, 1);

    openWith({.koin = 0});
    tap(coinPanel());
    EXPECT_EQ(CustomVar::CALLER_SCENE, 2);
    EXPECT_EQ(CustomVar::selectedBahan, -1);
    EXPECT_EQ(h.host().count(GlobalVar::CREATIVE_WRAPPER, "showCloseAdsMust"), 1);
    h.wait(0.6);
    EXPECT_EQ(runningScreenName(), "ScenePurchaseCoin");
}

TEST_F(SceneMakanTest, TheCoinScreenReturnsToAUsableSceneWithNoDish) {
    openWith({.alat = 1, .koin = 0});
    tap(coinPanel());
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "ScenePurchaseCoin");
    h.back();
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneMakan");
    tap(backButton());
    h.wait(0.6);
    EXPECT_EQ(runningScreenName(), "SceneMasakTeflon");
}

TEST_F(SceneMakanTest, BackReturnsToTheStationOfTheDishsToolWithNoIngredient) {
    openWith({.alat = 3});
    tap(backButton());
    EXPECT_EQ(CustomVar::selectedBahan, -1);
    EXPECT_EQ(h.host().count(GlobalVar::CREATIVE_WRAPPER, "showCloseAdsMust"), 1);
    EXPECT_EQ(played("sfx/touch"), 1);
    const std::string music = h.audio().music();
    EXPECT_TRUE(music == "sfx/gameplay1.ogg" || music == "sfx/gameplay2.ogg") << music;
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneMasakPanci");
}

TEST_F(SceneMakanTest, TheBackKeyLeavesOnceAndADishWithoutAToolGoesBackToThePan) {
    openWith({.alat = 0});
    h.back();
    // The second press falls on a screen that is already leaving, so the host is asked once and
    // not twice.
    h.back();
    EXPECT_EQ(h.host().count(GlobalVar::CREATIVE_WRAPPER, "showCloseAdsMust"), 1);
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneMasakTeflon");
}

// Nothing to serve (opened without an ingredient, or back from the coin screen, which the dish left
// for): the plate stays empty, no hint points at it, nothing is logged, and the screen still works.
TEST_F(SceneMakanTest, WithNoIngredientThePlateIsEmptyAndTheScreenStillWorks) {
    struct Case {
        const char* name;
        bool throughTheCoinScreen;
    };
    for (const Case& c : {Case{"opened without one", false}, Case{"back from the coin screen", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> logged;
        // The sink holds a reference to logged, which lives for one pass of the loop; it is taken
        // off below before the list goes away.
        kit::setLogSink([&](std::string_view line) { logged.emplace_back(line); });
        if (c.throughTheCoinScreen) {
            openWith({.alat = 1, .koin = 0});
            tap(coinPanel());
            h.wait(0.6);
            ASSERT_EQ(h.sceneName(), "ScenePurchaseCoin");
            h.back();
        } else {
            openWith({.bahan = -1});
        }
        h.wait(2);
        EXPECT_EQ(h.sceneName(), "SceneMakan");
        EXPECT_TRUE(h.expectNoMissingPictures());
        EXPECT_TRUE(h.hidesPicture("gfx/PetunjukPerintah.png"));
        EXPECT_TRUE(h.showsPicture("gfx/SceneMakan/Piring.png"));
        drag({{334, 230}, monsterCentre()});
        // Longer than the 4.65 s a feeding needs to pay, so a drag from the empty plate that still
        // counted as food would be seen in the balance.
        h.wait(5);
        EXPECT_EQ(CustomVar::getKoin(), c.throughTheCoinScreen ? 0 : 150);
        EXPECT_EQ(playing(), anim("Idle"));
        kit::setLogSink({});
        for (const std::string& line : logged)
            EXPECT_EQ(line.find("ingredient picture"), std::string::npos) << line;
        tap(backButton());
        h.wait(0.6);
        EXPECT_EQ(h.sceneName(), "SceneMasakTeflon");
    }
}
