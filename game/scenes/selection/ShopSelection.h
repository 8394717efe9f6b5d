// What the tool and the ingredient selections share: screens pushed over a cooking station that
// sell for coins, with the pop-up panel (free coins by video, its claim, the purchase question),
// a home button that pops back to the station, and the back key by panelMode. A touch takes the
// first item the screen finds under it: one for sale asks the purchase question, any other is
// chosen; the same touch on the coin panel offers free coins.
//
// Coins. The screen keeps the balance the running steps are heading to, and stores it at once with
// what it buys (one commit: the item and its price, never one without the other) or with a video's
// reward. The count it shows is CustomVar::Koin, stepped one coin at a time as purchases count down
// and rewards count up. Prices are compared with the balance, so buying again while a count is
// still running neither skips a coin nor lets two purchases spend the same coins.
#pragma once

#include "engine/base/Color.h"
#include "framework/PanelScene.h"
#include "framework/Router.h"
#include "host/VideoVar.h"
#include "state/CustomVar.h"

namespace kit {
class MenuItemImage;
} // namespace kit

class ShopSelection : public PanelScene, public VideoRewardScene {
public:
    // Where a selection leaves to (its nextScene codes): a choice leaves by the tool code (1-6) of
    // the station it leads to; home pops back to the station beneath.
    struct Exit {
        enum : int { BACK_TO_STATION = Router::BACK_TO_STATION };
    };

    // The tint of an item that cannot be chosen now.
    static constexpr kit::Color3B GREY{102, 102, 102};

    // Frozen, the home button and the coin panel grow in over 0.2 s, the shown count is loaded
    // from the store; then afterOpening at once.
    void playOpening() override;
    // Takes input and greys out what cannot be chosen now.
    void afterOpening() override;
    // Frozen for good; leaves by nextScene 0.5 s later.
    void playClosing() override;
    void showPanelKonfirmasi() override { PanelScene::showPanelKonfirmasi(); }

    // Greys out the items that do not suit the dish as it is now.
    virtual void cekEnabled() = 0;

    // Click; pops back to the station beneath. Ignored once a choice has
    // started the screen's way out: the choice has already been paid for and goes through.
    void ButtonHomeCallback();
    // Claims the video's 10 coins (counting up), stored at once.
    void ButtonClaimCallback() override;
    // Leaves by the choice; when its screen is not there to go to, stays usable instead.
    void afterClosing() override;

    // The coin count the running steps are heading to: the stored balance.
    int balance() const { return balance_; }

protected:
    int touchedIndex = -1; // the item last chosen or offered for sale

    // The panel as both selections have it: a plain colour dimmer (its alpha is its opacity), all
    // of it at z 2 over the screen, coins flying in at z 5, the reward counted onto the shown count.
    void buildShop(kit::Color4B dimmer);

    // The item a touch at `layerPoint` takes, -1 for none.
    virtual int itemAt(kit::Vec2 layerPoint) const = 0;
    // True when the item must be bought before it can be chosen.
    virtual bool forSale(int item) const = 0;
    // The item was touched and can be chosen: the screen's way out begins.
    virtual void choose(int item, kit::Vec2 layerPoint) = 0;

    bool canPay(int price) const { return balance_ >= price; }
    // Spends `price` coins on what `bought` stores, both in one commit; counted down over `seconds`.
    void pay(int price, float seconds, CustomVar::Change bought);
    // The next screen starts from the balance, not from a count still running; the balance is
    // written once more (on every way out).
    void settleShownKoin();
    // The screen is on its way out by a choice: frozen for good, home ignored.
    void beginChoice();
    bool choosing() const { return choosing_; }

    bool onTouchBegan(const kit::Touch& touch) override;
    void onBackWithoutPanel() override { ButtonHomeCallback(); }

    kit::MenuItemImage* homeButton = nullptr;

private:
    int balance_ = 0;
    bool choosing_ = false;
};
