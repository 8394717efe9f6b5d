/*
 * Stacks a bar and a sliding marker over a background, then runs on actions alone: afterOpening
 * starts the fill and the marker together and sets the exit code, the end of the bar's sequence
 * calls playClosing, and half a second later that calls afterClosing.
 */
#include "scenes/menus/SceneLoading.h"

#include "host/GlobalVar.h"

#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr kit::Vec2 BAR_CENTRE{320, 253};

} // namespace

bool SceneLoading::build() {
    GlobalVar::jniHideBannerAds();

    addPicture("gfx/SceneLoading/BG.jpg", {320, 426});
    addPicture("gfx/SceneLoading/Loading3.png", BAR_CENTRE);
    barWidth_ = addPicture("gfx/SceneLoading/Loading1.png", BAR_CENTRE)->contentSize().width;

    auto bar = kit::ProgressTimer::create(kit::Sprite::create("gfx/SceneLoading/Loading2.png"));
    bar->setType(kit::ProgressType::Bar);
    // A midpoint at x 0 with change in x alone makes the bar grow from its left edge to the right,
    // in step with the marker.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setPosition(BAR_CENTRE);
    addChild(bar);
    bar_ = bar.get();

    // The marker starts at the bar's left end, so a move by barWidth_ ends at the right one: a
    // width of 400 takes it from x 120 to 520.
    marker_ = addPicture("gfx/SceneLoading/PanelLoading.png", {320 - barWidth_ / 2, 255});

    addChild(kit::Menu::create(), 1);
    return true;
}

void SceneLoading::afterOpening() {
    unfreeze();
    marker_->runAction(kit::MoveBy::create(0.5f, {barWidth_, 0}));
    bar_->runAction(kit::Sequence::create(kit::ProgressTo::create(0.5f, bar_->percentage() + 100),
                                          kit::DelayTime::create(0.15f),
                                          kit::CallFunc::create([this] { playClosing(); })));
    nextScene = Exit::TO_MENU;
}

void SceneLoading::playClosing() {
    freeze();
    runAfter(0.5f, [this] { afterClosing(); });
}
