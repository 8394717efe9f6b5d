/*
 * Plays a fixed timeline without any input. build places the pictures, with the drop transparent
 * and the title and web address at scale 0; playOpening then starts the logo frames and, beside
 * them, one sequence on the layer whose callbacks bring the sound, the flowers, the title and the
 * move to loading. The two run independently and meet only through their timings.
 */
#include "scenes/menus/SceneSplash.h"

#include "audio/VeltaAudio.h"
#include "host/GlobalVar.h"
#include "state/CustomVar.h"

#include "engine/action/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <vector>

namespace {

constexpr std::string_view SHEET = "gfx/SceneSplash/AnimasiPirul.png";
constexpr std::string_view BACKGROUND = "gfx/SceneSplash/BGSplash.jpg";
constexpr std::string_view DROP = "gfx/SceneSplash/DropPirul.png";
constexpr std::string_view TITLE = "gfx/SceneSplash/Title.png";
constexpr std::string_view WEB = "gfx/SceneSplash/WebA.png";
constexpr float FRAME_SIDE = 240;
constexpr kit::Vec2 CENTRE{320, 480};

// The logo's 29 frames (numbered 1-8 in reading order on the sheet), 0.1 s each.
constexpr int LOGO_SEQUENCE[] = {1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5,
                                 5, 6, 6, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 8};

kit::SpriteFrame logoFrame(int number) {
    // Frame numbers start at 1 on a sheet four frames wide: number 7 gives i = 6, so column 2 and
    // row 1, the square at {480, 240}. i / 4 has to stay an integer division, or the row would be
    // a fraction.
    int i = number - 1;
    return kit::SpriteFrame::fromSheet(SHEET,
                                       {(i % 4) * FRAME_SIDE, (i / 4) * FRAME_SIDE, FRAME_SIDE, FRAME_SIDE});
}

} // namespace

// The list uses the same constants as build, so a changed path changes in both. The flowers'
// texture is absent because it first appears at 2.9 s.
std::vector<std::string> SceneSplash::picturesShownFirst() {
    return {std::string(BACKGROUND), std::string(SHEET), std::string(DROP), std::string(TITLE),
            std::string(WEB)};
}

// A jarakY of 54 gives no raise, 80 gives 26, and a smaller value than 54 gives a negative one.
float SceneSplash::layerRaise() const { return static_cast<float>(CustomVar::jarakY - 54); }

bool SceneSplash::build() {
    GlobalVar::jniHideBannerAds();

    std::vector<kit::SpriteFrame> frames;
    for (int number : LOGO_SEQUENCE)
        frames.push_back(logoFrame(number));
    logoAnimation_ = kit::FrameAnimation::create(std::move(frames), 0.1f);

    addPicture(BACKGROUND, CENTRE);
    drop_ = addPicture(DROP, CENTRE);
    drop_->setOpacity(0);

    auto logo = kit::Sprite::createWithFrame(logoFrame(1));
    logo->setPosition(CENTRE);
    addChild(logo);
    logo_ = logo.get();

    title_ = addPicture(TITLE, {320, 320});
    title_->setScale(0);
    web_ = addPicture(WEB, {320, 260});
    web_->setScale(0);
    return true;
}

void SceneSplash::playOpening() {
    drop_->runAction(kit::FadeIn::create(0.5f));
    logo_->runAction(kit::Animate::create(logoAnimation_));
    // The delays add up: sound at 0.5 s, flowers at 2.9 s, title at 3.5 s, move at 4.7 s. The 29
    // logo frames of 0.1 s also end at 2.9 s, so a longer or shorter LOGO_SEQUENCE needs a new
    // second delay.
    runAction(
        kit::Sequence::create(kit::DelayTime::create(0.5f), kit::CallFunc::create([this] { sPirul(); }),
                              kit::DelayTime::create(2.4f), kit::CallFunc::create([this] { ShowParticle(); }),
                              kit::DelayTime::create(0.6f), kit::CallFunc::create([this] { ShowTitle(); }),
                              kit::DelayTime::create(1.2f), kit::CallFunc::create([this] { StartApp(); })));
}

void SceneSplash::sPirul() { VeltaAudio::playEffect("sfx/pirul_tagline"); }

void SceneSplash::ShowParticle() {
    auto flower = kit::ParticleSystem::createFlower();
    flower->setTexture("gfx/SceneSplash/LogoPirulGames.png");
    auto& s = flower->settings();
    s.speed = 200;
    s.speedVar = 20;
    s.duration = 1.0f;
    s.life = 1.0f;
    s.lifeVar = 0.1f;
    // No pointer to the burst is kept, so it has to remove itself once its last particle is gone.
    s.autoRemoveOnFinish = true;
    flower->setPosition(320, 480);
    addChild(flower);
}

void SceneSplash::ShowTitle() {
    title_->runAction(kit::EaseBackOut::create(kit::ScaleTo::create(0.5f, 1.0f)));
    web_->runAction(kit::EaseBackOut::create(kit::ScaleTo::create(0.5f, 1.0f)));
}

// The move is made directly, without freeze or playClosing, as this screen takes no input that
// would need holding back.
void SceneSplash::StartApp() { moveTo(Exit::TO_LOADING); }
