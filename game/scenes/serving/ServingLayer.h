// The frame every serving screen shares: the back and next buttons at the top, the hint arrow that
// sweeps from the food down to the plate, and the drag that carries one sprite onto the plate.
//
//   opening   the buttons pop in from scale 0; the next button waits 200 points off the right edge
//             until the dish is served; the hint arrow starts its sweep
//   drag      beginDrag() on a touch that grabs the sprite; the sprite follows the touch, and where
//             the touch ends decides: its box meeting the plate's calls dropOnPlate(), anywhere
//             else dropMissed(); a serve slides the next button in, a miss restarts the hint
//   leaving   back: a fresh station of the same tool with no ingredient selected; next: eating
//
// The screens themselves decide what can be grabbed, where it goes and how it lands.
#pragma once

#include "framework/SceneLayer.h"

#include "engine/base/Geometry.h"

#include <string_view>

namespace kit {
class MenuItemImage;
class Node;
class Sprite;
} // namespace kit

class ServingLayer : public SceneLayer {
public:
    // Where a serving screen leaves to (its nextScene codes): its station, or on to eating.
    struct Exit {
        enum : int { BACK = 0, NEXT = 1 };
    };

    // Back to the station the dish came from, with no ingredient selected.
    void ButtonBackCallback();
    // On to the eating scene; off the screen until the dish is served.
    void ButtonNextCallback();

protected:
    // Where the hint arrow sits (flipped, turned by `rotation`) and how far each sweep carries it.
    struct Hint {
        kit::Vec2 position;
        float rotation = 0;
        kit::Vec2 sweep;
        int z = 0;
    };

    ServingLayer(Hint hint, float nextPulseScale) : hintLayout_(hint), nextPulseScale_(nextPulseScale) {}

    // Building blocks of build() (with addPicture), in the order a screen adds its elements.
    // The dish's picture; an empty sprite (nothing to drag) when no ingredient is selected.
    kit::Sprite* addFood(int pictureNumber, kit::Vec2 position, int z = 0);
    void addHint();
    void addButtons();

    void playOpening() override;
    void onBackKey() override { ButtonBackCallback(); }

    // True when the sprite shows a dish and `point` (layer space) lies in its box.
    static bool hits(const kit::Node* sprite, kit::Vec2 point);
    // A touch grabbed `dragged`: the hint stops and hides, the grab offset is kept.
    void beginDrag(kit::Node* dragged, kit::Vec2 point);
    // Where the dragged sprite follows the touch to.
    kit::Vec2 dragTarget(kit::Vec2 point) const { return point - grabOffset; }
    // The dragged sprite follows the touch.
    void onTouchMoved(const kit::Touch& touch) override;
    // Ends a drag (if one is in progress) by dropOnPlate() or dropMissed().
    void onTouchEnded(const kit::Touch& touch) override;
    // A drag taken back by the platform is a miss, wherever the sprite was: it goes back.
    void onTouchCancelled(const kit::Touch& touch) override;
    // The dragged sprite was let go over the plate, or anywhere else.
    virtual void dropOnPlate() = 0;
    virtual void dropMissed() = 0;
    // The dish is on the plate: the next button slides in and pulses.
    void slideNextIn();
    // A missed drop: the hint goes back to its place and sweeps again, hidden until its first show.
    void restartHint();

    bool dragging = false;
    kit::Vec2 grabOffset;
    kit::Sprite* plate = nullptr;
    kit::Sprite* hintArrow = nullptr;
    kit::MenuItemImage* buttonBack = nullptr;
    kit::MenuItemImage* buttonNext = nullptr;

private:
    void sweepHint();

    bool nextSlidIn_ = false; // slideNextIn runs once
    kit::Node* dragged_ = nullptr;

    Hint hintLayout_;
    float nextPulseScale_;
};
