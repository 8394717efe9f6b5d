// The settings page: each link hands its request to the host once, with a click, and the page
// stays; the close button and the back key fade back to the menu once, however often they are
// pressed; the page takes input while it slides in.
#include "DishScreenFixture.h"

#include "host/GlobalVar.h"

#include "engine/platform/RecordingHostBridge.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 5> kLinkMethods = {"showRate", "showMore", "showMail", "showFacebook",
                                                          "showTwitter"};

class SceneSettingTest : public DishScreenFixture {
protected:
    void openPage() {
        open("SceneSetting");
        h.host().clearCalls();
    }
    int asked(std::string_view method) { return h.host().count(GlobalVar::CREATIVE_WRAPPER, method); }
    int linksAsked() {
        int n = 0;
        for (std::string_view m : kLinkMethods)
            n += asked(m);
        return n;
    }
    // Screens report themselves once when they are built.
    int built(std::string_view screen) {
        int n = 0;
        for (const kit::HostCall& c : h.host().calls())
            n += c.method == "logEvent" && c.argument == screen;
        return n;
    }
    int menusBuilt() { return built("SceneMenu"); }
};

struct LinkCase {
    std::string_view picture;
    kit::Vec2 place; // layer point where the button rests
    std::string_view method;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.method; }

class SceneSettingLinkTest : public SceneSettingTest, public ::testing::WithParamInterface<LinkCase> {};

} // namespace

TEST_P(SceneSettingLinkTest, TheLinkAsksTheHostOnceWithAClickAndThePageStays) {
    openPage();
    h.wait(1.0);
    kit::Node* link = button(GetParam().picture);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(kit::worldPosition(*link), world(GetParam().place)); // this picture stands there
    tap(GetParam().place);
    EXPECT_EQ(asked(GetParam().method), 1);
    EXPECT_EQ(linksAsked(), 1) << "no other link may be asked";
    EXPECT_EQ(played("sfx/touch"), 1);
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneSetting");
    EXPECT_FALSE(runningScreen()->frozen());

    tap(GetParam().place); // and again: every press is a request
    EXPECT_EQ(asked(GetParam().method), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Links, SceneSettingLinkTest,
    ::testing::Values(LinkCase{"gfx/SceneSetting/ButtonRate1.png", {104, 409}, "showRate"},
                      LinkCase{"gfx/SceneSetting/ButtonMore1.png", {104, 332}, "showMore"},
                      LinkCase{"gfx/SceneSetting/ButtonMail1.png", {104, 254}, "showMail"},
                      LinkCase{"gfx/SceneSetting/ButtonFacebook1.png", {104, 176}, "showFacebook"},
                      LinkCase{"gfx/SceneSetting/ButtonTwet1.png", {104, 98}, "showTwitter"}),
    [](const auto& info) { return std::string(info.param.method); });

TEST_F(SceneSettingTest, CreationReportsThePageAndHidesTheBanner) {
    ASSERT_NO_FATAL_FAILURE(start());
    h.host().clearCalls();
    h.engine().director().replaceScene(Navigation::create("SceneSetting"));
    EXPECT_EQ(built("SceneSetting"), 1);
    EXPECT_EQ(h.host().count(GlobalVar::CREATIVE_WRAPPER, "hideBanner"), 1);
}

TEST_F(SceneSettingTest, ThePageTakesInputWhileItSlidesIn) {
    openPage();
    // The close button slides down from the start; press it on its way.
    h.wait(0.1);
    kit::Node* close = button("gfx/ButtonClose1.png");
    ASSERT_NE(close, nullptr);
    const kit::Vec2 closeAt = kit::worldPosition(*close);
    // The links fly in unseen and grow in place after 0.5 s: rate is still growing at 0.6 s.
    h.wait(0.5);
    kit::Node* rate = button("gfx/SceneSetting/ButtonRate1.png");
    ASSERT_NE(rate, nullptr);
    EXPECT_GT(rate->numberOfRunningActions(), 0u);
    tap({104, 409});
    EXPECT_EQ(asked("showRate"), 1);

    h.tap(closeAt);
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneMenu");
}

// The way out: the close button (false) or the back key (true).
class SceneSettingCloseTest : public SceneSettingTest, public ::testing::WithParamInterface<bool> {
protected:
    void press() {
        if (GetParam())
            h.back();
        else
            tap({565, 468});
    }
};

TEST_P(SceneSettingCloseTest, LeavesForTheMenuOnceWithOneClick) {
    openPage();
    h.wait(1.0);
    press();
    press(); // a second press as the fade begins
    EXPECT_TRUE(h.engine().director().isTransitioning());
    tap({104, 409}); // a link during the fade asks nothing
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneMenu");
    EXPECT_EQ(menusBuilt(), 1);
    EXPECT_EQ(played("sfx/touch"), 1);
    EXPECT_EQ(linksAsked(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, SceneSettingCloseTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BackKey" : "CloseButton"; });

TEST_F(SceneSettingTest, ADoubleTapOnCloseInOneFrameLeavesOnce) {
    openPage();
    h.wait(1.0);
    h.loop().tap(world({565, 468}));
    h.loop().tap(world({565, 468}));
    h.ticks(1);
    h.wait(0.6);
    EXPECT_EQ(h.sceneName(), "SceneMenu");
    EXPECT_EQ(menusBuilt(), 1);
    EXPECT_EQ(played("sfx/touch"), 1);
}

TEST_F(SceneSettingTest, TheMenusSettingsButtonLeadsHereAndBack) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(h.waitForScene("SceneMenu", 10));
    h.wait(2.0);
    ASSERT_TRUE(h.tapPicture("gfx/SceneMenu/ButtonSetting1.png"));
    ASSERT_TRUE(h.waitForScene("SceneSetting", 1));
    h.wait(1.0);
    EXPECT_TRUE(h.showsPicture("gfx/SceneSetting/Panel.png", world({320, 247})));
    h.back();
    ASSERT_TRUE(h.waitForScene("SceneMenu", 1));
    EXPECT_EQ(menusBuilt(), 2);
}
