/*
 * Lets the player pick one of six kitchen tools and leaves with the tool's index plus one as exit
 * code. build fills tools_ with a hit sprite, moving parts and an optional price tag for each; the
 * tag marks a tool that has to be bought. itemAt turns a touch into an index, skipping grey tools,
 * and choose plays that tool's sound and animation before it closes the screen. For a tool on sale
 * ButtonYesCallback takes the payment. touchedIndex is the shared state that the animation, the
 * purchase and the closing read.
 */
#include "scenes/selection/ScenePilihAlat.h"

#include "audio/VeltaAudio.h"
#include "framework/CrystalBurst.h"

#include "engine/action/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"

#include <initializer_list>

namespace {

// These values index tools_, PULSES, LOOKS and the prices and purchase marks in CustomVar, so
// renumbering one tool means reordering all of them.
enum ToolIndex { PAN = 0, GRILL = 1, POT = 2, BLENDER = 3, KNIFE = 4, OVEN = 5 };

// The order a touch is tested in: where tools overlap, the earlier one is taken (a grey one lets
// the touch fall through to the next).
constexpr int TEST_ORDER[] = {PAN, GRILL, POT, BLENDER, KNIFE, OVEN};

struct Pulse {
    // Time for one half of the pulse: the pan takes 0.5 s to reach 1.025 and 0.5 s to return. A
    // scale below 1 makes the tool shrink first.
    float seconds;
    float scale;
};
constexpr Pulse PULSES[CustomVar::JUMLAH_ALAT] = {
    {0.5f, 1.025f}, {0.5f, 1.035f}, {0.7f, 0.975f}, {0.6f, 1.025f}, {0.7f, 0.965f}, {0.7f, 0.975f},
};

struct ToolLook {
    std::string_view sound;
    // How long choose waits before closing. It equals the length of the tool's animation in
    // animAlat, such as 4 steps of 0.3 s = 1.2 s for the pot; change both together or the closing
    // cuts in early or lags.
    float animTime;
};
constexpr ToolLook LOOKS[CustomVar::JUMLAH_ALAT] = {
    {"sfx/wajan", 1.5f},        {"sfx/alat_bakaran", 1.0f}, {"sfx/panci", 1.2f},
    {"sfx/alat_blender", 0.9f}, {"sfx/pisau", 1.5f},        {"sfx/bel_oven", 0.8f},
};

// A swing about the top edge the pan and the knife hang from.
kit::RefPtr<kit::Action> swing() {
    // The turns cancel out (10 - 20 + 10 = 0), so the tool ends at the angle it began with.
    return kit::Sequence::create(kit::RotateBy::create(0.5f, 10), kit::RotateBy::create(0.5f, -20),
                                 kit::RotateBy::create(0.5f, 10));
}

} // namespace

bool ScenePilihAlat::build() {
    auto add = [this](std::string_view picture, kit::Vec2 at, kit::Vec2 anchor = {0.5f, 0.5f}) {
        kit::Sprite* sprite = addPicture(picture, at);
        sprite->setAnchorPoint(anchor);
        return sprite;
    };
    // With the anchor in the middle of the top edge, the position given is the hanging point and
    // rotation turns the tool about it.
    const kit::Vec2 hangs{0.5f, 1.0f};

    add("gfx/ScenePilihAlat/BG.jpg", {320, 426});
    kit::Sprite* grill = add("gfx/ScenePilihAlat/Bakaran.png", {483, 635});
    add("gfx/ScenePilihAlat/BakaranCantolan.png", {486, 724});
    kit::Sprite* oven = add("gfx/ScenePilihAlat/Oven.png", {489, 411});
    kit::Sprite* knife = add("gfx/ScenePilihAlat/Pisau.png", {270, 734}, hangs);
    add("gfx/ScenePilihAlat/PisauCantolan.png", {290, 715});
    kit::Sprite* pan = add("gfx/ScenePilihAlat/Teflon.png", {119, 744}, hangs);
    add("gfx/ScenePilihAlat/TeflonCantolan.png", {133, 716});
    grillFork_ = add("gfx/ScenePilihAlat/BakaranGarpu.png", {483, 635});
    grillKnife_ = add("gfx/ScenePilihAlat/BakaranPisau.png", {483, 635});
    kit::Sprite* blender = add("gfx/ScenePilihAlat/Blender.png", {489, 141});
    blenderSpoon_ = add("gfx/ScenePilihAlat/BlenderSendok.png", {488, 213});
    blenderLid_ = add("gfx/ScenePilihAlat/BlenderTutup.png", {487, 241});
    // Back, spoon and front are added in this order so that the spoon is drawn between the two
    // halves of the pot.
    kit::Sprite* potBack = add("gfx/ScenePilihAlat/PanciBelakang.png", {201, 294});
    potSpoon_ = add("gfx/ScenePilihAlat/PanciSendok.png", {138, 277});
    kit::Sprite* potFront = add("gfx/ScenePilihAlat/PanciDepan.png", {200, 178});
    kit::Sprite* grillTag = add("gfx/ScenePilihAlat/Harga1.png", {561, 554});
    kit::Sprite* ovenTag = add("gfx/ScenePilihAlat/Harga2.png", {578, 326});
    kit::Sprite* potTag = add("gfx/ScenePilihAlat/Harga3.png", {287, 68});

    // Records where each sprite rests, for resetScaleAlat to restore later. It has to run before
    // any pulse or animation has moved the sprites.
    auto parts = [](std::initializer_list<kit::Sprite*> sprites) {
        std::vector<Part> out;
        for (kit::Sprite* s : sprites)
            out.push_back({s, s->position(), s->rotation()});
        return out;
    };
    // Each entry holds the sprite that is tested for touches and grey, the parts that pulse and
    // are put back, and the price tag, which is null for the pan, the blender and the knife.
    tools_[PAN] = {pan, parts({pan}), nullptr};
    tools_[GRILL] = {grill, parts({grill, grillFork_, grillKnife_}), grillTag};
    tools_[POT] = {potFront, parts({potFront, potBack, potSpoon_}), potTag};
    tools_[BLENDER] = {blender, parts({blender}), nullptr};
    tools_[KNIFE] = {knife, parts({knife}), nullptr};
    tools_[OVEN] = {oven, parts({oven}), ovenTag};
    for (int t = 0; t < CustomVar::JUMLAH_ALAT; ++t) {
        // owned is false for a tool without a tag, so priceTag is not null when it is used here.
        if (owned(t)) tools_[static_cast<std::size_t>(t)].priceTag->setVisible(false);
    }

    buildShop({0, 0, 0, 150});
    return true;
}

// A tool without a tag is free and counts as not owned; callers that want "can be used" have to
// test for free tools as well.
bool ScenePilihAlat::owned(int toolIndex) const {
    return tools_[static_cast<std::size_t>(toolIndex)].priceTag && CustomVar::getStatusBeliAlat(toolIndex);
}

// The tint of the hit sprite is itself the record of a blocked tool, so giving that sprite another
// colour also makes it selectable again.
bool ScenePilihAlat::greyed(int toolIndex) const {
    return tools_[static_cast<std::size_t>(toolIndex)].hitArea->color() == GREY;
}

void ScenePilihAlat::playOpening() {
    CustomVar::_firstPilihAlat = false;
    ShopSelection::playOpening();
}

void ScenePilihAlat::afterOpening() {
    ShopSelection::afterOpening();
    scalingAlat();
}

// The rules add up: sliced food with bahan 8 leaves just the pan and the pot. They only add grey,
// so calling this again after a flag is cleared does not bring a tool back.
void ScenePilihAlat::cekEnabled() {
    auto grey = [](std::initializer_list<kit::Sprite*> sprites) {
        for (kit::Sprite* s : sprites)
            s->setColor(GREY);
    };
    // Cut pieces cannot go whole into the oven, be cut again or lie on the grill.
    if (CustomVar::isSliced)
        grey({tools_[OVEN].hitArea, tools_[KNIFE].hitArea, tools_[GRILL].hitArea, grillFork_, grillKnife_});
    // An egg or a bone neither blends nor cuts.
    const int bahan = CustomVar::selectedBahan;
    if (bahan == 8 || bahan == 9)
        grey({tools_[BLENDER].hitArea, blenderSpoon_, blenderLid_, tools_[KNIFE].hitArea});
    if (CustomVar::isFried) grey({tools_[KNIFE].hitArea});
}

void ScenePilihAlat::scalingAlat() {
    for (int t = 0; t < CustomVar::JUMLAH_ALAT; ++t) {
        // A free or owned tool can always be taken; one for sale pulses while the count is above
        // its price.
        const int price = CustomVar::hargaAlat[t];
        // The comparison is strict: at a price of 500 a count of 501 starts the pulse and 500 does
        // not.
        if (!(price == 0 || price < balance() || owned(t)) || greyed(t)) continue;
        const Pulse pulse = PULSES[t];
        for (const Part& part : tools_[static_cast<std::size_t>(t)].parts) {
            part.sprite->runAction(kit::RepeatForever::create(
                kit::Sequence::create(kit::ScaleTo::create(pulse.seconds, pulse.scale),
                                      kit::ScaleTo::create(pulse.seconds, 1.0f))));
        }
    }
}

// Every pulse stops; a tool cut short in its animation goes back to where it hangs.
void ScenePilihAlat::resetScaleAlat() {
    for (const Tool& tool : tools_) {
        for (const Part& part : tool.parts) {
            // Actions stop first, because one still running would overwrite the restored scale,
            // place or angle on its next step.
            part.sprite->stopAllActions();
            part.sprite->setScale(1.0f);
            part.sprite->setPosition(part.position);
            part.sprite->setRotation(part.rotation);
        }
    }
}

void ScenePilihAlat::animAlat() {
    if (touchedIndex < 0 || touchedIndex >= CustomVar::JUMLAH_ALAT) return;
    // choose reads animTime right after this call to time the closing.
    animTime = LOOKS[touchedIndex].animTime;
    switch (touchedIndex) {
    case PAN:
        tools_[PAN].hitArea->runAction(swing());
        break;
    case KNIFE:
        tools_[KNIFE].hitArea->runAction(swing());
        break;
    case GRILL:
        // Fork and knife turn in opposite directions and back by the same angle, so both end where
        // they started.
        grillFork_->runAction(
            kit::Sequence::create(kit::RotateBy::create(0.5f, 45), kit::RotateBy::create(0.5f, -45)));
        grillKnife_->runAction(
            kit::Sequence::create(kit::RotateBy::create(0.5f, -45), kit::RotateBy::create(0.5f, 45)));
        break;
    case POT: {
        auto stir = [](float degrees) {
            return kit::Spawn::create(kit::MoveBy::create(0.3f, {0, 15}),
                                      kit::RotateBy::create(0.3f, degrees));
        };
        // Three stirs lift the spoon 3 x 15 = 45 and turn it by -10 + 20 - 10 = 0; the last move
        // lowers it by the same 45.
        potSpoon_->runAction(
            kit::Sequence::create(stir(-10), stir(20), stir(-10), kit::MoveBy::create(0.3f, {0, -45})));
        break;
    }
    case BLENDER:
        for (kit::Sprite* s : {blenderLid_, blenderSpoon_}) {
            // Lid and spoon rise by 100, drop by 100 and finish with a hop of 20 on the spot.
            s->runAction(kit::Sequence::create(kit::MoveBy::create(0.5f, {0, 100}),
                                               kit::MoveBy::create(0.2f, {0, -100}),
                                               kit::JumpBy::create(0.2f, {0, 0}, 20, 1)));
        }
        break;
    case OVEN:
        // One shake goes 3 right, 6 left and 3 right, a total of 0, so repeating it does not make
        // the oven drift.
        tools_[OVEN].hitArea->runAction(kit::Repeat::create(
            kit::Sequence::create(kit::MoveBy::create(0.1f, {3, 0}), kit::MoveBy::create(0.2f, {-6, 0}),
                                  kit::MoveBy::create(0.1f, {3, 0})),
            2));
        break;
    default:
        break;
    }
}

// A short shower of crystals where the tool was touched.
void ScenePilihAlat::showParticle(kit::Vec2 point) {
    auto burst = CrystalBurst::create(10, 120, CrystalBurst::Flight::Tumbling);
    burst->settings().additive = false;
    burst->setPosition(point);
    addChild(burst, 0);
}

// The test uses the bounding rectangle and not the outline of the picture, so its empty corners
// count as the tool. The result is -1 when nothing selectable lies under the point.
int ScenePilihAlat::itemAt(kit::Vec2 layerPoint) const {
    for (int t : TEST_ORDER) {
        if (!greyed(t) &&
            tools_[static_cast<std::size_t>(t)].hitArea->boundingBox().containsPoint(layerPoint))
            return t;
    }
    return -1;
}

// Free tools are neither for sale nor owned; the missing tag settles both.
bool ScenePilihAlat::forSale(int toolIndex) const {
    return tools_[static_cast<std::size_t>(toolIndex)].priceTag && !owned(toolIndex);
}

// Expects touchedIndex to equal toolIndex already, since animAlat and playClosing read the member.
// The reset has to come before animAlat, as it stops whatever the sprites are running.
void ScenePilihAlat::choose(int toolIndex, kit::Vec2 at) {
    resetScaleAlat();
    beginChoice();
    VeltaAudio::playEffect(LOOKS[toolIndex].sound);
    showParticle(at);
    animAlat();
    runAfter(animTime, [this] { playClosing(); });
}

void ScenePilihAlat::playClosing() {
    // Both codes are one above the index: the knife, 4, is stored as 5. They are set before the
    // base class closes the screen.
    CustomVar::pilihanAlat = touchedIndex + 1;
    nextScene = touchedIndex + 1;
    ShopSelection::playClosing();
}

// A tool whose station cannot be built leaves the screen where it is, usable again.
void ScenePilihAlat::afterClosing() {
    ShopSelection::afterClosing();
    // choose stopped the pulses, so they have to be started again if the screen is no longer
    // frozen.
    if (!frozen()) scalingAlat();
}

void ScenePilihAlat::showPanelKonfirmasi() {
    // Pulses and animations end before the question appears, so the tools rest at their normal
    // size behind it.
    resetScaleAlat();
    ShopSelection::showPanelKonfirmasi();
}

bool ScenePilihAlat::canAffordPurchase() const {
    // The range test comes first and guards the read of the price table.
    return touchedIndex >= 0 && touchedIndex < CustomVar::JUMLAH_ALAT &&
           canPay(CustomVar::hargaAlat[touchedIndex]);
}

void ScenePilihAlat::ButtonYesCallback() {
    if (shownKind() != PanelKind::Purchase || !canAffordPurchase() ||
        !tools_[static_cast<std::size_t>(touchedIndex)].priceTag)
        return; // a second tap while the question slides away buys nothing twice
    VeltaAudio::playEffect("sfx/touch");
    // The price and the mark that the tool is bought go to pay in one call, so neither is passed
    // on without the other.
    pay(CustomVar::hargaAlat[touchedIndex], 2.0f, CustomVar::Change().statusBeliAlat(touchedIndex));
    // The tag fades out but its pointer stays set: owned needs it to tell a bought tool from a
    // free one.
    tools_[static_cast<std::size_t>(touchedIndex)].priceTag->runAction(kit::FadeOut::create(0.5f));
    closeAnsweredPurchase();
    VeltaAudio::playEffect("sfx/koin_banyak2");
    // The animation only shows off the new tool. choose is not called, so the purchase itself does
    // not leave the screen.
    animAlat();
}

// Gives an empty item when no valid tool is touched. The picture is that of the hit sprite, which
// for the pot is its front half alone.
PanelScene::PurchaseItem ScenePilihAlat::purchaseItem() const {
    if (touchedIndex < 0 || touchedIndex >= CustomVar::JUMLAH_ALAT) return {};
    const kit::Sprite* tool = tools_[static_cast<std::size_t>(touchedIndex)].hitArea;
    if (!tool) return {};
    return {tool->picturePath(), CustomVar::hargaAlat[touchedIndex]};
}
