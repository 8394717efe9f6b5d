// The pot, the frying pan and the grill: one station design whose three variants differ only in the
// VesselTable each hands in (SceneMasakPanci, SceneMasakTeflon, SceneMasakBakaran).
//
// The selected ingredient lies in the vessel as one rigid body in a Chipmunk space of the station's
// own, closed in by a loop of static wall segments. Dragging on the piece tilts the vessel: the drag
// vector becomes the space's gravity, and it stays after the finger lifts, so the piece keeps
// sliding towards the side last dragged to. Two pictures ride the body, the ingredient as it came
// and as this vessel leaves it, cross-fading over 10 s. Whatever way the player leaves, the new
// processing state is written into CustomVar.
//
// Sections: the table; the station (lifecycle, buttons, dragging, the piece, the heat).
#pragma once

#include "scenes/stations/StationLayer.h"

#include "engine/base/Geometry.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

struct cpBody;
struct cpShape;
struct cpSpace;

namespace kit {
class BodySprite;
class Sprite;
} // namespace kit

// What a vessel does to the ingredient: the pot boils (and takes a fried piece back to its plain
// picture), the pan and the grill fry.
enum class VesselCooking { Boil, Fry };

// How a decoration of the vessel moves while the heat is on.
enum class VesselHeat {
    None,
    FirePulse,  // the flame swells to 1.05, 1.0, 1.01 and rests 0.1 s, for ever
    WaterPulse, // the water swells to 1.01 and back, for ever
    EmberGlow,  // the embers fade in over 1 s, rest 0.1 s, fade out over 0.5 s, for ever
};

// When the first-visit arrow points at a button.
enum class VesselHint {
    IngredientAfterTools, // at the ingredient button once the tools have been seen but not the pantry
    FirstVisit,           // whenever the pantry has not been seen: at the tools first, then the pantry
};

struct VesselProp {
    std::string_view picture;
    kit::Vec2 position;
    int z = 0;
    VesselHeat heat = VesselHeat::None;
};

struct VesselBubble {
    kit::Vec2 position;
    float scale; // the size it swells to
};

struct VesselTable {
    int toolCode; // written into CustomVar::selectedAlat on every way out
    VesselCooking cooking;
    std::span<const kit::Vec2> wall;     // the inside of the vessel, in order; closed last to first
    std::span<const VesselProp> props;   // background and vessel pictures, in order of adding
    std::string_view placeholderPicture; // marks the ingredient's place until it arrives
    kit::Vec2 placeholderAt;
    std::span<const VesselBubble> bubbles; // the pan's oil bubbles
    bool steam;                            // the pot's boiling steam
    kit::Vec2 steamAt;
    std::string_view loopSound;    // from the opening until the station is left
    std::string_view arrivalSound; // once, when the ingredient goes in ("" for none)
    VesselHint hint;
    bool eggStartFadesLate; // a whole egg's raw picture waits 7 s, then fades over 3 s
    bool hidesPlaceholderWithoutIngredient;
    bool unfreezesAfterPushOnlyWithIngredient;
};

class VesselStation : public StationLayer {
public:
    static constexpr int STEPS_PER_FRAME = 10;
    static constexpr float CROSS_FADE_SECONDS = 10;
    static constexpr float NEXT_BUTTON_DELAY = 3;

    ~VesselStation() override;

    void ButtonAlatCallback() override;
    void ButtonBahanCallback() override;
    void ButtonHomeCallback() override;
    void ButtonNextCallback() override;

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;
    void afterClosing() override;

    // The space's gravity now (points per second squared).
    kit::Vec2 gravity() const;
    // The ingredient's two pictures riding the body: as it came, as it leaves; nullptr before it
    // is in the vessel.
    kit::BodySprite* startImage() const { return startImage_; }
    kit::BodySprite* endImage() const { return endImage_; }

    void update(float dt) override;

protected:
    explicit VesselStation(const VesselTable& table);

    bool build() override;
    bool onTouchBegan(const kit::Touch& touch) override;
    void onTouchMoved(const kit::Touch& touch) override;
    void onTouchEnded(const kit::Touch& touch) override;
    void onTouchCancelled(const kit::Touch& touch) override { onTouchEnded(touch); }
    void onBackKey() override;

private:
    // The pictures and scales one visit uses, from the processing flags as the station opens.
    struct Plan {
        int startCode;
        int endCode;
        float startScale;
        float endScale;
        bool placeholderTakesStart; // the picture the body's box is measured from, and touched on
    };
    Plan plan() const;
    bool hasIngredient() const;

    void initPhysics();
    void freePhysics();
    void addNewSpriteAtPosition(const Plan& plan);
    void partikelAir();
    void startHeat();
    void pointHint();
    void startCrossFade();
    void matchPictureSizes();
    void writeClosingFlags() const;

    const VesselTable& table_;

    cpSpace* space_ = nullptr;
    std::vector<cpShape*> wall_;
    cpBody* body_ = nullptr;
    cpShape* pieceShape_ = nullptr;

    bool dragging_ = false;
    kit::Vec2 dragStart_;
    float pieceScale_ = 1;

    kit::Sprite* placeholder_ = nullptr;
    kit::Sprite* hintArrow_ = nullptr;
    kit::BodySprite* startImage_ = nullptr;
    kit::BodySprite* endImage_ = nullptr;
    kit::BodySprite* touchedImage_ = nullptr; // the one made from the placeholder's picture
    std::vector<kit::Sprite*> props_;         // in the table's order
    std::vector<kit::Sprite*> bubbles_;
};
