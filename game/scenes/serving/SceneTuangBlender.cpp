#include "scenes/serving/SceneTuangBlender.h"

#include "audio/VeltaAudio.h"
#include "host/GlobalVar.h"
#include "state/CustomVar.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace {

constexpr kit::Vec2 JAR_HOME{465, 399};
constexpr kit::Vec2 ABOVE_BASE{465, 499}; // the jar comes back over its base, then down onto it
constexpr kit::Vec2 OVER_BOWL{385, 424};
constexpr float TIP_DEGREES = -105; // anticlockwise, spout down over the bowl
constexpr float POUR_SECONDS = 1.4f;

constexpr kit::Vec2 SERVED_AT{225, 125};
constexpr float SERVED_SCALE = 0.6f;
constexpr kit::Vec2 SERVED_RISE{0, 50};

constexpr float STREAM_X = 360, STREAM_STEP = 25, STREAM_Y = 372;
constexpr float STREAM_SPOUT_X = 45; // in the jar's own space: where the spout is
constexpr float STREAM_FLOOR_Y = 300;

constexpr int BLENDED = 6;
constexpr int BLENDED_AFTER_FRYING = 7;
constexpr int SERVED = 3;
constexpr int SERVED_AFTER_FRYING = 5;

// Our nodes keep their order of arrival among equal z (a new z does not bring a node to the front),
// so the grabbed jar, added long before the bowl, is lifted one z above the bowl's z 2 to be drawn
// over it.
constexpr int JAR_GRABBED_Z = 3;
constexpr int JAR_HOME_Z = 1; // the base, added after the jar, stays in front of it at this z

// "" when no ingredient is selected: an empty stream, nothing to miss.
std::string streamPicture(bool fried) {
    const int bahan = CustomVar::selectedBahan;
    if (bahan < 0 || bahan >= CustomVar::JUMLAH_BAHAN) return {};
    const int variant = GlobalVar::getRandom(1, 3);
    return "gfx/SceneTuangBlender/Bahan" + std::to_string(bahan + 1) + "Tuang" + (fried ? "B" : "A") +
           std::to_string(variant) + ".png";
}

} // namespace

SceneTuangBlender::SceneTuangBlender() : ServingLayer({{400, 399}, 0, {-200, 0}, 5}, 1.05f) {}

bool SceneTuangBlender::build() {
    const bool fried = CustomVar::isFried;
    addPicture("gfx/SceneTuangBlender/BG.jpg", {320, 426});
    addPicture("gfx/SceneTuangBlender/BlenderBayangan.png", {463, 196});
    jar_ = addPicture("gfx/SceneTuangBlender/BlenderKaca.png", JAR_HOME);
    blade_ = addPicture("gfx/SceneTuangBlender/BlenderSendok.png", {466, 505});
    CustomVar::addChildToParent(blade_, addPicture("gfx/SceneTuangBlender/BlenderTutup.png", {465, 564}));
    base_ = addPicture("gfx/SceneTuangBlender/BlenderDudukan.png", {465, 270});
    plate = addPicture("gfx/SceneTuangBlender/Piring.png", {225, 119}, 2);
    food_ = addFood(fried ? SERVED_AFTER_FRYING : SERVED, SERVED_AT, 2);
    food_->setScale(0);
    bowlFront_ = addPicture("gfx/SceneTuangBlender/PiringDepan.png", {214, 96}, 2);
    addHint();

    for (int k = 1; k <= STREAMS; ++k) {
        kit::Sprite* stream = addPicture(streamPicture(fried), {STREAM_X + STREAM_STEP * (k - 1), STREAM_Y});
        stream->setScale(0.5f);
        CustomVar::addChildToParent(jar_, stream);
        streams_[k - 1] = stream;
    }
    fill_ = addFood(fried ? BLENDED_AFTER_FRYING : BLENDED, {469, 372});
    fill_->setScale(0.6f);
    CustomVar::addChildToParent(jar_, fill_);
    CustomVar::addChildToParent(jar_, addPicture("gfx/SceneTuangBlender/BlenderKaca.png", JAR_HOME));

    addButtons();
    return true;
}

void SceneTuangBlender::playOpening() {
    // The lid and blade rise, then fly off to the right turning over.
    blade_->runAction(kit::Sequence::create(
        kit::DelayTime::create(1.0f), kit::CallFunc::create([this] { soundEffect(); }),
        kit::MoveBy::create(0.5f, {0, 75}),
        kit::Spawn::create(kit::JumpBy::create(1.0f, {800, 0}, 100, 1), kit::RotateBy::create(1.0f, 180)),
        kit::CallFunc::create([this] {
            // A pour that began during the flight keeps the screen frozen until it ends.
            if (!poured_ || jar_->numberOfRunningActions() == 0) unfreeze();
        })));
    ServingLayer::playOpening();
}

void SceneTuangBlender::soundEffect() { VeltaAudio::playEffect("sfx/klek"); }

void SceneTuangBlender::startTuang() { pourSoundId = VeltaAudio::playEffect("sfx/tuang_adonan"); }

void SceneTuangBlender::stopTuang() {
    if (pourSoundId != -1) VeltaAudio::stopEffect(pourSoundId);
    pourSoundId = -1;
}

void SceneTuangBlender::setOrderMangkok() {
    // It was added after every z-0 element, so at z 0 it is drawn after all of them, under the bowl.
    bowlFront_->setLocalZOrder(0);
}

void SceneTuangBlender::setOrderBlender() {
    jar_->setLocalZOrder(JAR_HOME_Z);
    base_->setLocalZOrder(JAR_HOME_Z);
}

bool SceneTuangBlender::onTouchBegan(const kit::Touch& touch) {
    const kit::Vec2 point = convertToNodeSpace(touch.location);
    if (hits(jar_, point) && jar_->numberOfRunningActions() == 0 && !poured_) {
        jar_->setLocalZOrder(JAR_GRABBED_Z);
        beginDrag(jar_, point);
    }
    return true;
}

void SceneTuangBlender::dropMissed() {
    jar_->runAction(kit::Sequence::create(kit::MoveTo::create(0.5f, ABOVE_BASE),
                                          kit::CallFunc::create([this] { setOrderBlender(); }),
                                          kit::MoveBy::create(0.5f, JAR_HOME - ABOVE_BASE)));
    restartHint();
}

void SceneTuangBlender::dropOnPlate() {
    freeze();
    slideNextIn();
    poured_ = true;
    jar_->runAction(kit::Sequence::create(
        kit::MoveTo::create(0.5f, OVER_BOWL), kit::RotateBy::create(0.5f, TIP_DEGREES),
        kit::CallFunc::create([this] { setOrderMangkok(); }), kit::CallFunc::create([this] { startTuang(); }),
        kit::DelayTime::create(POUR_SECONDS), kit::CallFunc::create([this] { stopTuang(); }),
        kit::RotateBy::create(0.5f, -TIP_DEGREES), kit::MoveTo::create(0.5f, ABOVE_BASE),
        kit::CallFunc::create([this] { setOrderBlender(); }),
        kit::MoveBy::create(0.5f, JAR_HOME - ABOVE_BASE), kit::CallFunc::create([this] { unfreeze(); })));
    fill_->runAction(kit::Sequence::create(kit::DelayTime::create(0.5f), kit::Hide::create()));
    for (int k = 1; k <= STREAMS; ++k)
        pourStream(*streams_[k - 1], k);
    food_->runAction(kit::Sequence::create(kit::DelayTime::create(1.5f), kit::Show::create(),
                                           kit::Spawn::create(kit::MoveBy::create(1.0f, SERVED_RISE),
                                                              kit::ScaleTo::create(1.0f, SERVED_SCALE))));
}

// The streams leave the spout one after the other: stream k reaches it (k − 1) × 0.1 s after the
// first, then falls and splashes into the bowl.
void SceneTuangBlender::pourStream(kit::Sprite& stream, int k) {
    const float toSpout = 0.1f * static_cast<float>(k - 1);
    stream.runAction(kit::Sequence::create(
        kit::DelayTime::create(0.5f),
        kit::Spawn::create(kit::RotateBy::create(toSpout, 180),
                           kit::MoveTo::create(toSpout, {STREAM_SPOUT_X, stream.positionY()}),
                           kit::ScaleTo::create(toSpout, 0.75f)),
        kit::MoveTo::create(0.75f, {STREAM_SPOUT_X, STREAM_FLOOR_Y}), kit::MoveBy::create(0.25f, {-100, 75}),
        kit::Hide::create()));
}
