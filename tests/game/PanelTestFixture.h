// What the tests of the panel screens (menu, monster selection, the panel itself) stand on: the real
// game launched headless, a screen put on the stage, and nodes found by what they show (a picture
// path or a text), tapped through the real input path.
#pragma once

#include "GameTestDoubles.h"
#include "ScreenProbe.h"
#include "StandInScreens.h"
#include "engine/automation/NodeQuery.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "host/HostCallbacks.h"
#include "host/VideoVar.h"

#include <string>
#include <string_view>
#include <vector>

class StandInTeflon : public StandIn<StandInTeflon> {
public:
    static constexpr std::string_view NAME = "SceneMasakTeflon";
};

class PanelScreenTest : public GameRunTest {
protected:
    // Launches, then puts the named screen on the stage at once (the splash is skipped).
    void startAt(std::string_view name) {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(showScreen(name));
        ASSERT_EQ(runningScreenName(), name);
    }
    void run(double seconds) { loop->runSeconds(seconds, false); }
    void tick(int n = 1) { loop->runTicks(n, false); }

    // The topmost sprite showing `picture` (shown ones first; nullptr when none).
    static kit::Sprite* showing(std::string_view picture, bool shownOnly = true) {
        kit::Sprite* found = nullptr;
        for (kit::Node* n : probe::allNodes()) {
            auto* s = dynamic_cast<kit::Sprite*>(n);
            if (s && s->picturePath() == picture && (!shownOnly || s->isShown())) found = s;
        }
        return found;
    }
    static std::vector<kit::Sprite*> allShowing(std::string_view picture) {
        std::vector<kit::Sprite*> out;
        for (kit::Node* n : probe::allNodes()) {
            auto* s = dynamic_cast<kit::Sprite*>(n);
            if (s && s->picturePath() == picture) out.push_back(s);
        }
        return out;
    }
    // The label whose text is `text`, or nullptr.
    static kit::Label* labelShowing(std::string_view text) {
        for (kit::Node* n : probe::allNodes()) {
            auto* l = dynamic_cast<kit::Label*>(n);
            if (l && l->text() == text) return l;
        }
        return nullptr;
    }
    // The coin counter: the label standing on the coin panel.
    static kit::Label* coinCounter() {
        kit::Sprite* panel = showing("gfx/PanelCoin.png", false);
        if (!panel) return nullptr;
        for (kit::Node* n : probe::allNodes()) {
            auto* l = dynamic_cast<kit::Label*>(n);
            if (l && l->parent() == panel->parent() && l->position() == panel->position()) return l;
        }
        return nullptr;
    }
    static std::string coinText() {
        kit::Label* l = coinCounter();
        return l ? l->text() : std::string("(no counter)");
    }
    // The centre of a node's box, in world points.
    static kit::Vec2 centreOf(const kit::Node* node) {
        kit::Rect box = node->boundingBox();
        kit::Vec2 local{box.midX(), box.midY()};
        return node->parent() ? node->parent()->convertToWorldSpace(local) : local;
    }
    // Where a node stands, in world points.
    static kit::Vec2 worldPosition(const kit::Node* node) { return kit::worldPosition(*node); }
    // Taps the middle of the topmost visible node showing `picture`, then lets one more tick run;
    // fails, saying what is on the screen, when none shows it.
    ::testing::AssertionResult tapPicture(std::string_view picture) {
        ::testing::AssertionResult tapped = h.tapPicture(picture);
        if (tapped) tick();
        return tapped;
    }
    void back() {
        loop->pressKey(kit::KeyCode::Back);
        tick();
    }
    // The host reports the rewarded video watched; taken on the next frame.
    void finishVideo() {
        HostCallbacks::onVideoFinished(VideoVar::videoKey(VideoVar::GET_FREE_COIN, 1));
        tick();
    }
    int played(std::string_view sound) { return audio().timesPlayed(std::string(sound) + ".ogg"); }
    int interstitials() { return host().count(GlobalVar::CREATIVE_WRAPPER, "showInterstitial"); }

    // The panel's buttons and texts, by picture.
    static constexpr std::string_view VIDEO_BUTTON = "gfx/SceneKonfirmasiPembelian/ButtonVideo1.png";
    static constexpr std::string_view CLAIM_BUTTON = "gfx/SceneKonfirmasiPembelian/ButtonClaim1.png";
    static constexpr std::string_view CLOSE_BUTTON = "gfx/ButtonClose1.png";
    static constexpr std::string_view YES_BUTTON = "gfx/SceneKonfirmasiPembelian/ButtonYes1.png";
    static constexpr std::string_view NO_BUTTON = "gfx/SceneKonfirmasiPembelian/ButtonNo1.png";
    static constexpr std::string_view PANEL = "gfx/SceneKonfirmasiPembelian/Panel.png";
    static constexpr std::string_view COIN_PANEL = "gfx/PanelCoin.png";
    static constexpr std::string_view FLYING_COIN = "gfx/Coin.png";

    // A node is on the visible screen (its centre inside the 640-wide frame's visible height).
    static bool onScreen(const kit::Node* node) {
        kit::Vec2 c = centreOf(node);
        kit::Size v = kit::Engine::get().director().visibleSize();
        return node->isShown() && c.x >= 0 && c.x <= v.width && c.y >= 0 && c.y <= v.height;
    }
};
