// The knife station. The ingredient lies on a board; each swipe across it cuts every piece it
// crosses completely into two, along the swipe's line. The pieces are sprites clipped to convex
// polygons, carried by bodies of the scene's physics world, floating inside a box round the screen.
//
// After the first cut the same scene either plates the pieces (Next, then dragging them onto the
// plate, then Next to the eating scene) or turns into a second tool chosen through the tool button:
// the pan or the pot, where the pieces float in a loop of walls and cook under a fading picture,
// or the blender, where they drop into the jar and are ground while the power button is held.
//
//   mode 0 idle     no ingredient: touches do nothing
//   mode 1 cutting  swipes cut; hidden (cut) pieces leave the scene every frame
//   mode 2 plating  pieces are dragged onto the plate
//   mode 3 blender, 4 pot, 5 pan   set up by refresh() after the tool selection pops back
//
// Each piece is a ClippedSprite (its picture drawn as one textured polygon, so hundreds cost little)
// with an overlay child (tag 1, clipped to the same outline) that cooked pictures fade on.
//
// nextStage() records where the dish stands, which decides what Next does: None before the first
// cut, Cut after it, Blended once the blender has run, Plating while plating has begun, Done once a
// piece has been put on the plate.
//
// Sections (in the .cpp): layout; lifecycle and buttons; cutting; plating; second tools; blender.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "scenes/stations/StationLayer.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kit {
class ClippedSprite;
class MenuItemImage;
class Node;
class ParticleSystem;
class PhysicsShape;
class PhysicsWorld;
class Sprite;
struct PhysicsMaterial;
struct PhysicsSegmentHit;
} // namespace kit

class BlenderWorks;

class SceneMasakPisau : public StationLayer {
public:
    static constexpr std::string_view NAME = "SceneMasakPisau";
    static kit::RefPtr<kit::Scene> scene();

    // Where this station leaves to (its nextScene codes). Its own set: the pieces may go on to
    // another station, to the blender's serving or straight to eating.
    struct Exit {
        enum : int {
            HOME = 0,
            START_AGAIN = 1, // back from plating with no second tool: a fresh knife
            TO_TOOLS = 2,
            TO_PANTRY = 3,
            TO_BLENDER = 4, // the blended pieces are served
            TO_EATING = 5,  // the plated pieces are eaten
            TO_POT = 6,
            TO_PAN = 7,
            TO_MONSTERS = 9, // the back key
        };
    };

    // Working modes (stationMode).
    static constexpr int MODE_IDLE = 0;
    static constexpr int MODE_CUTTING = 1;
    static constexpr int MODE_PLATING = 2;
    static constexpr int MODE_BLENDER = 3;
    static constexpr int MODE_POT = 4;
    static constexpr int MODE_PAN = 5;

    // Where the dish stands, for the Next button.
    enum class NextStage { None, Cut, Blended, Plating, Done };
    // Only bodies with this tag are cut.
    static constexpr int SLICEABLE_TAG = 0;
    // The child of a piece that cooked pictures fade in and out on.
    static constexpr int OVERLAY_TAG = 1;

    SceneMasakPisau();
    ~SceneMasakPisau() override;

    NextStage nextStage() const { return nextStage_; }
    // The piece has been put on the plate (it cannot be picked up again).
    bool placed(const kit::Sprite& piece) const { return placed_.contains(&piece); }

    int stationMode = MODE_IDLE;
    // The ingredient first, then every piece in the order it was made.
    std::vector<kit::RefPtr<kit::Sprite>> pieces;
    bool blenderRunning = false;

    void ButtonAlatCallback() override;
    void ButtonBahanCallback() override;
    void ButtonNextCallback() override;
    void ButtonBackCallback();

    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;
    void afterClosing() override;

    // The swipe trail: a fresh one, and its head moved to a point (it draws a fading stroke).
    void resetMotionStreak();
    void addMotionStreakPoint(kit::Vec2 point);
    void sJatuh();
    void sJatuh2();

    // Cuts every sliceable piece that the segment crosses completely.
    void sliceAlong(kit::Vec2 start, kit::Vec2 end);
    // The segment query's callback for one shape; always goes on.
    bool slice(kit::PhysicsWorld& world, const kit::PhysicsSegmentHit& hit, void* data);
    // A new piece of the cut target from the part of the shape where p·n <= c (skipped when that
    // part is not a piece, see PieceSlicer).
    void clipPoly(const kit::PhysicsShape& shape, kit::Vec2 n, float c);

    // Polled every 0.05 s after the tool button pushed the tool selection: sets up the second tool
    // chosen there (pilihanAlat 1 pan, 3 pot, 4 blender); other values keep it polling.
    void refresh(float dt);
    // Undoes whatever second tool is shown and stops the polling.
    void resetAllItem();
    // The boiling steam over the pot, silent until the pot is set up.
    void partikelAir();
    // The pot goes away: its steam stops, and the puffs still rising go with it rather than float
    // on over whatever comes in the pot's place.
    void stopBoiling();

    void update(float dt) override;

    // A piece's overlay (the child cooked pictures are shown on), or nullptr for the whole
    // ingredient, which has none.
    static kit::ClippedSprite* overlayOf(const kit::Sprite& piece);

protected:
    bool build() override;
    float layerRaise() const override { return 0; }
    bool onTouchBegan(const kit::Touch& touch) override;
    void onTouchMoved(const kit::Touch& touch) override;
    void onTouchEnded(const kit::Touch& touch) override;
    // A swipe taken back cuts nothing; a piece held, a stir or the blender's power end as let go.
    void onTouchCancelled(const kit::Touch& touch) override;
    void onBackKey() override;

private:
    int loopSoundId = -1;
    bool friedInPan = false; // the pieces were last in the pan

    void makeFirstPiece();
    void addScreenBox();
    void removeCutPieces();
    // Parks the Next button off the right edge (no action left on it).
    void parkNext();
    // The dish reaches `stage`; the Next button waits off the right edge and slides in, pulsing
    // for ever.
    void slideNextInAs(NextStage stage);
    // The Next button slides in after a 2 s wait, its stage kept (the pot and the pan).
    void slideNextInLater();
    bool moveLeads(int code) const;
    void disableHiddenBodies();
    void stopLoopSound();

    void plate(int pilihan);
    void dropPiece(kit::Sprite& piece);

    void setUpPot();
    void setUpPan();
    void setUpBlender();
    void blenderTouchBegan(kit::Vec2 location);
    void blenderTouchEnded();
    // The power button let go (or tapped off); nothing when the blender was not running.
    void stopBlender();
    void blenderFrame();
    // A piece sinking into the blade: hidden once it is below the blade, else moved down.
    void sink(kit::Sprite& piece, float by);
    // The shown pieces poured into the pot or the pan as they lay, spread a little apart; hidden ones
    // off.
    void pourPieces();
    // Shows a picture on the piece's overlay, clipped to the piece's outline, at a scale, with the
    // cut faces of a fried (golden) or an unfried inside.
    void dressOverlay(kit::Sprite& piece, std::string_view picture, float scale, bool fried);
    // The closed loop (raised by jarakY) of the pot or the pan, or one wall of the blender.
    void addWalls(std::span<const kit::Vec2> loop);
    void addWall(kit::Vec2 a, kit::Vec2 b, const kit::PhysicsMaterial& material);
    void removeWalls();

    kit::Sprite* background_ = nullptr;
    kit::Sprite* pan_ = nullptr;
    std::array<kit::Sprite*, 14> bubbles_{};
    kit::Sprite* pot_ = nullptr;
    kit::Sprite* plate_ = nullptr;
    kit::Sprite* ingredient_ = nullptr;
    kit::Sprite* hintArrow_ = nullptr;
    kit::Sprite* water_ = nullptr;
    kit::ParticleSystem* boiling_ = nullptr;
    std::unique_ptr<BlenderWorks> blender_;

    kit::MenuItemImage* buttonBack_ = nullptr; // in the home button's place while plating

    kit::Sprite* cutTarget_ = nullptr;
    std::vector<kit::Node*> walls_; // children of the layer carrying the second tool's walls

    NextStage nextStage_ = NextStage::None;
    std::unordered_set<const kit::Sprite*> placed_;

    int selectedPiece_ = -1;
    bool stirring_ = false;
    kit::Vec2 touchStart_; // where the current touch began
    kit::Vec2 grabOffset_; // plating: touch point minus the dragged piece's position
    kit::Vec2 ingredientHome_;
};
