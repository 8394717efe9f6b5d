// What the tool and the ingredient selections share: screens pushed over a cooking station that
// sell for coins, with the pop-up panel (free coins by video, its claim, the purchase question),
// a home button that pops back to the station, and the back key by panelMode.
//
// Coins. While the screen runs, the count it shows is CustomVar::Koin, stepped one coin at a time
// as purchases count down and rewards count up; the store hears of it only when the screen is
// left. Prices are compared with, and the store is given, the count the steps are heading to, so
// leaving or buying again while a count is still running neither loses nor skips a coin (nor
// lets two purchases spend the same coins).
#pragma once

#include "framework/PanelScene.h"
#include "host/VideoVar.h"

#include "engine/base/Color.h"

namespace kit {
class MenuItemImage;
} // namespace kit

class ShopSelection : public PanelScene, public VideoRewardScene {
public:
    void showPanelKonfirmasi() override { PanelScene::showPanelKonfirmasi(); }

    // Click; stores the coins and pops back to the station beneath. Ignored once a choice has
    // started the screen's way out: the choice has already been paid for and goes through.
    void ButtonHomeCallback();
    // Claims the video's 10 coins (counting up), owed to the store from now on.
    void ButtonClaimCallback() override;
    // Leaves by the choice; when its screen is not there to go to, stays usable instead.
    void afterClosing() override;

    // The coin count the running steps are heading to: what the store will be given.
    int balance() const { return balance_; }

protected:
    // The panel as both selections have it: a plain colour dimmer (its alpha is its opacity), all
    // of it at z 2 over the screen, coins flying in at z 5, the reward counted onto the shown count.
    void buildShop(kit::Color4B dimmer);
    // The shared opening: frozen, the home button and the coin panel grow in over 0.2 s, the shown
    // count is loaded from the store.
    void openShop();

    bool canPay(int price) const { return balance_ >= price; }
    // Spends `price` coins, counted down over `seconds`.
    void pay(int price, float seconds);
    // Writes the coin count to the store (on every way out).
    void storeKoin();
    // The screen is on its way out by a choice: frozen for good, home ignored.
    void beginChoice();
    bool choosing() const { return choosing_; }
    // The free-coins offer of a touch on the coin panel, while no panel dims the screen.
    void offerVideoUnlessDimmed(kit::Vec2 layerPoint);

    void onBackWithoutPanel() override { ButtonHomeCallback(); }

    kit::MenuItemImage* homeButton = nullptr;

private:
    int balance_ = 0;
    bool choosing_ = false;
};
