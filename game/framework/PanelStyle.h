// How one screen's copy of the pop-up panel differs from the others: its panelMode values, its
// z-orders and dimmer, whether it freezes the screen, how the video and the reward go. The defaults
// are the common case (the character selection); each screen states only where it differs, in its
// own file, and hands the style to PanelScene::buildPanel.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

// Which contents the panel shows when it opens. It stays set after the panel closes: that is how the
// video button prepares the claim panel the host's video-finished report opens.
enum class PanelKind {
    None,        // nothing chosen yet: the panel opens empty
    VideoOffer,  // "watch a video for 10 coins": close and video buttons
    RewardClaim, // "here are your coins": claim button
    Purchase,    // "Are you sure to buy this item?": yes and no (or, short of coins, close)
};

// How the dimmer comes and goes when a reward is claimed.
enum class ClaimFlash {
    None,         // it simply hides with the panel
    ShowThenHide, // shown again, hidden 1.0 s later
    FadeOut,      // shown at full opacity, fades out over 1.0 s
};

// Where the ten coins of a reward come from.
enum class RewardPayment {
    Balance,   // the stored balance takes +10 at once; the counter counts up from the old balance
    ShownOnly, // the screen keeps and stores its own balance; CustomVar::Koin steps up from where it is
};

// The not-enough-coins pop-up of the screens that show it outside the panel.
enum class PopUpLook {
    Scale, // panel and text grow in (back-out), stay, shrink away (back-in); the dimmer fades with them
    Fade,  // panel and text fade in, stay, fade out; no dimmer
};

struct PanelStyle {
    // panelMode while each kind is on screen; 0 for a kind the screen never shows. The close-only
    // panel (not enough coins inside the panel) uses offerMode, since it too is left by "close".
    int offerMode = 1;
    int claimMode = 2;
    int purchaseMode = 3;

    // Z-orders within the screen's layer.
    int dimmerZ = 2;
    int panelZ = 2;
    int textZ = 3;
    int messageZ = 2;
    int buttonsZ = 3;
    int flyingCoinsZ = 5;

    // The dimmer: the full-screen picture "gfx/BGTransparan.png", or a colour layer covering the
    // screen (its alpha is its opacity).
    bool dimmerIsPicture = true;
    kit::Color4B dimmerColor{0, 0, 0, 150};

    // The panel text picture's shown and parked places.
    kit::Vec2 textShown{306, 411};
    kit::Vec2 textParked{306, 1547};

    // Opening the panel: plays "sfx/moveDown"; sets frozen (and, with unfreezesAfterHide, clears it
    // 0.5 s after the panel closes); slides in from 1136 points above wherever the panel is
    // (instead of from its parked place).
    bool playsOpenSound = true;
    bool freezesOnOpen = true;
    bool unfreezesAfterHide = true;
    bool entersFromAboveCurrent = false;

    // Buttons that return at once while frozen (the others act while an open panel keeps it set).
    bool closeAndVideoTestFrozen = false;
    bool claimTestsFrozen = false;
    // Offers yes and no buttons (the purchase question).
    bool hasPurchase = true;

    // The video: the video button freezes the screen while it waits; the claim panel opens when the
    // host reports the end (claimOpensAfter < 0) or that many seconds after the video was asked for.
    bool freezesWhileWaiting = true;
    float claimOpensAfter = -1;

    // The claim: clears frozen at once; how the dimmer flashes; where the coins come from; whether
    // the ten coins fly, from where and after what delay (the counter's ten steps follow them).
    bool claimUnfreezesAtOnce = false;
    ClaimFlash claimFlash = ClaimFlash::FadeOut;
    RewardPayment payment = RewardPayment::Balance;
    bool flyCoins = true;
    kit::Vec2 coinFlightStart{320, 426};
    float coinFlightStepY = -10;
    float coinFlightDelay = 0;

    // The not-enough-coins pop-up (showShortOfCoins) and where it appears.
    PopUpLook popUpLook = PopUpLook::Scale;
    kit::Vec2 popUpAt{320, 365};
};
