// How one screen's copy of the pop-up panel differs from the others. Two choices say how it treats
// the screen's input (PanelHold, ClaimHold); the rest is its panelMode values, its look and how the
// reward goes. The defaults are the common case (the character selection); each screen states only
// where it differs, in its own file, and hands the style to PanelScene::buildPanel.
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

// How the panel holds the screen's input.
enum class PanelHold {
    // The panel is the screen's only input while it is up: opening freezes the screen (cancelling a
    // pending unfreeze), closing frees it 0.5 s later, and a video asked for keeps it frozen until
    // the claim. The panel's buttons act while the screen is frozen.
    Modal,
    // The screen stays live under the panel: opening and closing leave frozen alone, and close and
    // video do nothing while the screen is frozen (opening, or on its way out).
    Live,
};

// What the claim button does about frozen.
enum class ClaimHold {
    KeepsFrozen,        // the screen stays frozen until the panel's closing frees it
    UnfreezesAtOnce,    // the screen takes input again the moment the reward is claimed
    RefusedWhileFrozen, // nothing while the screen is frozen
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
    PanelHold hold = PanelHold::Modal;
    ClaimHold claim = ClaimHold::KeepsFrozen;

    // panelMode while each kind is on screen; 0 for a kind the screen never shows (a screen with no
    // purchase mode has no yes and no buttons). The close-only panel (not enough coins inside the
    // panel) uses offerMode, since it too is left by "close".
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

    // Opening the panel: plays "sfx/moveDown"; slides in from a frame's height above wherever the
    // panel is (instead of from its parked place).
    bool playsOpenSound = true;
    bool entersFromAboveCurrent = false;

    // The video: the claim panel opens when the host reports the end (claimOpensAfter < 0) or that
    // many seconds after the video was asked for.
    float claimOpensAfter = -1;

    // The claim: how the dimmer flashes; where the coins come from; whether the ten coins fly, from
    // where and after what delay (the counter's ten steps follow them).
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
