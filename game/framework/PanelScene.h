// The base of the screens that carry the pop-up panel: the free-coins offer, the claim of that
// reward after the video, the question before a purchase and the not-enough-coins pop-up, with the
// coin counter and the ten flying coins. The panel is built once here; each screen passes a
// PanelStyle with its own values (see PanelStyle.h) and overrides the callbacks it extends.
//
// Kinds and panelMode: the panel shows the contents of panelKind() (set it, then call
// showPanelKonfirmasi); while shown, panelMode holds the style's value for that kind and the back
// key is dispatched on it (close, claim, no; onBackWithoutPanel when no panel is open).
//
// A screen that waits for the host's video-finished report also derives from VideoRewardScene and
// forwards its showPanelKonfirmasi here:
//     void showPanelKonfirmasi() override { PanelScene::showPanelKonfirmasi(); }
//
// Guards the panel adds: a button acts only while its own contents are on screen (a second tap on
// a claim button sliding away pays nothing twice) and once the panel stands (a tap on a button
// still sliding in was meant for what stood there); a panel of no kind does not open; a panel that
// opens again within the video button's half-second wait takes the place of that video.
#pragma once

#include "framework/PanelStyle.h"
#include "framework/SceneLayer.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
} // namespace kit

class PanelScene : public SceneLayer {
public:
    static constexpr int REWARD_COINS = 10; // one watched video

    static constexpr std::string_view TEXT_QUESTION = "Are you sure to buy this item?";
    static constexpr std::string_view TEXT_SHORT_OF_COINS = "Sorry, your coins aren't enough !";
    static constexpr std::string_view TEXT_NO_VIDEO =
        "Video is unavailable at this moment. Please try again later or check your internet connection..";
    static constexpr std::string_view TITLE_NO_VIDEO = "Information";

    // Opens the panel with the contents of the current kind (nothing when the kind is None).
    virtual void showPanelKonfirmasi();
    // Closes it: panelMode 0, the panel and what it showed slide back to their parked places.
    virtual void hidePanelKonfirmasi();
    // A purchase's question answered Yes: it closes, and the kind goes back to none, so a video
    // report repeated or late finds no question to open again (Yes would buy the same thing twice).
    void closeAnsweredPurchase();

    // Click; kind = video offer; closes the panel.
    virtual void ButtonCloseCallback();
    // Click; closes the offer; no video: the platform's message box; else waits and plays it.
    virtual void ButtonVideoCallback();
    // Kind = reward claim (with its text picture), and asks the host to play the video.
    virtual void playVideo();
    // Click and coin sound; closes the claim, pays the 10 coins, flies the coins, counts them up.
    // The kind goes back to none: only a new video asked for opens a claim again.
    virtual void ButtonClaimCallback();
    // The purchase was confirmed. The screen's own; by default it only closes the panel.
    virtual void ButtonYesCallback();
    // Click; closes the purchase question.
    virtual void ButtonNoCallback();

    // Stops the layer's actions and every effect and moves by nextScene, once. When the move finds
    // no screen (one missing from the navigation table, or one that cannot be built) the screen
    // stays usable: stayAfterFailedMove.
    void afterClosing() override;

    PanelKind panelKind() const { return kind_; }
    // Sets the kind the next showPanelKonfirmasi shows (and the panel's tag, where the style keeps it).
    void setPanelKind(PanelKind kind);
    // What is on screen now (None when the panel is closed).
    PanelKind shownKind() const { return shown_; }
    // The panel last opened has come to rest (its slide is over): until then its buttons do nothing.
    bool panelStands() const;
    // True while the dimmer can be seen.
    bool dimmerShown() const;

protected:
    // Builds the dimmer, panel, text picture, message label, panel buttons (one menu) and the ten
    // flying coins, all parked or hidden, at the style's z-orders. Call it from build().
    void buildPanel(const PanelStyle& style);

    // The free-coins offer of a touch: when `layerPoint` lies on the coin panel, kind = video
    // offer and the panel opens. Answers whether it did.
    bool offerVideoAt(kit::Vec2 layerPoint);
    // Counts the shown coins by `delta` (countUp follows its sign): |delta| addKoin steps, the
    // k-th at startDelay + (k + 1) * seconds / |delta|.
    void countKoin(int delta, float seconds, float startDelay = 0);
    // The not-enough-coins pop-up outside the panel: frozen for its 2 s, then afterShortOfCoins.
    void showShortOfCoins();
    virtual void afterShortOfCoins() { unfreeze(); }

    // The purchase question shows the not-enough text with only close when this answers false.
    virtual bool canAffordPurchase() const { return true; }
    // The purchase question as a picture shown in the panel text's place; "" asks it with the label.
    virtual std::string purchaseQuestionPicture() const { return {}; }
    // What the label's question is about, shown above its text for a child who cannot read: the
    // item's picture, a coin and its price. No picture: the question stands alone.
    struct PurchaseItem {
        std::string picture;
        int price = 0;
    };
    virtual PurchaseItem purchaseItem() const { return {}; }
    // Runs with the delayed unfreeze after the panel closed (a modal panel: PanelHold::Modal).
    virtual void afterPanelHidden() {}

    // The screen stays after a move that found no screen: by default it takes input again and the
    // counter, whose pending steps the closing cancelled, shows the count it was heading for.
    virtual void stayAfterFailedMove();

    // The back key by panelMode; with no panel open, onBackWithoutPanel.
    void onBackKey() override;
    virtual void onBackWithoutPanel() {}

    const PanelStyle& panelStyle() const { return style_; }

    // The panel's elements, children of the layer (valid while it lives).
    kit::Node* dimmer = nullptr;
    kit::Sprite* panel = nullptr;
    kit::Sprite* panelText = nullptr;
    kit::Label* messageLabel = nullptr;
    // Carried by the message label above its text: the item and its price with the question, an
    // empty purse with the not-enough text.
    kit::Node* messageArt = nullptr;
    kit::Menu* panelMenu = nullptr;
    kit::MenuItemImage* claimButton = nullptr;
    kit::MenuItemImage* videoButton = nullptr;
    kit::MenuItemImage* closeButton = nullptr;
    kit::MenuItemImage* noButton = nullptr;  // nullptr without purchases
    kit::MenuItemImage* yesButton = nullptr; // nullptr without purchases

private:
    int modeOf(PanelKind kind) const;
    // Moves the contents of `kind` in (shown) or back to their parked places.
    void moveContents(PanelKind kind, bool in);
    // Dresses messageArt for the text the label now shows.
    void dressMessageArt(bool shortOfCoins);
    void showDimmer();
    void hideDimmer();

    PanelStyle style_;
    std::uint8_t dimmerOpacity_ = 255; // the dimmer's opacity when shown
    PanelKind kind_ = PanelKind::None;
    PanelKind shown_ = PanelKind::None;
    bool shortOfCoinsInside_ = false; // the purchase panel shows the not-enough text
    bool moved_ = false;              // afterClosing has moved on: a second closing does nothing
    double shownAt_ = -1;             // the engine's time when the panel last opened
};
