/*
 * Runs one visit to a vessel: the constructor walls in a Chipmunk space, build() adds the
 * pictures, and playOpening() goes straight on to afterOpening(), where the piece is put in. There
 * plan() turns the CustomVar flags into two pictures with their scales, both are hung on one body,
 * and a cross-fade is started between them. A drag sets the space's gravity and update() steps the
 * space, which moves the body. playClosing() rewrites the flags that plan() read, so plan() has to
 * run first. Without an ingredient the body and image pointers stay null.
 */
#include "scenes/stations/VesselStation.h"

#include "audio/VeltaAudio.h"
#include "framework/BoilingSteam.h"
#include "scenes/stations/DoneCue.h"
#include "scenes/stations/VesselShapes.h"
#include "state/CustomVar.h"

#include "engine/action/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/physics/BodySprite.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

namespace {

constexpr int EGG = 8; // index of "Telur" in CustomVar::gfxBahan
constexpr float RAW_SCALE = 1.0f;
constexpr float COOKED_SCALE = 0.7f; // a fried piece has shrunk
constexpr int DONE_CUE_Z = 6;        // above the pot's water

constexpr cpFloat PIECE_MASS = 1.0;
constexpr cpFloat PIECE_ELASTICITY = 0.0;
constexpr cpFloat PIECE_FRICTION = 0.5;
// Chipmunk multiplies the values of two touching shapes: 0.0 * 1.5 leaves the piece without bounce
// despite the springy wall, and 0.5 * 1.5 gives a friction of 0.75.
constexpr cpFloat WALL_ELASTICITY = 1.5;
constexpr cpFloat WALL_FRICTION = 1.5;

// A design point as Chipmunk's vector (the engine keeps its own conversions to itself).
cpVect toCp(kit::Vec2 v) { return cpv(v.x, v.y); }

// The processing code a piece arrives with: plain or fried, then cut, then cut before frying.
int arrivalCode() {
    // Later tests override earlier ones: isFried with isChop gives CHOP_FRIED, and isChopFried
    // wins whatever the other two hold.
    int code = CustomVar::isFried ? CustomVar::FRIED : CustomVar::ASLI;
    if (CustomVar::isChop) code = CustomVar::isFried ? CustomVar::CHOP_FRIED : CustomVar::CHOP;
    if (CustomVar::isChopFried) code = CustomVar::FRIED_CHOP_FRIED;
    return code;
}

kit::RefPtr<kit::Action> forever(kit::RefPtr<kit::Action> action) {
    return kit::RepeatForever::create(std::move(action));
}

} // namespace

// table_ is a reference, so the table must outlive the station.
VesselStation::VesselStation(const VesselTable& table) : table_(table) { initPhysics(); }

VesselStation::~VesselStation() {
    // The pictures may outlive the layer for the rest of the tick; they must not read a freed body.
    for (kit::BodySprite* image : {startImage_, endImage_}) {
        if (image) image->setBody(nullptr);
    }
    freePhysics();
}

void VesselStation::initPhysics() {
    scheduleUpdate();
    space_ = cpSpaceNew();
    // Pieces that have come to rest in the vessel sleep until something touches them.
    cpSpaceSetSleepTimeThreshold(space_, 0.5);
    // A body slower than this counts as idle; left at 0, Chipmunk would derive the limit from the
    // gravity.
    cpSpaceSetIdleSpeedThreshold(space_, 0.5);
    cpBody* ground = cpSpaceGetStaticBody(space_);
    const std::size_t n = table_.wall.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo closes the loop: with the 21 points of VesselShapes::POT_WALL, segment 20
        // runs from point 20 back to point 0.
        cpShape* segment =
            cpSegmentShapeNew(ground, toCp(table_.wall[i]), toCp(table_.wall[(i + 1) % n]), 0.0);
        cpShapeSetElasticity(segment, WALL_ELASTICITY);
        cpShapeSetFriction(segment, WALL_FRICTION);
        cpSpaceAddShape(space_, segment);
        wall_.push_back(segment);
    }
}

// Shapes first, then the body, then the space; the static body belongs to the space.
void VesselStation::freePhysics() {
    // The pointers are cleared at the end, so a second call stops here.
    if (!space_) return;
    // cpSpaceFree() does not free the shapes and bodies added to a space, so each is taken out and
    // freed by hand first.
    auto freeShape = [this](cpShape* shape) {
        cpSpaceRemoveShape(space_, shape);
        cpShapeFree(shape);
    };
    if (pieceShape_) freeShape(pieceShape_);
    for (cpShape* segment : wall_)
        freeShape(segment);
    if (body_) {
        cpSpaceRemoveBody(space_, body_);
        cpBodyFree(body_);
    }
    cpSpaceFree(space_);
    pieceShape_ = nullptr;
    wall_.clear();
    body_ = nullptr;
    space_ = nullptr;
}

// Turns away -1, which stands for nothing selected, and indexes past the ingredient tables, which
// have no picture.
bool VesselStation::hasIngredient() const {
    return CustomVar::selectedBahan >= 0 && CustomVar::selectedBahan < CustomVar::JUMLAH_BAHAN;
}

VesselStation::Plan VesselStation::plan() const {
    const bool egg = CustomVar::selectedBahan == EGG;
    const int arrival = arrivalCode();
    if (table_.cooking == VesselCooking::Boil) {
        // Boiling washes the frying off; a whole egg boils to its halved picture unless it was fried.
        const float scale = CustomVar::isFried && !egg ? COOKED_SCALE : RAW_SCALE;
        // Example: an uncut fish with isFried set starts as FRIED at 0.7 and ends as ASLI at 1.0;
        // a raw one is ASLI at 1.0 throughout.
        int end = CustomVar::isChop ? CustomVar::CHOP : CustomVar::ASLI;
        if (egg) end = CustomVar::isFried && !CustomVar::isChop ? CustomVar::FRIED : CustomVar::CHOP;
        const int start = egg && !CustomVar::isFried ? CustomVar::CHOP : arrival;
        return {start, end, scale, RAW_SCALE, true};
    }
    int end = CustomVar::FRIED;
    // Example: a piece with only isChop set goes from CHOP at 1.0 to CHOP_FRIED at 0.7. With
    // isFried set as well it goes from CHOP_FRIED to FRIED_CHOP_FRIED, at 0.7 throughout unless it
    // is the egg.
    if (CustomVar::isChop) end = CustomVar::isFried ? CustomVar::FRIED_CHOP_FRIED : CustomVar::CHOP_FRIED;
    const float startScale = CustomVar::isFried && !egg ? COOKED_SCALE : RAW_SCALE;
    const float endScale = egg && !CustomVar::isChop ? RAW_SCALE : COOKED_SCALE;
    return {arrival, end, startScale, endScale, false};
}

bool VesselStation::build() {
    // props_ must keep the table's order, because startHeat() pairs props_[i] with
    // table_.props[i].
    for (const VesselProp& prop : table_.props)
        props_.push_back(addPicture(prop.picture, prop.position, prop.z));

    placeholder_ = addPicture(table_.placeholderPicture, table_.placeholderAt);
    // The placeholder stays transparent; it lends its position, and later its picture's size, to
    // the body.
    placeholder_->setOpacity(0);

    for (const VesselBubble& b : table_.bubbles) {
        kit::Sprite* bubble = addPicture("gfx/SceneMasakTeflon/MinyakGelembung.png", b.position);
        bubble->setScale(0);
        bubbles_.push_back(bubble);
    }

    hintArrow_ = addPicture("gfx/PetunjukPerintah.png", {320, 426}, 5);
    hintArrow_->setVisible(false);

    addCornerButtons();
    return true;
}

// Does not wait for the buttons to grow in: afterOpening() runs within this call and settles
// whether the station stays frozen.
void VesselStation::playOpening() {
    freeze();
    popInButtons();
    startHeat();
    pointHint();
    afterOpening();
}

void VesselStation::startHeat() {
    for (std::size_t i = 0; i < props_.size(); ++i) {
        kit::Sprite* prop = props_[i];
        switch (table_.props[i].heat) {
        case VesselHeat::None:
            break;
        case VesselHeat::FirePulse:
            prop->runAction(forever(
                kit::Sequence::create(kit::ScaleTo::create(0.5f, 1.05f), kit::ScaleTo::create(0.5f, 1.0f),
                                      kit::ScaleTo::create(0.5f, 1.01f), kit::DelayTime::create(0.1f))));
            break;
        case VesselHeat::WaterPulse:
            prop->runAction(forever(
                kit::Sequence::create(kit::ScaleTo::create(0.5f, 1.01f), kit::ScaleTo::create(0.5f, 1.0f))));
            break;
        case VesselHeat::EmberGlow:
            prop->runAction(forever(kit::Sequence::create(
                kit::FadeIn::create(1.0f), kit::DelayTime::create(0.1f), kit::FadeOut::create(0.5f))));
            break;
        }
    }
}

void VesselStation::pointHint() {
    const bool toolsSeen = !CustomVar::_firstPilihAlat;
    const bool pantrySeen = !CustomVar::_firstPilihBahan;
    if (pantrySeen) return;
    kit::MenuItemImage* target = nullptr;
    // With neither screen seen yet, FirstVisit points at the tool button, while the other hint
    // leaves target null and shows no arrow.
    if (table_.hint == VesselHint::FirstVisit)
        target = toolsSeen ? buttonBahan : buttonAlat;
    else if (toolsSeen)
        target = buttonBahan;
    if (target) pointHintAt(hintArrow_, target);
}

void VesselStation::afterOpening() {
    const bool boil = table_.cooking == VesselCooking::Boil;
    if (boil) {
        unfreeze();
        partikelAir();
    }
    VeltaAudio::playEffectLoop(table_.loopSound);
    // An empty vessel ends up frozen, even the boiling one unfrozen just above. It can still be
    // left, since leaveBy() does not look at the frozen state.
    if (!hasIngredient()) {
        freeze();
        if (table_.hidesPlaceholderWithoutIngredient) placeholder_->setVisible(false);
    } else {
        unfreeze();
        if (!table_.arrivalSound.empty()) VeltaAudio::playEffect(table_.arrivalSound);
        const Plan p = plan();
        pieceScale_ = boil ? p.startScale : 1.0f;
        const int placeholderCode = p.placeholderTakesStart ? p.startCode : p.endCode;
        // The texture has to change before addNewSpriteAtPosition(), which measures the body's box
        // from the placeholder and reuses its picture.
        placeholder_->setTexture(CustomVar::gfxBahanPath(CustomVar::selectedBahan, placeholderCode));
        placeholder_->setOpacity(0);
        addNewSpriteAtPosition(p);
        startCrossFade();
        // Next arrives after 3 s, long before the 10 s fade is over. Leaving early still counts as
        // cooked, since writeClosingFlags() does not look at the fade.
        slideNextIn(NEXT_BUTTON_DELAY);
    }
    for (std::size_t i = 0; i < bubbles_.size(); ++i)
        VesselShapes::startOilBubble(*bubbles_[i], i, table_.bubbles[i].scale);
}

void VesselStation::addNewSpriteAtPosition(const Plan& p) {
    const kit::Size size = placeholder_->contentSize();
    const bool boil = table_.cooking == VesselCooking::Boil;
    // These are half-sizes. A 150 by 90 picture boiled at 0.7 gives 52.5 and 31.5; fried it gives
    // 50 and 30, so the box is two thirds of the unscaled picture, close to the 0.7 most fried
    // food shrinks to.
    const cpFloat a = boil ? size.width * pieceScale_ / 2 : size.width / 3;
    const cpFloat b = boil ? size.height * pieceScale_ / 2 : size.height / 3;
    const cpVect box[4] = {cpv(-a, -b), cpv(-a, b), cpv(a, b), cpv(a, -b)};
    const kit::Vec2 at = placeholder_->position();

    // The box is centred on the body's origin, so the moment is taken about the centre of mass and
    // the piece turns about its middle.
    body_ = cpBodyNew(PIECE_MASS, cpMomentForPoly(PIECE_MASS, 4, box, cpvzero, 0.0));
    cpBodySetPosition(body_, toCp(at));
    cpSpaceAddBody(space_, body_);
    pieceShape_ = cpPolyShapeNew(body_, 4, box, cpTransformIdentity, 0.0);
    cpShapeSetElasticity(pieceShape_, PIECE_ELASTICITY);
    cpShapeSetFriction(pieceShape_, PIECE_FRICTION);
    cpSpaceAddShape(space_, pieceShape_);

    // The picture the box was measured from goes on first; the other lies above it.
    auto image = [&](std::string_view picture, float scale) {
        auto sprite = kit::BodySprite::create(picture);
        sprite->setScale(scale);
        addChild(sprite, 1);
        sprite->setBody(body_);
        // The plain pointer stays good after the local reference goes, because the layer holds the
        // sprite as its child.
        return sprite.get();
    };
    const std::string placeholderPicture = placeholder_->picturePath();
    if (p.placeholderTakesStart) {
        startImage_ = image(placeholderPicture, p.startScale);
        endImage_ = image(CustomVar::gfxBahanPath(CustomVar::selectedBahan, p.endCode), p.endScale);
        endImage_->setOpacity(0);
        touchedImage_ = startImage_;
    } else {
        // When frying, the finished picture lies underneath and the arriving one covers it, so
        // fading the top one out reveals the result.
        endImage_ = image(placeholderPicture, p.endScale);
        startImage_ = image(CustomVar::gfxBahanPath(CustomVar::selectedBahan, p.startCode), p.startScale);
        touchedImage_ = endImage_;
    }
}

void VesselStation::startCrossFade() {
    matchPictureSizes();
    const bool wholeEgg = CustomVar::selectedBahan == EGG && !CustomVar::isChop;
    if (table_.cooking == VesselCooking::Boil) {
        // A boiled dish changes little: once it is done, sparkles over it (above the water) say so.
        auto cue = kit::CallFunc::create([this] { DoneCue::start(*this, *endImage_, DONE_CUE_Z); });
        // The start picture is not faded out in the pot; it stays under the one fading in.
        endImage_->runAction(kit::Sequence::create(kit::FadeIn::create(CROSS_FADE_SECONDS), cue));
        return;
    }
    if (wholeEgg) {
        // The egg sets slowly: its fried picture comes in while the raw one lingers.
        endImage_->setOpacity(0);
        endImage_->runAction(kit::FadeIn::create(CROSS_FADE_SECONDS));
        // 7 s of waiting and 3 s of fading end together with the 10 s fade-in below it.
        if (table_.eggStartFadesLate)
            startImage_->runAction(
                kit::Sequence::create(kit::DelayTime::create(7.0f), kit::FadeOut::create(3.0f)));
        return;
    }
    startImage_->runAction(kit::FadeOut::create(CROSS_FADE_SECONDS));
}

// The leaving picture takes the arriving one's size (fried food shrinks as it fries, a fried piece
// swells back in the water); both pictures start at their own sizes and the body keeps its own.
void VesselStation::matchPictureSizes() {
    const float target = endImage_->scale();
    // An exact comparison is enough, since both scales are copies of the same two constants; equal
    // ones need no action.
    if (startImage_->scale() != target) startImage_->runAction(VesselShapes::takeCookedSize(target));
}

// Steam off the boiling water.
void VesselStation::partikelAir() {
    if (!table_.steam) return;
    auto steam = BoilingSteam::create("gfx/SceneMasakPanci/AirMendidih.png");
    steam->setPosition(table_.steamAt);
    // At z 0 the steam stays beneath the piece's pictures, which are at z 1.
    addChild(steam, 0);
}

void VesselStation::update(float dt) {
    // A frame of 1/60 s becomes ten steps of 1/600 s. Short steps keep a fast piece from
    // travelling far between collision checks, which matters because the wall segments have no
    // thickness.
    const cpFloat sub = static_cast<cpFloat>(dt) / STEPS_PER_FRAME;
    for (int i = 0; i < STEPS_PER_FRAME; ++i)
        cpSpaceStep(space_, sub);
}

kit::Vec2 VesselStation::gravity() const {
    const cpVect g = cpSpaceGetGravity(space_);
    return {static_cast<float>(g.x), static_cast<float>(g.y)};
}

bool VesselStation::onTouchBegan(const kit::Touch& touch) {
    if (!touchedImage_) return false;
    const kit::Vec2 at = convertToNodeSpace(touch.location);
    // A touch beside the piece is still claimed, but dragging_ stays off, so its moves leave the
    // gravity alone.
    if (!touchedImage_->boundingBox().containsPoint(at)) return true;
    dragging_ = true;
    dragStart_ = at;
    return true;
}

void VesselStation::onTouchMoved(const kit::Touch& touch) {
    if (!dragging_) return;
    // Measured from where the touch began, not from the last move: dragging from (300, 300) to
    // (340, 250) sets gravity to (40, -50). Setting it also wakes a sleeping piece.
    const kit::Vec2 g = convertToNodeSpace(touch.location) - dragStart_;
    cpSpaceSetGravity(space_, cpv(g.x, g.y));
}

void VesselStation::onTouchEnded(const kit::Touch& touch) {
    (void)touch;
    dragging_ = false;
}

void VesselStation::ButtonAlatCallback() { leaveBy(Exit::TO_TOOLS); }

void VesselStation::ButtonBahanCallback() { leaveBy(Exit::TO_PANTRY); }

void VesselStation::ButtonHomeCallback() { leaveBy(Exit::HOME); }

void VesselStation::ButtonNextCallback() {
    // Next needs a piece in the vessel and an unfrozen station; the other three buttons ask for
    // neither.
    if (frozen() || !body_) return;
    leaveBy(Exit::NEXT);
}

void VesselStation::onBackKey() {
    // Has to be set before playClosing(), because afterClosing() runs inside that call and moves
    // by this code.
    nextScene = Exit::TO_MONSTERS;
    playClosing();
}

void VesselStation::writeClosingFlags() const {
    CustomVar::selectedAlat = table_.toolCode;
    // The tool is recorded even for an empty vessel, but the processing flags change only when
    // something was cooked.
    if (!hasIngredient()) return;
    if (table_.cooking == VesselCooking::Boil) {
        // plan() lets a fried, uncut egg come out of the water still fried, so the egg keeps its
        // flag.
        if (CustomVar::selectedBahan != EGG) CustomVar::isFried = false;
        CustomVar::isChopFried = false;
    } else {
        CustomVar::isFried = true;
        if (CustomVar::isChop) CustomVar::isChopFried = true;
    }
}

void VesselStation::playClosing() {
    freeze();
    dragging_ = false;
    // Must come before afterClosing(), which moves away, so that the next station works from the
    // new state.
    writeClosingFlags();
    afterClosing();
}

void VesselStation::afterClosing() {
    const bool pushed = moveAway();
    // A pushed selection leaves this station waiting underneath, so the freeze from playClosing()
    // has to be undone or it would come back locked. Where the table asks for it, a station with
    // nothing selected stays frozen, as afterOpening() left it.
    if (pushed && (!table_.unfreezesAfterPushOnlyWithIngredient || CustomVar::selectedBahan != -1))
        unfreeze();
}
