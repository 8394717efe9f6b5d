// The frame every cooking station shares (VesselStation's pot, pan and grill; the oven; the knife):
//
//   buttons   tool and ingredient at the bottom corners, home and next at the top, in one menu
//             at z 1 (a station may add its own items to it); each calls its Button…Callback
//   opening   popInButtons(): the four grow in from scale 0, and Next waits 200 points off the
//             right edge until slideNextIn() brings it in, once, pulsing
//   hint      pointHintAt(): the first-visit arrow stands over a button, blinking
//   leaving   leaveBy(code) closes and clicks; moveAway() is the shared afterClosing: it stops
//             the layer's actions and every effect, brings the main theme back on the way home
//             or back to the monsters, and moves by the navigation table
//   defaults  home, next, tool and ingredient leave by HOME, NEXT, TO_TOOLS and TO_PANTRY (nothing
//             while frozen), the back key by TO_MONSTERS; afterClosing() moves away and takes input
//             again over a pushed selection. A station overrides what it does differently.
#pragma once

#include "framework/SceneLayer.h"

#include "engine/base/Geometry.h"

#include <initializer_list>

namespace kit {
class MenuItem;
class MenuItemImage;
class Node;
class Sprite;
} // namespace kit

class StationLayer : public SceneLayer {
public:
    // Where a station leaves to (its nextScene codes); a station with more exits extends these.
    struct Exit {
        enum : int { HOME = 0, NEXT = 1, TO_TOOLS = 2, TO_PANTRY = 3, TO_MONSTERS = 4 };
    };

    virtual void ButtonAlatCallback() { leave(Exit::TO_TOOLS); }
    virtual void ButtonBahanCallback() { leave(Exit::TO_PANTRY); }
    virtual void ButtonHomeCallback() { leave(Exit::HOME); }
    virtual void ButtonNextCallback() { leave(Exit::NEXT); }

    void afterClosing() override;
    // Next has slid in (slideNextIn runs once).
    bool nextSlidIn() const { return nextSlidIn_; }

protected:
    void onBackKey() override { leaveBy(Exit::TO_MONSTERS); }

    // The four corner buttons, with `extra` items first, in one menu at z 1.
    void addCornerButtons(std::initializer_list<kit::RefPtr<kit::MenuItem>> extra = {});
    // Home, Next, tool and ingredient grow from 0 to 1 over 0.5 s; Next is parked off the screen.
    void popInButtons();
    // The arrow turns to point down at `button`, stands 100 above it and blinks once a second.
    void pointHintAt(kit::Sprite* arrow, const kit::Node* button);
    // Next slides in from its parking place after `delay` seconds and pulses for ever; once only.
    void slideNextIn(float delay = 0);
    // nextScene = code, close, then "sfx/touch" (after the closing, so a move does not silence it).
    // Unlike SceneLayer::leave it does not look at `frozen`.
    void leaveBy(int code);
    // The shared afterClosing; answers whether a selection screen was pushed over the station.
    bool moveAway();

    kit::MenuItemImage* buttonAlat = nullptr;
    kit::MenuItemImage* buttonBahan = nullptr;
    kit::MenuItemImage* buttonHome = nullptr;
    kit::MenuItemImage* buttonNext = nullptr;

private:
    bool nextSlidIn_ = false;
};
