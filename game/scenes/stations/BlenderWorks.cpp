/*
 * Builds the blender out of sprites and runs its grinding for the station that owns it. The add
 * methods fill the part pointers and the other methods pass over parts not added, so a station
 * adds its parts first. One hold is press(), then frame() again and again, then release(); the
 * band's position, the bubble counter and the fading bubbles outlast it. showBlended() repaints
 * the strips made by addMass(), stepBand() moves them, and makeBubble() puts its sprites beside
 * them in the same clip.
 */
#include "scenes/stations/BlenderWorks.h"

#include "audio/VeltaAudio.h"
#include "framework/OutOfSight.h"
#include "host/GlobalVar.h"
#include "state/CustomVar.h"

#include "engine/action/Actions.h"
#include "engine/base/Calm.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

namespace {

constexpr kit::Vec2 BLADE_AT{319, 603};
constexpr kit::Vec2 JAR_AT{319, 372};
constexpr kit::Vec2 LID_AT{318, 697};
constexpr kit::Vec2 POWER_AT{320, 240};
// Strips A, B and C start STRIP_SPACING (400) apart, the gap stepBand() uses when it moves one;
// another gap here would leave uneven joins until the strips have wrapped.
constexpr float STRIP_XS[] = {-80, 320, 720};
// The mass shows where the jar's own picture is drawn, at its own place and size: the glass passes
// this alpha, the clear space around the walls and inside the handle's ring does not, and the
// opaque parts (the outline, the handle, the base) are drawn over the mass. The picture's
// rectangle (no threshold), or the picture squeezed to 0.85 of its width, let a strip of the mass
// show beside the left wall and through the handle.
constexpr float MASS_ALPHA_THRESHOLD = 0.3f;

constexpr std::string_view JAR_PICTURE = "gfx/SceneMasakBlender/Blender.png";

constexpr float SPIN_SECONDS = 0.4f;
constexpr float SPIN_SQUEEZE = 0.2f; // the blade's x scale at the narrowest of a turn
constexpr int SPIN_TAG = 4401;       // only the spin stops on release, not a landing still under way

constexpr float LAND_DELAY = 0.5f;
constexpr float LAND_SECONDS = 1.0f;

constexpr const char* BUBBLE_SUFFIXES[] = {"A", "B", "C", "D"};
constexpr int BUBBLE_MIN_X = 150, BUBBLE_MAX_X = 500;
constexpr int BUBBLE_MIN_Y = 468, BUBBLE_MAX_Y = 600;

struct EffectRow {
    std::string_view plain;
    std::string_view fried;
};
// By ingredient index; the egg (8) and the chocolate (9) do not go into the blender.
constexpr EffectRow EFFECT_COLOURS[] = {
    {"EfekKuning1", "EfekCoklat1"}, // 0 BuahKiwano
    {"EfekBiru1", "EfekBiru2"},     // 1 BuahNaga
    {"EfekCoklat1", "EfekCoklat2"}, // 2 Gingseng
    {"EfekMerah1", "EfekMerah2"},   // 3 Gurita
    {"EfekCoklat1", "EfekCoklat2"}, // 4 Ikan
    {"EfekHijau1", "EfekHijau2"},   // 5 Kaktus
    {"EfekHijau1", "EfekHijau2"},   // 6 LidahBuaya
    {"EfekKuning1", "EfekCoklat1"}, // 7 Madu
};

} // namespace

// The views point at string literals, so a caller may keep them. Ingredient 3 gives "EfekMerah1"
// plain and "EfekMerah2" fried; 8 is already past the table's eight rows and gives an empty view.
std::string_view BlenderWorks::effectColourOf(int ingredient, bool fried) {
    if (ingredient < 0 || ingredient >= static_cast<int>(std::size(EFFECT_COLOURS))) return {};
    const EffectRow& row = EFFECT_COLOURS[ingredient];
    return fried ? row.fried : row.plain;
}

// `parent` and `loopSoundId` are kept as references and must outlive this object; the picture name
// is copied. No node is made until an add method is called.
BlenderWorks::BlenderWorks(kit::Node& parent, int z, float raise, std::string_view pressedPicture,
                           int& loopSoundId)
    : parent_(parent), z_(z), raise_(raise), pressedPicture_(pressedPicture), loopSoundId_(loopSoundId) {}

BlenderWorks::~BlenderWorks() = default;

// The pointer handed back owns nothing: once the local reference ends, the sprite lives on through
// the parent, so a part must stay there while this object uses it.
kit::Sprite* BlenderWorks::addPart(std::string_view picture, kit::Vec2 at) {
    auto sprite = kit::Sprite::create(picture);
    sprite->setPosition(at.x, at.y + raise_);
    parent_.addChild(sprite, z_);
    return sprite.get();
}

kit::Sprite* BlenderWorks::addBlade() {
    blade_ = addPart("gfx/SceneMasakBlender/BlenderSendok.png", BLADE_AT);
    return blade_;
}

// The stencil's picture, position and raise have to match addJar()'s, or the mass would show
// beside the glass. The clip itself is given no position, so strips and bubbles are placed in the
// same coordinates as the other parts.
kit::ClippingNode* BlenderWorks::addMass() {
    auto stencil = kit::Node::create();
    auto jarShape = kit::Sprite::create(JAR_PICTURE);
    jarShape->setPosition(JAR_AT.x, JAR_AT.y + raise_);
    stencil->addChild(jarShape);
    auto clip = kit::ClippingNode::create(stencil);
    clip->setAlphaThreshold(MASS_ALPHA_THRESHOLD);
    for (std::size_t i = 0; i < strips_.size(); ++i) {
        auto strip = kit::Sprite::create(PLACEHOLDER_MASS);
        strip->setPosition(STRIP_XS[i], BAND_START_Y + raise_);
        clip->addChild(strip);
        strips_[i] = strip.get();
    }
    parent_.addChild(clip, z_);
    mass_ = clip.get();
    return mass_;
}

kit::Sprite* BlenderWorks::addJar() {
    jar_ = addPart(JAR_PICTURE, JAR_AT);
    return jar_;
}

kit::Sprite* BlenderWorks::addLid() {
    lid_ = addPart("gfx/SceneMasakBlender/BlenderTutup.png", LID_AT);
    return lid_;
}

kit::Sprite* BlenderWorks::addPowerButton() {
    power_ = addPart(RELEASED_PICTURE, POWER_AT);
    return power_;
}

// Only the strips of the mass change, not the clip, so bubbles already in it keep their own
// visibility.
void BlenderWorks::setShown(bool shown) {
    for (kit::Node* part : {static_cast<kit::Node*>(blade_), static_cast<kit::Node*>(jar_),
                            static_cast<kit::Node*>(lid_), static_cast<kit::Node*>(power_)}) {
        if (part) part->setVisible(shown);
    }
    for (kit::Sprite* strip : strips_) {
        if (strip) strip->setVisible(shown);
    }
}

void BlenderWorks::showBlended(std::string_view picture) {
    for (kit::Sprite* strip : strips_) {
        if (!strip) continue;
        strip->setTexture(picture);
        strip->setVisible(true);
    }
}

void BlenderWorks::chooseEffectColour(int ingredient, bool fried) {
    std::string_view colour = effectColourOf(ingredient, fried);
    if (colour.empty()) {
        kit::logLine("blender", "no bubble colour for ingredient " + std::to_string(ingredient) +
                                    "; keeping '" + effectColour_ + "'");
        return;
    }
    effectColour_ = colour;
}

void BlenderWorks::liftLidAndBlade() {
    lift_ = LIFT;
    // Both parts are measured before either moves, and the larger lift wins: needs of 800 and 950
    // raise both by 950. landLidAndBlade() lowers by this same `lift_`, so one lift belongs to one
    // landing.
    for (kit::Sprite* part : {lid_, blade_}) {
        if (part) lift_ = std::max(lift_, OutOfSight::liftAboveTop(*part, LIFT));
    }
    for (kit::Sprite* part : {lid_, blade_}) {
        if (part) part->setPositionY(part->positionY() + lift_);
    }
}

void BlenderWorks::landLidAndBlade(std::function<void()> landed) {
    // Called once for each part, so lid and blade run separate moves. `landed` hangs on the lid's
    // sequence: without a lid it is not called.
    auto down = [this] { return kit::MoveBy::create(LAND_SECONDS, {0, -lift_}); };
    if (lid_) {
        lid_->runAction(kit::Sequence::create(kit::DelayTime::create(LAND_DELAY), down(),
                                              kit::CallFunc::create(std::move(landed))));
    }
    if (blade_) blade_->runAction(kit::Sequence::create(kit::DelayTime::create(LAND_DELAY), down()));
}

bool BlenderWorks::isOnPowerButton(kit::Vec2 location) const {
    if (!power_ || !power_->isShown() || !power_->parent()) return false;
    return power_->boundingBox().containsPoint(power_->parent()->convertToNodeSpace(location));
}

void BlenderWorks::press() {
    if (blade_) {
        auto spin = kit::RepeatForever::create(
            kit::Sequence::create(kit::ScaleTo::create(SPIN_SECONDS, SPIN_SQUEEZE, 1.0f),
                                  kit::ScaleTo::create(SPIN_SECONDS, 1.0f, 1.0f)));
        spin->setTag(SPIN_TAG);
        blade_->runAction(spin);
    }
    if (power_) power_->setTexture(pressedPicture_);
    if (loopSoundId_ == -1) loopSoundId_ = VeltaAudio::playEffectLoop(LOOP_SOUND);
    stepBand();
}

void BlenderWorks::release() {
    if (power_) power_->setTexture(RELEASED_PICTURE);
    if (blade_) {
        blade_->stopActionByTag(SPIN_TAG);
        // The spin can stop anywhere between x scale 0.2 and 1, so the full width is put back
        // here.
        blade_->setScale(1.0f);
    }
    VeltaAudio::stopEffect(loopSoundId_);
    loopSoundId_ = -1;
    // The bubbles stay in `bubbles_` while they fade; frame() drops them in the next hold, once it
    // finds them at opacity 9 or less.
    for (const auto& bubble : bubbles_)
        bubble->runAction(kit::FadeOut::create(BUBBLE_FADE_SECONDS));
}

bool BlenderWorks::tapsOnAndOff() { return CustomVar::getTapInsteadOfHold(); }

void BlenderWorks::frame() {
    // A calm screen makes bubbles less often.
    const int framesPerBubble = static_cast<int>(std::lround(FRAMES_PER_BUBBLE / kit::calm().particleRate));
    if (++effectCounter_ >= framesPerBubble) {
        effectCounter_ = 0;
        makeBubble();
    }
    // A bubble made just above already loses 1 here: 200 falls to 9 in 191 frames and the 192nd
    // removes it. With one bubble every 40 frames, at most five are in the mass together.
    for (const auto& bubble : bubbles_) {
        if (bubble->opacity() > BUBBLE_GONE_OPACITY)
            bubble->setOpacity(static_cast<std::uint8_t>(bubble->opacity() - 1));
        else
            bubble->setVisible(false);
    }
    // Runs after the hiding pass, so a bubble leaves in the frame that hides it; the list's own
    // reference keeps the sprite alive through removeFromParent().
    std::erase_if(bubbles_, [](const kit::RefPtr<kit::Sprite>& bubble) {
        if (bubble->isVisible()) return false;
        bubble->removeFromParent();
        return true;
    });
    stepBand();
}

void BlenderWorks::makeBubble() {
    if (!mass_) return;
    if (effectColour_.empty()) return; // an ingredient without a colour makes no bubbles
    // Drawn one after the other so that a seeded run always gives the same bubble.
    const char* suffix = BUBBLE_SUFFIXES[std::clamp(GlobalVar::getRandom(0, 3), 0, 3)];
    const int x = GlobalVar::getRandom(BUBBLE_MIN_X, BUBBLE_MAX_X);
    const int y = GlobalVar::getRandom(BUBBLE_MIN_Y, BUBBLE_MAX_Y);
    auto bubble = kit::Sprite::create("gfx/SceneMasakBlender/" + effectColour_ + suffix + ".png");
    bubble->setPosition(static_cast<float>(x), static_cast<float>(y) + raise_);
    bubble->setOpacity(BUBBLE_OPACITY);
    mass_->addChild(bubble);
    bubbles_.push_back(bubble);
}

void BlenderWorks::stepBand() {
    auto& [a, b, c] = strips_;
    if (!a || !b || !c) return;
    for (kit::Sprite* strip : strips_) {
        if (strip->positionY() < BAND_TOP_Y + raise_) strip->setPositionY(strip->positionY() + BAND_RISE);
        strip->setPositionX(strip->positionX() - BAND_SCROLL);
    }
    // Each test watches one strip and moves the one to its left. From -80, 320, 720 the strips
    // stand at -310, 90, 490 after 23 steps, so A goes to 890; 40 steps later C is at 90 and B
    // goes to 890, behind A at 490. Copying y keeps the moved strip level with the band.
    if (b->positionX() < WRAP_X) a->setPosition(c->positionX() + STRIP_SPACING, c->positionY());
    if (c->positionX() < WRAP_X) b->setPosition(a->positionX() + STRIP_SPACING, a->positionY());
    if (a->positionX() < WRAP_X) c->setPosition(b->positionX() + STRIP_SPACING, b->positionY());
}
