// The blender: the parts and the grinding shared by the blender station (SceneMasakBlender, a whole
// ingredient) and the knife station's blender mode (SceneMasakPisau, the cut pieces). What sinks
// into the jar (the one ingredient, or the pieces) stays with each station; everything else is here.
//
//   parts     blade, blended mass, jar, lid and power button, added one by one (each station adds
//             them in its own drawing order) to one parent node at one z, with every y raised by
//             `raise` (0 for a raised layer, CustomVar::jarakY for the knife's layer, which stays
//             put). The blended mass is a clipping node whose stencil is the jar's picture
//             (its texels above an alpha of 0.3): three strips A, B, C of the blended picture
//             (x −80, 320, 720; y 225) and the bubbles show only inside the jar's glass.
//   landing   liftLidAndBlade() parks lid and blade 800 up, or higher where a tall frame would
//             see them there (both by the same lift(), so they land together); landLidAndBlade()
//             brings them down after 0.5 s over 1.0 s and calls back when the lid is down.
//   press     the blade spins (scale x 0.2 and back, 0.4 s each, for ever), the power button shows
//             its pressed picture, the "sfx/mixer" loop starts (unless a loop already plays) and
//             the band takes one step.
//   frame     while the power button is held: every 40th frame a bubble of the effect colour
//             (suffix A-D, position x 150-500, y 468-600 raised, opacity 200, drawn from
//             GlobalVar::getRandom in that order); every bubble above opacity 9 loses 1, the
//             others are hidden and dropped; the band takes one step. (A calm screen, kit::Calm,
//             makes bubbles less often.)
//   band step each strip rises 5 while below 375 (raised), then moves 10 left; then the wrap:
//             B left of 100 sends A to C + 400, then C left of 100 sends B to A + 400, then A left
//             of 100 sends C to B + 400. From 225 the band rises to 375 in 30 steps and stays.
//   release   the power button shows its released picture, the spin stops (the blade back to
//             scale 1), the loop stops, every bubble fades out over 1 s.
//
// The frame counter carries over between holds: the first bubble of a second hold comes 40 frames
// after the last one of the first. Bubbles that have faded to nothing leave the mass, so a long
// session does not pile up hidden sprites.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
class ClippingNode;
class Node;
class Sprite;
} // namespace kit

class BlenderWorks {
public:
    static constexpr int FRAMES_PER_BUBBLE = 40;
    static constexpr float BAND_START_Y = 225;
    static constexpr float BAND_TOP_Y = 375;
    static constexpr float BAND_RISE = 5;
    static constexpr float BAND_SCROLL = 10;
    static constexpr float STRIP_SPACING = 400;
    static constexpr float WRAP_X = 100;
    static constexpr int BUBBLE_OPACITY = 200;
    static constexpr int BUBBLE_GONE_OPACITY = 9; // at or below it a bubble is hidden
    static constexpr float BUBBLE_FADE_SECONDS = 1;
    static constexpr float LIFT = 800; // lid and blade wait at least this far above their places

    static constexpr std::string_view RELEASED_PICTURE = "gfx/SceneMasakBlender/ButtonPower1.png";
    static constexpr std::string_view PLACEHOLDER_MASS = "gfx/BahanGurita6.png";
    static constexpr std::string_view LOOP_SOUND = "sfx/mixer";

    // The picture stem of an ingredient's bubbles ("EfekMerah1"), or "" for an ingredient the
    // blender does not take (8, 9, or outside the table).
    static std::string_view effectColourOf(int ingredient, bool fried);

    // Parts go into `parent` at local z `z`; every y is raised by `raise`. `pressedPicture` is what
    // the power button shows while held. `loopSoundId` is the owning station's id of its looping
    // sound (−1 for none): the mixer starts only when nothing loops, and stopping clears it.
    BlenderWorks(kit::Node& parent, int z, float raise, std::string_view pressedPicture, int& loopSoundId);
    ~BlenderWorks();
    BlenderWorks(const BlenderWorks&) = delete;
    BlenderWorks& operator=(const BlenderWorks&) = delete;

    // The parts, each added to the parent when called (the caller chooses the drawing order).
    kit::Sprite* addBlade();
    kit::ClippingNode* addMass();
    kit::Sprite* addJar();
    kit::Sprite* addLid();
    kit::Sprite* addPowerButton();

    // Shows or hides every part that has been added (the strips included).
    void setShown(bool shown);
    // The strips take the blended picture and are shown.
    void showBlended(std::string_view picture);
    // The bubbles' colour for this ingredient; kept as it was when the ingredient has none.
    void chooseEffectColour(int ingredient, bool fried);
    const std::string& effectColour() const { return effectColour_; }

    void liftLidAndBlade();
    // How far above their places the lid and blade wait (LIFT until liftLidAndBlade measures it).
    float lift() const { return lift_; }
    // The lid and the blade come down (after 0.5 s, over 1.0 s); `landed` runs when the lid is down.
    void landLidAndBlade(std::function<void()> landed);

    // Whether a touch at `location` (world points) is on the shown power button's box.
    bool isOnPowerButton(kit::Vec2 location) const;
    void press();
    void frame();
    void release();
    // Whether the power button is a switch (tap to start, tap to stop: a grown-up's option for
    // hands that cannot hold) rather than held.
    static bool tapsOnAndOff();
    // One step of the band: rise, scroll, wrap.
    void stepBand();

    kit::Sprite* blade() const { return blade_; }
    kit::ClippingNode* mass() const { return mass_; }
    kit::Sprite* jar() const { return jar_; }
    kit::Sprite* lid() const { return lid_; }
    kit::Sprite* powerButton() const { return power_; }
    // Strips A, B, C (nullptr before addMass).
    const std::array<kit::Sprite*, 3>& strips() const { return strips_; }
    // The bubbles still in the mass, oldest first.
    const std::vector<kit::RefPtr<kit::Sprite>>& bubbles() const { return bubbles_; }
    int effectCounter() const { return effectCounter_; }

private:
    kit::Sprite* addPart(std::string_view picture, kit::Vec2 at);
    void makeBubble();

    kit::Node& parent_;
    int z_;
    float raise_;
    std::string pressedPicture_;
    int& loopSoundId_;

    kit::Sprite* blade_ = nullptr;
    kit::ClippingNode* mass_ = nullptr;
    kit::Sprite* jar_ = nullptr;
    kit::Sprite* lid_ = nullptr;
    kit::Sprite* power_ = nullptr;
    std::array<kit::Sprite*, 3> strips_{};
    std::vector<kit::RefPtr<kit::Sprite>> bubbles_;
    std::string effectColour_;
    int effectCounter_ = 0;
    float lift_ = LIFT;
};
