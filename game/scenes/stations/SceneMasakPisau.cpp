#include "scenes/stations/SceneMasakPisau.h"

#include "audio/VeltaAudio.h"
#include "framework/BoilingSteam.h"
#include "framework/Router.h"
#include "host/GlobalVar.h"
#include "scenes/stations/BlenderWorks.h"
#include "scenes/stations/PieceSlicer.h"
#include "scenes/stations/VesselShapes.h"
#include "state/CustomVar.h"

#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ClippedSprite.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// The layer stays at the origin; every element adds jarakY to its own height instead.
float up(float y) { return static_cast<float>(CustomVar::jarakY) + y; }
kit::Vec2 raised(kit::Vec2 p) { return {p.x, up(p.y)}; }

constexpr int TRAIL_TAG = 1; // the layer's child that is the swipe trail
constexpr float NEXT_PARKED_DX = 200;
constexpr float NEXT_PARKED_X = 789;
float nextParkedY() { return 2 * up(401); }

constexpr kit::Vec2 INGREDIENT_AT{315, 398};
constexpr kit::Vec2 PLATE_AT{219, 188};
constexpr float PLATE_AWAY_DX = 500;
constexpr kit::Vec2 POT_AT{319, 446};
constexpr kit::Vec2 SERVING_POT_AT{461, 638};
constexpr kit::Vec2 WAJAN_AT{475, 486};
constexpr kit::Vec2 PLATING_AT{390, 548}; // where the cut-only pieces are shown to be plated
constexpr float PLATING_SCALE = 0.75f;
constexpr float COOKED_SCALE = 0.7f;
constexpr float COOKING_SECONDS = 10;

// The pieces are poured in around the middle of the pot or the pan, lying as they lay on the board,
// spread out from that point just enough to open a gap of POUR_GAP points between neighbours of the
// typical size: pieces that start apart cost Chipmunk little, where overlapping ones are pushed
// apart over many steps, each touching pair tested every step. No piece's middle lands farther
// than POUR_REACH from the point (both vessels' walls lie more than 250 points away).
constexpr kit::Vec2 POUR_AT{320, 420};
constexpr float POUR_GAP = 3;
constexpr float POUR_REACH = 230;

const kit::PhysicsMaterial CUT_PIECE{1.0f, 0.5f, 0.5f};
// The pieces' bodies have corners rounded this much (points): a pile of pieces poured into a vessel
// overlaps at first, and Chipmunk tells shallow overlaps of rounded outlines apart far more cheaply.
constexpr float PIECE_CORNER_RADIUS = 1.5f;
const kit::PhysicsMaterial SCREEN_BOX{1.0f, 0.1f, 0.1f};
const kit::PhysicsMaterial VESSEL_WALL{0, 0, 0};

kit::RefPtr<kit::Action> pulseForever() {
    return kit::RepeatForever::create(
        kit::Sequence::create(kit::ScaleTo::create(0.5f, 1.1f), kit::ScaleTo::create(0.5f, 1.0f)));
}

kit::Vec2 randomVelocity(int range) {
    return {static_cast<float>(GlobalVar::getRandom(-range, range)),
            static_cast<float>(GlobalVar::getRandom(-range, range))};
}

// What a cut shows: a darker outline along the new edge (softened a point outside it) and a flat
// face of the food's inside colour, lighter at the cut and closed by a faint shade, so each piece
// reads as a chunk with its inside showing. It is painted only where the food is drawn
// (kit::ClippedSprite's edge profile). By ingredient index; the egg and the bone never reach the
// knife.
constexpr kit::Color3B INSIDE_COLOURS[] = {
    {150, 214, 92},  // 0 BuahKiwano: green flesh
    {255, 250, 244}, // 1 BuahNaga: white flesh
    {250, 236, 200}, // 2 Gingseng: cream
    {255, 214, 226}, // 3 Gurita: pale pink
    {255, 228, 214}, // 4 Ikan: pink-white flesh
    {205, 238, 160}, // 5 Kaktus: light green
    {226, 246, 206}, // 6 LidahBuaya: pale jelly green
    {255, 200, 74},  // 7 Madu: honey
};

// A fried inside turns golden: the inside colour taken most of the way to amber (#E8A33C).
constexpr kit::Color3B FRIED_INSIDE{0xE8, 0xA3, 0x3C};

std::vector<kit::ClippedSprite::EdgeStop> cutFaceOf(int ingredient, bool fried) {
    if (ingredient < 0 || ingredient >= static_cast<int>(std::size(INSIDE_COLOURS))) return {};
    auto mix = [](kit::Color3B a, kit::Color3B b, int percentOfB) {
        auto one = [percentOfB](int x, int y) {
            return static_cast<std::uint8_t>(x + (y - x) * percentOfB / 100);
        };
        return kit::Color3B{one(a.r, b.r), one(a.g, b.g), one(a.b, b.b)};
    };
    auto opaque = [](kit::Color3B c, std::uint8_t a = 255) { return kit::Color4B{c.r, c.g, c.b, a}; };
    const kit::Color3B in =
        fried ? mix(INSIDE_COLOURS[ingredient], FRIED_INSIDE, 65) : INSIDE_COLOURS[ingredient];
    // A darker shade of the inside, warmed towards the outlines' brown (#3B2A20).
    const kit::Color3B line = mix(in, {0x3B, 0x2A, 0x20}, 75);
    const kit::Color3B light = mix(in, {255, 255, 255}, 35);
    const kit::Color3B shade = mix(in, line, 30);
    return {{-1, opaque(line, 0)}, {0, opaque(line)}, {3, opaque(line)},        {3.5f, opaque(light)},
            {6, opaque(in)},       {9, opaque(in)},   {10, opaque(shade, 200)}, {11, opaque(shade, 0)}};
}

bool hasIngredient() {
    return CustomVar::selectedBahan >= 0 && CustomVar::selectedBahan < CustomVar::JUMLAH_BAHAN;
}

} // namespace

kit::RefPtr<kit::Scene> SceneMasakPisau::scene() {
    return sceneOf<SceneMasakPisau>(kit::PhysicsWorld::createScene());
}

SceneMasakPisau::SceneMasakPisau() = default;

SceneMasakPisau::~SceneMasakPisau() = default;

// ---- layout ----

bool SceneMasakPisau::build() {
    CustomVar::pilihanAlat = 0;
    background_ = addPicture("gfx/SceneMasakPisau/BG.jpg", raised({320, 426}));
    pan_ = addPicture("gfx/SceneMasakTeflon/Teflon.png", raised({330, 380}));
    pan_->setVisible(false);
    for (std::size_t i = 0; i < bubbles_.size(); ++i) {
        bubbles_[i] = addPicture("gfx/SceneMasakTeflon/MinyakGelembung.png",
                                 raised(VesselShapes::PAN_BUBBLES[i].position));
        bubbles_[i]->setScale(0);
    }
    pot_ = addPicture("gfx/SceneMasakPanci/Panci.png", raised(POT_AT));
    pot_->setVisible(false);
    // The blade lies beneath the pieces (z 0); the jar and the rest of the blender over them (z 2).
    blender_ = std::make_unique<BlenderWorks>(*this, 2, static_cast<float>(CustomVar::jarakY),
                                              "gfx/ButtonPower2.png", loopSoundId);
    blender_->addBlade()->setLocalZOrder(0);
    plate_ = addPicture("gfx/Piring.png", raised(PLATE_AT));
    ingredient_ = addPicture("", raised(INGREDIENT_AT));
    ingredientHome_ = ingredient_->position();
    hintArrow_ = addPicture("gfx/PetunjukPerintah.png", raised({320, 426}), 5);
    hintArrow_->setVisible(false);
    blender_->addMass();
    blender_->addJar();
    blender_->addLid();
    blender_->addPowerButton();
    blender_->setShown(false);
    water_ = addPicture("gfx/SceneMasakPanci/Air.png", raised({319, 435}), 5);
    water_->setVisible(false);
    auto back =
        imageButton("gfx/ButtonBack1.png", "gfx/ButtonBack2.png", {}, [this] { ButtonBackCallback(); });
    back->setVisible(false);
    buttonBack_ = back.get();
    addCornerButtons({back});
    back->setPosition(buttonHome->position());
    return true;
}

// ---- lifecycle and buttons ----

void SceneMasakPisau::playOpening() {
    freeze();
    popInButtons();
    if (!CustomVar::_firstPilihAlat && CustomVar::_firstPilihBahan) pointHintAt(hintArrow_, buttonBahan);
    plate_->setPositionX(plate_->positionX() - PLATE_AWAY_DX);
    if (hasIngredient() && stationMode <= MODE_PLATING) {
        stationMode = MODE_CUTTING;
        ingredient_->setTexture(
            CustomVar::gfxBahanPath(CustomVar::selectedBahan, CustomVar::processingCode()));
        if (CustomVar::isFried) ingredient_->setScale(COOKED_SCALE);
        makeFirstPiece();
    }
    addScreenBox();
    scheduleUpdate();
    afterOpening();
}

void SceneMasakPisau::afterOpening() {
    unfreeze();
    partikelAir();
}

void SceneMasakPisau::makeFirstPiece() {
    auto body = kit::PhysicsBody::createBox(ingredient_->contentSize());
    body->setDynamic(false);
    body->setTag(SLICEABLE_TAG);
    body->attachTo(*ingredient_);
    pieces.emplace_back(ingredient_);
}

// Keeps the pieces inside the design area.
void SceneMasakPisau::addScreenBox() {
    auto box = kit::Node::create();
    box->setPosition(320, 568);
    kit::PhysicsBody::createEdgeBox({kit::Director::kDesignWidth, kit::Director::kDesignHeight}, SCREEN_BOX,
                                    1.0f)
        ->attachTo(*box);
    addChild(box, 0);
}

void SceneMasakPisau::stopLoopSound() {
    if (loopSoundId == -1) return;
    VeltaAudio::stopEffect(loopSoundId);
    loopSoundId = -1;
}

void SceneMasakPisau::ButtonAlatCallback() {
    if (frozen()) return;
    if (CustomVar::isSliced) {
        // The selection covers the station, which waits paused beneath it with its pieces; the
        // polling picks up the choice once the selection pops back.
        stopLoopSound();
        moveTo(Exit::TO_TOOLS);
        schedule([this](float dt) { refresh(dt); }, 0.05f, "refresh");
    } else {
        nextScene = Exit::TO_TOOLS;
        playClosing();
    }
    VeltaAudio::playEffect("sfx/touch");
}

void SceneMasakPisau::ButtonBahanCallback() {
    if (frozen()) return;
    CustomVar::selectedAlat = CustomVar::pilihanAlat > 0 ? CustomVar::pilihanAlat : 5;
    leave(Exit::TO_PANTRY);
}

void SceneMasakPisau::onBackKey() {
    nextScene = Exit::TO_MONSTERS;
    playClosing();
}

void SceneMasakPisau::ButtonNextCallback() {
    if (frozen()) return;
    const int pilihan = CustomVar::pilihanAlat;
    const bool firstPress = nextStage_ != NextStage::Done;
    // Only the ways the pieces can leave by: a choice without one would hide every button and
    // strand the player (and a move to a screen that cannot be built would freeze the station).
    const bool platable = pilihan == 0 || pilihan == 1 || pilihan == 3;
    if (firstPress && !platable && !(pilihan == 4 && moveLeads(Exit::TO_BLENDER))) return;
    if (!firstPress && !platable) return;

    stopLoopSound();
    buttonAlat->setVisible(false);
    buttonBahan->setVisible(false);
    buttonHome->setVisible(false);
    buttonBack_->setVisible(true);
    if (firstPress) {
        if (pilihan == 4) {
            CustomVar::selectedAlat = 4;
            nextScene = Exit::TO_BLENDER;
            playClosing();
        } else {
            parkNext();
            nextStage_ = NextStage::Plating;
            stationMode = MODE_PLATING;
            plate(pilihan);
        }
    } else {
        CustomVar::selectedAlat = pilihan == 0 ? 5 : pilihan;
        CustomVar::isSliced = false;
        CustomVar::isChop = true;
        nextScene = Exit::TO_EATING;
        playClosing();
    }
    VeltaAudio::playEffect("sfx/touch");
}

bool SceneMasakPisau::moveLeads(int code) const { return Router::leads(className(), code); }

void SceneMasakPisau::ButtonBackCallback() {
    if (frozen() || !buttonBack_->isEnabled()) return;
    buttonBack_->setEnabled(false);
    CustomVar::isSliced = false;
    CustomVar::selectedBahan = -1;
    const int pilihan = CustomVar::pilihanAlat;
    // Back to where the pieces were going: a fresh knife, the pan or the pot (tool codes 1 and 3).
    const int code = pilihan == 0   ? Exit::START_AGAIN
                     : pilihan == 1 ? Exit::TO_PAN
                     : pilihan == 3 ? Exit::TO_POT
                                    : -1;
    if (code != -1) {
        nextScene = code;
        playClosing();
    }
    VeltaAudio::playEffect("sfx/touch");
}

void SceneMasakPisau::playClosing() {
    freeze();
    stopLoopSound();
    afterClosing();
}

void SceneMasakPisau::afterClosing() {
    stopAllActions();
    VeltaAudio::stopAllEffects();
    if (nextScene == Exit::HOME || nextScene == Exit::TO_MONSTERS) {
        VeltaAudio::stopBackgroundMusic();
        VeltaAudio::playMainTheme();
    }
    if (nextScene == Exit::TO_MONSTERS) VeltaAudio::playEffect("sfx/touch");
    // Only the two selections come back to this station; any other move leaves its cut behind, so
    // the next station does not read the pieces as its own (the tool selection would send every
    // choice back to it). The dish itself may carry over.
    const bool covered = nextScene == Exit::TO_TOOLS || nextScene == Exit::TO_PANTRY;
    const bool wasSliced = CustomVar::isSliced;
    if (!covered) CustomVar::isSliced = false;
    const bool moved = moveTo(nextScene);
    if (!moved) CustomVar::isSliced = wasSliced;
    if (moved && covered) {
        unfreeze();
        disableHiddenBodies();
    }
}

void SceneMasakPisau::disableHiddenBodies() {
    for (const kit::RefPtr<kit::Sprite>& piece : pieces) {
        if (piece->isVisible()) continue;
        if (kit::PhysicsBody* body = kit::PhysicsBody::of(*piece)) body->setEnabled(false);
    }
}

void SceneMasakPisau::sJatuh() { VeltaAudio::playEffect("sfx/jatuh"); }

void SceneMasakPisau::sJatuh2() { VeltaAudio::playEffect("sfx/klek"); }

void SceneMasakPisau::update(float dt) {
    (void)dt;
    if (stationMode == MODE_CUTTING) removeCutPieces();
    if (blenderRunning) blenderFrame();
}

void SceneMasakPisau::parkNext() {
    buttonNext->stopAllActions();
    buttonNext->setScale(1);
    buttonNext->setPosition(NEXT_PARKED_X, nextParkedY());
}

void SceneMasakPisau::slideNextInAs(NextStage stage) {
    nextStage_ = stage;
    parkNext();
    buttonNext->runAction(kit::MoveBy::create(0.5f, {-NEXT_PARKED_DX, 0}));
    buttonNext->runAction(pulseForever());
}

// ---- cutting ----

void SceneMasakPisau::resetMotionStreak() {
    removeChildByTag(TRAIL_TAG);
    auto trail = kit::MotionStreak::create(0.5f, 1.0f, 15, {255, 255, 255},
                                           "gfx/SceneMasakPisau/PetunjukPerintah2.png");
    addChild(trail, 5, TRAIL_TAG);
}

void SceneMasakPisau::addMotionStreakPoint(kit::Vec2 point) {
    if (kit::Node* trail = childByTag(TRAIL_TAG)) trail->setPosition(point);
}

bool SceneMasakPisau::onTouchBegan(const kit::Touch& touch) {
    const kit::Vec2 at = convertToNodeSpace(touch.location);
    touchStart_ = at;
    switch (stationMode) {
    case MODE_CUTTING:
        resetMotionStreak();
        addMotionStreakPoint(at);
        // A swipe must start off the pieces.
        for (const kit::RefPtr<kit::Sprite>& piece : pieces) {
            if (piece->isVisible() && piece->boundingBox().containsPoint(at)) return false;
        }
        return true;
    case MODE_PLATING:
        selectedPiece_ = -1;
        for (int i = static_cast<int>(pieces.size()) - 1; i >= 0; --i) {
            kit::Sprite& piece = *pieces[static_cast<std::size_t>(i)];
            if (piece.boundingBox().containsPoint(at) && piece.numberOfRunningActions() == 0 &&
                !placed(piece) && piece.isVisible()) {
                selectedPiece_ = i;
                grabOffset_ = at - piece.position();
                break;
            }
        }
        return true;
    case MODE_BLENDER:
        blenderTouchBegan(touch.location);
        return true;
    case MODE_POT:
    case MODE_PAN:
        selectedPiece_ = -1;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i]->isVisible() && pieces[i]->boundingBox().containsPoint(at)) {
                selectedPiece_ = static_cast<int>(i);
                stirring_ = true;
                break;
            }
        }
        return true;
    default:
        return false;
    }
}

void SceneMasakPisau::onTouchMoved(const kit::Touch& touch) {
    const kit::Vec2 at = convertToNodeSpace(touch.location);
    // The trail follows the finger as it swipes; the cut itself stays the straight line from where
    // the finger went down to where it lifts.
    if (stationMode == MODE_CUTTING) {
        addMotionStreakPoint(at);
        return;
    }
    if (selectedPiece_ < 0 || static_cast<std::size_t>(selectedPiece_) >= pieces.size()) return;
    kit::Sprite& piece = *pieces[static_cast<std::size_t>(selectedPiece_)];
    if (stationMode == MODE_PLATING) {
        piece.setPosition(at - grabOffset_);
    } else if ((stationMode == MODE_POT || stationMode == MODE_PAN) && stirring_) {
        // A longer drag throws the piece harder; it keeps that velocity when the finger lifts.
        if (kit::PhysicsBody* body = kit::PhysicsBody::of(piece)) body->setVelocity(at - touchStart_);
    }
}

void SceneMasakPisau::onTouchEnded(const kit::Touch& touch) {
    const kit::Vec2 at = convertToNodeSpace(touch.location);
    switch (stationMode) {
    case MODE_CUTTING:
        addMotionStreakPoint(at);
        VeltaAudio::playEffect("sfx/pisau");
        sliceAlong(touchStart_, at);
        break;
    case MODE_PLATING:
        if (selectedPiece_ >= 0 && static_cast<std::size_t>(selectedPiece_) < pieces.size()) {
            kit::Sprite& piece = *pieces[static_cast<std::size_t>(selectedPiece_)];
            selectedPiece_ = -1;
            dropPiece(piece);
        }
        break;
    case MODE_BLENDER:
        blenderTouchEnded();
        break;
    case MODE_POT:
    case MODE_PAN:
        stirring_ = false;
        selectedPiece_ = -1;
        break;
    default:
        break;
    }
}

void SceneMasakPisau::onTouchCancelled(const kit::Touch& touch) {
    if (stationMode != MODE_CUTTING) onTouchEnded(touch);
}

void SceneMasakPisau::sliceAlong(kit::Vec2 start, kit::Vec2 end) {
    kit::PhysicsWorld* world = kit::PhysicsWorld::of(*this);
    if (!world || start == end) return;
    world->segmentQuery(start, end,
                        [this](kit::PhysicsWorld& w, const kit::PhysicsSegmentHit& hit, void* data) {
                            return slice(w, hit, data);
                        });
}

bool SceneMasakPisau::slice(kit::PhysicsWorld& world, const kit::PhysicsSegmentHit& hit, void* data) {
    (void)world;
    (void)data;
    const kit::PhysicsShape* shape = hit.shape;
    if (!shape || !shape->isPolygon()) return true;
    kit::PhysicsBody* body = shape->body();
    if (!body || body->tag() != SLICEABLE_TAG) return true;
    // A piece is only cut by a swipe that crosses it completely.
    if (shape->containsPoint(hit.start) || shape->containsPoint(hit.end)) return true;
    auto* target = dynamic_cast<kit::Sprite*>(body->node());
    if (!target) return true;

    const PieceSlicer::Line line = PieceSlicer::lineOf(hit.start, hit.end);
    cutTarget_ = target;
    cutTarget_->setVisible(false);
    clipPoly(*shape, line.n, line.c);
    clipPoly(*shape, -line.n, -line.c);
    body->removeFromWorld();
    cutTarget_ = nullptr;
    CustomVar::isSliced = true;
    if (nextStage_ != NextStage::Cut) slideNextInAs(NextStage::Cut);
    return true;
}

void SceneMasakPisau::clipPoly(const kit::PhysicsShape& shape, kit::Vec2 n, float c) {
    if (!shape.body() || !cutTarget_) return;
    std::vector<kit::Vec2> outline;
    outline.reserve(static_cast<std::size_t>(shape.pointCount()));
    for (int i = 0; i < shape.pointCount(); ++i)
        outline.push_back(shape.localToWorld(shape.point(i)));
    std::vector<kit::Vec2> points = PieceSlicer::side(outline, n, c);
    if (!PieceSlicer::isPiece(points)) return;

    // The new piece starts unrotated at scale 1 where the cut target stood: its outline keeps the
    // cut's world orientation, relative to the target's anchor (the centre of its content).
    const kit::Vec2 anchor = cutTarget_->position();
    for (kit::Vec2& p : points)
        p = convertToNodeSpace(p) - anchor;

    const kit::SpriteFrame& frame = cutTarget_->spriteFrame();
    const kit::Vec2 centre{frame.rect.size.width / 2, frame.rect.size.height / 2};
    std::vector<kit::Vec2> clip = points;
    for (kit::Vec2& p : clip)
        p += centre;
    kit::RefPtr<kit::ClippedSprite> piece = kit::ClippedSprite::create(frame, std::move(clip));
    piece->setPosition(anchor);

    auto body = kit::PhysicsBody::createPolygon(points, CUT_PIECE, {}, PIECE_CORNER_RADIUS);
    body->setGravityEnabled(false);
    body->setVelocity(randomVelocity(2));
    body->setTag(SLICEABLE_TAG);
    body->attachTo(*piece);

    piece->setEdgeProfile(cutFaceOf(CustomVar::selectedBahan, false));

    auto overlay = kit::ClippedSprite::create(kit::SpriteFrame{}, {});
    overlay->setPosition(centre);
    piece->addChild(overlay, 0, OVERLAY_TAG);

    piece->runAction(kit::MoveBy::create(0.2f, n * -5));
    addChild(piece, 1);
    pieces.emplace_back(piece);
}

void SceneMasakPisau::removeCutPieces() {
    std::erase_if(pieces, [](const kit::RefPtr<kit::Sprite>& piece) {
        if (piece->isVisible()) return false;
        piece->removeFromParent();
        return true;
    });
}

kit::ClippedSprite* SceneMasakPisau::overlayOf(const kit::Sprite& piece) {
    return dynamic_cast<kit::ClippedSprite*>(piece.childByTag(OVERLAY_TAG));
}

void SceneMasakPisau::dressOverlay(kit::Sprite& piece, std::string_view picture, float scale, bool fried) {
    kit::ClippedSprite* overlay = overlayOf(piece);
    auto* clipped = dynamic_cast<kit::ClippedSprite*>(&piece);
    if (!overlay || !clipped) return;
    overlay->setTexture(picture);
    overlay->setScale(scale);
    // The overlay shows only what lies inside the piece's outline, taken into its own content.
    const kit::Size ps = piece.contentSize();
    const kit::Size os = overlay->contentSize();
    std::vector<kit::Vec2> clip = clipped->polygon();
    for (kit::Vec2& p : clip)
        p = (p - kit::Vec2{ps.width / 2, ps.height / 2}) / scale + kit::Vec2{os.width / 2, os.height / 2};
    overlay->setPolygon(std::move(clip));
    // Its cut faces, golden when it is fried, at the piece's width whatever the overlay's own scale.
    std::vector<kit::ClippedSprite::EdgeStop> face = cutFaceOf(CustomVar::selectedBahan, fried);
    for (kit::ClippedSprite::EdgeStop& stop : face)
        stop.inset /= scale;
    overlay->setEdgeProfile(std::move(face));
}

// ---- plating ----

void SceneMasakPisau::plate(int pilihan) {
    auto slidePlateIn = [this] { plate_->runAction(kit::MoveBy::create(0.5f, {PLATE_AWAY_DX, 0})); };
    auto seat = [](kit::Sprite& piece, kit::Vec2 at, float scale) {
        if (kit::PhysicsBody* body = kit::PhysicsBody::of(piece)) body->setEnabled(false);
        piece.setLocalZOrder(1);
        piece.setPosition(at);
        piece.setScale(scale);
        piece.setRotation(45);
    };
    auto jitter = [] {
        return kit::Vec2{static_cast<float>(GlobalVar::getRandom(-25, 25)),
                         static_cast<float>(GlobalVar::getRandom(-25, 25))};
    };
    switch (pilihan) {
    case 0: {
        background_->setTexture("gfx/SceneTuangPisau/BG.jpg");
        slidePlateIn();
        const kit::Vec2 offset = raised(PLATING_AT) - ingredientHome_;
        for (const kit::RefPtr<kit::Sprite>& piece : pieces) {
            piece->setLocalZOrder(1);
            piece->setPosition(piece->position() + offset);
            piece->setScale(PLATING_SCALE);
        }
        break;
    }
    case 1: {
        CustomVar::isFried = true;
        CustomVar::isChopFried = true;
        background_->setTexture("gfx/SceneTuangTeflon/BG.jpg");
        slidePlateIn();
        removeWalls();
        pan_->setVisible(false);
        for (kit::Sprite* bubble : bubbles_) {
            bubble->stopAllActions();
            bubble->setVisible(false);
        }
        kit::Sprite* wajan = addPicture("gfx/SceneTuangTeflon/Wajan.png", raised(WAJAN_AT));
        wajan->setScale(1.4f);
        for (const kit::RefPtr<kit::Sprite>& piece : pieces) {
            const kit::Vec2 r = jitter();
            seat(*piece, wajan->position() + r + kit::Vec2{-50, 75}, PLATING_SCALE);
        }
        break;
    }
    case 3: {
        CustomVar::isChopFried = false;
        CustomVar::isFried = false;
        slidePlateIn();
        pot_->setVisible(false);
        water_->setScale(0.66f);
        water_->setPosition(raised(SERVING_POT_AT));
        stopBoiling();
        removeWalls();
        background_->setTexture("gfx/SceneTuangPanci/BG.jpg");
        kit::Sprite* panci = addPicture("gfx/SceneTuangPanci/Panci.png", raised(SERVING_POT_AT));
        for (const kit::RefPtr<kit::Sprite>& piece : pieces) {
            const kit::Vec2 r = jitter();
            seat(*piece, panci->position() + r, piece->scale() * PLATING_SCALE);
        }
        break;
    }
    default:
        break;
    }
}

void SceneMasakPisau::dropPiece(kit::Sprite& piece) {
    if (piece.boundingBox().intersectsRect(plate_->boundingBox())) {
        placed_.insert(&piece);
        const kit::Vec2 r{static_cast<float>(GlobalVar::getRandom(-20, 20)),
                          static_cast<float>(GlobalVar::getRandom(-20, 20))};
        // A piece is its whole picture clipped to its outline: what is seen sits off its anchor, so
        // the anchor moves by that much less and the visible piece lands on the plate.
        const kit::Rect shown = piece.boundingBox();
        const kit::Vec2 seenOffset = kit::Vec2(shown.midX(), shown.midY()) - piece.position();
        piece.runAction(kit::Sequence::create(kit::MoveTo::create(0.5f, plate_->position() + r - seenOffset),
                                              kit::CallFunc::create([this] { sJatuh(); })));
        if (kit::PhysicsBody* body = kit::PhysicsBody::of(piece)) body->removeFromWorld();
    } else {
        piece.setPosition(touchStart_ - grabOffset_);
    }
    if (nextStage_ == NextStage::Plating) slideNextInAs(NextStage::Done);
}

// ---- second tools ----

void SceneMasakPisau::refresh(float dt) {
    (void)dt;
    switch (CustomVar::pilihanAlat) {
    case 1:
        setUpPan();
        break;
    case 3:
        setUpPot();
        break;
    case 4:
        setUpBlender();
        break;
    default:
        break;
    }
}

void SceneMasakPisau::resetAllItem() {
    unschedule("refresh");
    stopBoiling();
    blender_->setShown(false);
    for (kit::Sprite* s : {pot_, water_, pan_})
        s->setVisible(false);
    for (kit::Sprite* bubble : bubbles_) {
        if (bubble->numberOfRunningActions() == 0) continue;
        bubble->stopAllActions();
        bubble->setVisible(false);
    }
    removeWalls();
}

void SceneMasakPisau::partikelAir() {
    auto steam = BoilingSteam::create("gfx/SceneMasakPanci/AirMendidih.png");
    steam->settings().emissionRate = 0;
    steam->setPosition(pot_->position());
    addChild(steam, 0);
    boiling_ = steam.get();
}

void SceneMasakPisau::stopBoiling() {
    if (!boiling_) return;
    boiling_->settings().emissionRate = 0;
    boiling_->resetSystem(); // drops the live puffs; with no rate it emits nothing
}

// The Next button waits off the screen and slides in after 2 s; the stage stays.
void SceneMasakPisau::slideNextInLater() {
    parkNext();
    buttonNext->runAction(kit::Sequence::create(
        kit::DelayTime::create(2.0f),
        kit::Spawn::create(kit::MoveBy::create(0.5f, {-NEXT_PARKED_DX, 0}), pulseForever())));
}

void SceneMasakPisau::pourPieces() {
    std::vector<kit::Sprite*> shown;
    for (const kit::RefPtr<kit::Sprite>& piece : pieces) {
        kit::PhysicsBody* body = kit::PhysicsBody::of(*piece);
        if (!body) continue;
        body->setGravityEnabled(false);
        if (piece->isVisible())
            shown.push_back(piece.get());
        else
            body->setEnabled(false);
    }
    // Where each piece is seen from its anchor (the middle of its whole picture), and its size.
    std::vector<kit::Vec2> seen(shown.size());
    std::vector<float> sizes(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i]->stopAllActions(); // a drop into the blender still under way
        const kit::Rect box = shown[i]->boundingBox();
        seen[i] = kit::Vec2(box.midX(), box.midY()) - shown[i]->position();
        sizes[i] = std::max(box.size.width, box.size.height);
    }
    // Pieces cut by lines are each on their own side of a cut: moving every middle out from the
    // same point by the same factor widens every such gap, by that factor of the pieces' distance.
    float spread = 0;
    if (!sizes.empty()) {
        std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2),
                         sizes.end());
        const float typical = sizes[sizes.size() / 2];
        float farthest = 0;
        for (kit::Vec2 s : seen)
            farthest = std::max(farthest, s.length());
        if (typical > 0) spread = POUR_GAP / typical;
        if (farthest > 0) spread = std::clamp(POUR_REACH / farthest - 1, 0.0f, spread);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        kit::PhysicsBody* body = kit::PhysicsBody::of(*shown[i]);
        shown[i]->setPosition(raised(POUR_AT) + seen[i] * spread);
        body->setCategoryBitmask(kit::PhysicsBody::kAllBits);
        body->setCollisionBitmask(kit::PhysicsBody::kAllBits);
        body->setVelocity(randomVelocity(10));
    }
}

void SceneMasakPisau::setUpPot() {
    resetAllItem();
    slideNextInLater();
    stationMode = MODE_POT;
    background_->setTexture("gfx/BG2.jpg");
    pot_->setVisible(true);
    water_->setVisible(true);
    if (boiling_) {
        boiling_->setPosition(pot_->position());
        boiling_->settings().emissionRate = 20;
    }
    VeltaAudio::playEffect("sfx/panci");
    if (loopSoundId == -1) loopSoundId = VeltaAudio::playEffectLoop("sfx/mendidih");
    pourPieces();
    const int code = CustomVar::isChop ? CustomVar::CHOP : CustomVar::ASLI;
    const std::string picture = CustomVar::gfxBahanPath(CustomVar::selectedBahan, code);
    for (const kit::RefPtr<kit::Sprite>& piece : pieces) {
        kit::ClippedSprite* overlay = overlayOf(*piece);
        if (!piece->isVisible() || !overlay) continue;
        overlay->stopAllActions();
        if (friedInPan) {
            // The fried look boils away, and the piece swells back to its own size.
            overlay->setOpacity(255);
            overlay->runAction(kit::FadeOut::create(COOKING_SECONDS));
            if (piece->scale() != 1.0f) piece->runAction(VesselShapes::takeCookedSize(1.0f));
        } else {
            overlay->setOpacity(0);
            dressOverlay(*piece, picture, overlay->scale(), false);
            overlay->runAction(kit::FadeIn::create(COOKING_SECONDS));
        }
    }
    addWalls(VesselShapes::POT_WALL);
    friedInPan = false;
    CustomVar::isFried = false;
}

void SceneMasakPisau::setUpPan() {
    resetAllItem();
    slideNextInLater();
    stationMode = MODE_PAN;
    if (loopSoundId == -1) loopSoundId = VeltaAudio::playEffectLoop("sfx/minyak");
    pan_->setVisible(true);
    background_->setTexture("gfx/BG2.jpg");
    for (std::size_t i = 0; i < bubbles_.size(); ++i) {
        bubbles_[i]->setVisible(true);
        bubbles_[i]->setTexture("gfx/SceneMasakTeflon/MinyakGelembung.png");
        VesselShapes::startOilBubble(*bubbles_[i], i, VesselShapes::PAN_BUBBLES[i].scale);
    }
    pourPieces();
    int code = CustomVar::FRIED;
    if (CustomVar::isChop) code = CustomVar::isFried ? CustomVar::FRIED_CHOP_FRIED : CustomVar::CHOP_FRIED;
    const std::string picture = CustomVar::gfxBahanPath(CustomVar::selectedBahan, code);
    // The fried picture is drawn at the piece's own size, so both show one outline and one face,
    // and the whole piece takes the fried size as it fries (its body with it).
    for (const kit::RefPtr<kit::Sprite>& piece : pieces) {
        kit::ClippedSprite* overlay = overlayOf(*piece);
        if (!piece->isVisible() || !overlay) continue;
        overlay->stopAllActions();
        overlay->setOpacity(0);
        dressOverlay(*piece, picture, 1.0f, true);
        overlay->runAction(kit::FadeIn::create(COOKING_SECONDS));
        if (piece->scale() > COOKED_SCALE) piece->runAction(VesselShapes::takeCookedSize(COOKED_SCALE));
    }
    addWalls(VesselShapes::PAN_WALL);
    friedInPan = true;
    CustomVar::isFried = true;
}

void SceneMasakPisau::addWalls(std::span<const kit::Vec2> loop) {
    for (std::size_t i = 0; i < loop.size(); ++i)
        addWall(raised(loop[i]), raised(loop[(i + 1) % loop.size()]), VESSEL_WALL);
}

void SceneMasakPisau::addWall(kit::Vec2 a, kit::Vec2 b, const kit::PhysicsMaterial& material) {
    auto wall = kit::Node::create();
    kit::PhysicsBody::createEdgeSegment(a, b, material, 1.0f)->attachTo(*wall);
    addChild(wall, 0);
    walls_.push_back(wall.get());
}

void SceneMasakPisau::removeWalls() {
    for (kit::Node* wall : walls_)
        wall->removeFromParent();
    walls_.clear();
}

// ---- blender ----

void SceneMasakPisau::setUpBlender() {
    resetAllItem();
    parkNext(); // until the blender has run
    stationMode = MODE_BLENDER;
    background_->setTexture("gfx/BG.jpg");
    blender_->setShown(true);
    if (friedInPan) CustomVar::isFried = true;
    blender_->showBlended(CustomVar::gfxBahanPath(CustomVar::selectedBahan, CustomVar::isFried ? 7 : 6));
    blender_->liftLidAndBlade();

    const float w = kit::Engine::get().director().visibleSize().width;
    const kit::PhysicsMaterial wall; // the default material
    const float floor = up(325), rim = up(600), funnelTop = up(960);
    addWall({0, floor}, {w, floor}, wall);
    addWall({100, floor}, {100, rim}, wall);
    addWall({525, floor}, {525, rim}, wall);
    addWall({0, funnelTop}, {100, rim}, wall);
    addWall({kit::Director::kDesignWidth, funnelTop}, {525, rim}, wall);

    // The pieces fall in through the funnel; they meet the walls but pass through each other.
    const kit::Vec2 drop = blender_->blade()->position();
    for (const kit::RefPtr<kit::Sprite>& piece : pieces) {
        kit::PhysicsBody* body = kit::PhysicsBody::of(*piece);
        if (!piece->isVisible()) {
            if (body) body->removeFromWorld();
            continue;
        }
        piece->setPosition(drop);
        if (body) {
            body->setGravityEnabled(true);
            body->setVelocity({0, -100});
            body->setCategoryBitmask(2);
            body->setCollisionBitmask(1);
        }
        piece->runAction(kit::MoveBy::create(1.0f, {0, -blender_->lift()}));
    }
    blender_->landLidAndBlade([this] {
        sJatuh2();
        unfreeze();
    });
    blender_->chooseEffectColour(CustomVar::selectedBahan, CustomVar::isFried);
}

void SceneMasakPisau::blenderTouchBegan(kit::Vec2 location) {
    if (!blender_->isOnPowerButton(location)) return;
    if (blenderRunning && BlenderWorks::tapsOnAndOff()) {
        stopBlender();
        return;
    }
    blenderRunning = true;
    if (nextStage_ != NextStage::Blended) slideNextInAs(NextStage::Blended);
    blender_->press();
    // Blended now: the tool button no longer brings the selection back over this station.
    CustomVar::isChop = true;
    CustomVar::isSliced = false;
    if (!pieces.empty()) sink(*pieces.front(), 5);
}

void SceneMasakPisau::blenderTouchEnded() {
    if (!BlenderWorks::tapsOnAndOff()) stopBlender();
}

void SceneMasakPisau::stopBlender() {
    if (!blenderRunning) return;
    blenderRunning = false;
    blender_->release();
}

void SceneMasakPisau::blenderFrame() {
    blender_->frame();
    for (const kit::RefPtr<kit::Sprite>& piece : pieces)
        sink(*piece, 10);
}

void SceneMasakPisau::sink(kit::Sprite& piece, float by) {
    // A piece being ground leaves the physics at once: the jar's floor would hold up any piece
    // taller than one frame's sinking and push it back up when the button is let go.
    if (kit::PhysicsBody* body = kit::PhysicsBody::of(piece)) body->setEnabled(false);
    if (piece.positionY() < up(250))
        piece.setVisible(false);
    else
        piece.setPositionY(piece.positionY() - by);
}
