#include "scenes/eating/SceneMakan.h"

#include "audio/VeltaAudio.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "framework/CrystalBurst.h"
#include "framework/GrownUpOptions.h"
#include "framework/Router.h"
#include "host/GlobalVar.h"
#include "state/CustomVar.h"

#include <algorithm>

namespace {

// Where each monster sits, where its mouth is above that, and how long it sulks after a poke.
struct MonsterRow {
    kit::Vec2 position;
    float mouthY;
    float pokePause;
};
constexpr MonsterRow MONSTER_TABLE[CustomVar::JUMLAH_MONSTER] = {
    {{320, 450}, 125, 1.6f}, // Clubpon
    {{320, 450}, 30, 1.3f},  // Domon
    {{320, 450}, -10, 1.0f}, // Gigon
    {{320, 400}, -25, 0.6f}, // Yumble
    {{320, 400}, 0, 0.6f},   // Onpong
    {{320, 480}, -75, 3.9f}, // Montan
};

constexpr kit::Vec2 FOOD_HOME{334, 200};
// The food cannot be dragged below the plate's rim, and falls back onto it.
constexpr float PLATE_LEVEL = 200;

constexpr int LIKED_REWARD = 10;
constexpr int NEUTRAL_REWARD = 5;

enum class Taste { Liked, Neutral, Disliked };

// The first match in the group's row decides, liked before disliked at each place; the cooking
// plays no part.
Taste tasteOf(int ingredient, int group) {
    for (int j = 0; j < CustomVar::JUMLAH_SUKA; ++j) {
        if (ingredient == CustomVar::daftarKesukaan[group][j]) return Taste::Liked;
        if (ingredient == CustomVar::daftarTidakSuka[group][j]) return Taste::Disliked;
    }
    return Taste::Neutral;
}

const MonsterRow& row() { return MONSTER_TABLE[CustomVar::selectedMonster]; }

// Back from the coin screen (which the dish was left for) there is nothing to serve.
bool hasDish() { return CustomVar::selectedBahan >= 0 && CustomVar::selectedBahan < CustomVar::JUMLAH_BAHAN; }

bool hits(const kit::Node* node, kit::Vec2 point) {
    const kit::Rect box = node->boundingBox();
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(point);
}

} // namespace

std::string SceneMakan::animation(std::string_view suffix) const {
    return std::string(CustomVar::namaMonster[CustomVar::selectedMonster]) + std::string(suffix);
}

std::string SceneMakan::sound(std::string_view what) const {
    return "sfx/monster" + std::to_string(CustomVar::selectedMonster + 1) + "_" + std::string(what);
}

bool SceneMakan::build() {
    CustomVar::selectedMonster = CustomVar::getSelectedMonster();
    const std::string name = CustomVar::namaMonster[CustomVar::selectedMonster];

    addPicture("gfx/SceneMakan/BG.jpg", {320, 426});
    auto monster = kit::SkeletonNode::create("spine/" + name + ".json", "spine/" + name + ".atlas");
    monster->setPosition(row().position);
    monster->setAnchorPoint({0.5f, 0});
    monster->setAnimation(0, animation("Idle"), true);
    addChild(monster, 0);
    monster_ = monster.get();

    addPicture("gfx/SceneMakan/Meja.png", {320, 49});
    plate_ = addPicture("gfx/SceneMakan/Piring.png", {320, 210});
    // With nothing to serve the plate stays empty: an empty sprite shows nothing and cannot be
    // grabbed, and no hint points at it.
    food_ = addPicture(hasDish() ? CustomVar::gfxBahanPath(CustomVar::selectedBahan, CustomVar::dishPicture())
                                 : "",
                       FOOD_HOME);
    food_->setAnchorPoint({0.5f, 0});
    food_->setScale(0.9f);
    plateFront_ = addPicture("gfx/SceneMakan/PiringDepan.png", {310, 186});
    hintArrow_ = addPicture("gfx/PetunjukPerintah.png", FOOD_HOME);
    hintArrow_->setRotation(-90);
    hintArrow_->setVisible(hasDish());

    const float top = static_cast<float>(CustomVar::jarakY);
    buildCoinCounter({550, top + 803}, 0);
    flyingCoins.build(this, 5);

    auto back = button("gfx/ButtonBack1.png", "gfx/ButtonBack2.png", {52, top + 801},
                       [this] { ButtonBackCallback(); });
    buttonBack_ = back.get();
    addChild(kit::Menu::create({back}), 1);

    coinCounter.show(CustomVar::getKoin());
    return true;
}

void SceneMakan::playOpening() {
    freeze();
    VeltaAudio::stopBackgroundMusic();
    VeltaAudio::playGameThemeIndex(3);

    buttonBack_->setScale(0);
    buttonBack_->runAction(kit::EaseBackOut::create(kit::ScaleTo::create(0.5f, 1.0f)));
    coinCounter.popIn(0, 0.5f, false);

    const kit::Vec2 sweep{0, 200};
    if (hasDish())
        hintArrow_->runAction(kit::RepeatForever::create(
            kit::Sequence::create(kit::MoveBy::create(1.0f, sweep), kit::Hide::create(),
                                  kit::MoveBy::create(0.1f, -sweep), kit::Show::create())));

    CustomVar::Koin = CustomVar::getKoin();
    coinCounter.show(CustomVar::Koin);
    afterOpening();
}

bool SceneMakan::onTouchBegan(const kit::Touch& touch) {
    kit::Vec2 point = convertToNodeSpace(touch.location);

    // Out of coins: the counter leads to the free-coins screen (when that screen cannot be made the
    // touch does nothing rather than close this screen towards nowhere).
    if (coinCounter.contains(point) && CustomVar::getKoin() == 0 &&
        Router::leads(NAME, Exit::TO_FREE_COINS)) {
        CustomVar::CALLER_SCENE = 2;
        nextScene = Exit::TO_FREE_COINS;
        playClosing();
    }

    if (hits(monster_, point) && pokable_) poke();

    if (hits(food_, point) && food_->numberOfRunningActions() == 0 && !eaten_) {
        dragging = true;
        grabOffset = point - food_->position();
        hintArrow_->stopAllActions();
        hintArrow_->setVisible(false);
    }
    return true;
}

void SceneMakan::poke() {
    pokable_ = false;
    monster_->runAction(kit::JumpBy::create(0.5f, {0, 0}, 25, 1));
    VeltaAudio::playEffect(sound("idle"));
    runAfter(row().pokePause, [this] { resetTag(); });
    if (!pokedOnce) {
        pokedOnce = true;
        monster_->clearTracks();
        monster_->setSlotsToSetupPose();
        monster_->setAnimation(0, animation("Idle"), true);
    }
}

void SceneMakan::onTouchMoved(const kit::Touch& touch) {
    if (!dragging) return;
    kit::Vec2 point = convertToNodeSpace(touch.location);
    if (point.y >= PLATE_LEVEL) food_->setPosition(point - grabOffset);
}

void SceneMakan::onTouchEnded(const kit::Touch& touch) {
    if (!dragging) return;
    dragging = false;
    if (food_->boundingBox().intersectsRect(monster_->boundingBox()))
        feed();
    else
        fallBack(convertToNodeSpace(touch.location).y);
}

void SceneMakan::onTouchCancelled(const kit::Touch&) {
    if (!dragging) return;
    dragging = false;
    fallBack(food_->positionY());
}

void SceneMakan::feed() {
    eaten_ = true;
    kit::Vec2 mouth = monster_->position() + kit::Vec2{0, row().mouthY};
    food_->runAction(kit::Spawn::create(kit::MoveTo::create(0.75f, mouth), kit::ScaleTo::create(0.75f, 0)));
    runAction(
        kit::Sequence::create(kit::DelayTime::create(0.25f), kit::CallFunc::create([this] { charaMakan(); }),
                              kit::DelayTime::create(4.4f), kit::CallFunc::create([this] { cekSuka(); })));
}

void SceneMakan::fallBack(float touchY) {
    // The fall takes as long as a drop from the touch's height would: a second for a whole screen.
    float seconds = (touchY - PLATE_LEVEL) / kit::Director::kDesignHeight;
    VeltaAudio::playEffect(seconds > 0.5f ? "sfx/jatuh_panjang" : "sfx/jatuh_pendek");
    food_->runAction(
        kit::Sequence::create(kit::MoveTo::create(std::max(seconds, 0.0f), {food_->positionX(), PLATE_LEVEL}),
                              kit::JumpBy::create(0.1f, {0, 0}, 10, 1)));
}

void SceneMakan::charaMakan() {
    VeltaAudio::playEffect(sound("makan"));
    monster_->clearTracks();
    monster_->setSlotsToSetupPose();
    monster_->setAnimation(0, animation("Makan"), true);
}

void SceneMakan::cekSuka() {
    // The taste group is 0 or 1; anything else (never set by the game) reads as group 0.
    const int group = CustomVar::jenisMonster == 1 ? 1 : 0;
    const Taste taste = tasteOf(CustomVar::selectedBahan, group);
    if (taste == Taste::Disliked) {
        reactionSound = VeltaAudio::playEffect(sound("marah"));
        react("Marah");
        return;
    }
    food_->setVisible(false);
    reactionSound = VeltaAudio::playEffectLoop(sound(taste == Taste::Liked ? "senang" : "idle"));
    VeltaAudio::playEffect("sfx/tepuk_tangan1");
    crystalBurst();
    coinRain();
    payReward(taste == Taste::Liked ? LIKED_REWARD : NEUTRAL_REWARD);
    react("Senang");
}

void SceneMakan::crystalBurst() {
    auto burst = CrystalBurst::create(20, 150, CrystalBurst::Flight::Tumbling);
    burst->settings().emissionRate = 20; // a gentler shower, spread over the whole second
    burst->setPosition(food_->position());
    addChild(burst);
}

void SceneMakan::coinRain() {
    auto rain = kit::ParticleSystem::createRain();
    kit::ParticleSystem::Settings& s = rain->settings();
    s.life = 5;
    s.speed = 125;
    s.additive = false;
    s.duration = 5;
    s.autoRemoveOnFinish = true;
    rain->setTexture("gfx/Coin.png");
    rain->setScale(3.0f);
    addChild(rain);
}

void SceneMakan::payReward(int reward) {
    // The balance is the truth and is paid at once, so leaving mid-count keeps the whole reward; the
    // counter, still at the old balance, catches up one coin every 0.1 s.
    CustomVar::setKoin(CustomVar::koinPlus(CustomVar::getKoin(), reward));
    VeltaAudio::playEffect("sfx/koin_banyak2");

    // All ten coins fly whatever the reward.
    flyingCoins.fly(coinCounter.position(), {320, 226}, -5, 0, 0.6f);

    for (int i = 0; i < reward; ++i)
        runAfter(0.1f + 0.1f * static_cast<float>(i), [this] { addKoin(); });
    runAfter(0.1f * static_cast<float>(reward), [this] { partikelKoin(); });
}

void SceneMakan::react(std::string_view reaction) {
    monster_->clearTracks();
    monster_->setSlotsToSetupPose();
    monster_->setAnimation(0, animation(reaction), false);
    monster_->queueAnimation(0, animation("Idle"), true, 0);

    for (kit::Sprite* leaving : {plate_, plateFront_, food_}) {
        leaving->runAction(
            kit::Sequence::create(kit::DelayTime::create(2), kit::MoveBy::create(1, {-500, 0})));
    }
    runAfter(4, [this] { resetChara(); });
}

void SceneMakan::resetChara() {
    if (reactionSound != -1) {
        VeltaAudio::stopEffect(reactionSound);
        reactionSound = -1;
    }
    resetTag();
    // The dish is over: the moment a due break reminder may show, over this screen.
    if (GrownUpOptions::isBreakDue()) moveTo(Exit::TO_BREAK);
}

void SceneMakan::resetTag() { pokable_ = true; }

void SceneMakan::ButtonBackCallback() {
    if (frozen()) return;
    VeltaAudio::stopBackgroundMusic();
    VeltaAudio::playGameThemeRandom(1, 2);
    int station = CustomVar::selectedAlat;
    if (station < 1 || station > CustomVar::JUMLAH_ALAT) {
        // Only a dish that never passed a station gets here; the pan is where every dish begins.
        kit::logOnce("eating", "no station for tool code " + std::to_string(station) + "; back to the pan");
        station = 1;
    }
    leave(station);
}

void SceneMakan::playClosing() {
    freeze();
    CustomVar::selectedBahan = -1;
    GlobalVar::jniShowCloseAdsMust();
    afterClosing();
}
