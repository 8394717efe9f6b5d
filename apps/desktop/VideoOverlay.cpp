/*
 * Builds its node tree once, in create(), and afterwards changes just two nodes of it: the
 * countdown's text and the bar's width. Both are reached through plain pointers that build() fills
 * in, so setProgress() relies on build() having run and on those children staying attached.
 */
#include "VideoOverlay.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace desktop {

namespace {

constexpr const char* kFont = "fonts/Dimbo.ttf";
constexpr float kBarHeight = 24;

} // namespace

kit::RefPtr<VideoOverlay> VideoOverlay::create(kit::Size visible) {
    auto overlay = kit::makeRef<VideoOverlay>();
    overlay->build(visible);
    return overlay;
}

void VideoOverlay::build(kit::Size visible) {
    setContentSize(visible);
    // Children rather than one dimmed parent: a node's opacity passes to its children, and the
    // text and bar must stay solid over the dimmed screen.
    addChild(kit::ColorLayer::create({20, 16, 40, 215}, visible), 0);

    const float cx = visible.width / 2;
    const float cy = visible.height / 2;
    auto title = kit::Label::create(kTitle, kFont, 44);
    title->setPosition(cx, cy + 110);
    addChild(title, 1);

    auto countdown = kit::Label::create("", kFont, 120);
    countdown->setPosition(cx, cy);
    addChild(countdown, 1);
    countdown_ = countdown.get();

    // On a 1000-point wide area the track is 700 wide and its x is 500 - 350 = 150; the bar shares
    // that position and starts with no width.
    barWidth_ = visible.width * 0.7f;
    auto track = kit::ColorLayer::create({255, 255, 255, 60}, {barWidth_, kBarHeight});
    track->setPosition(cx - barWidth_ / 2, cy - 120);
    addChild(track, 1);
    auto bar = kit::ColorLayer::create({255, 204, 64, 255}, {0, kBarHeight});
    bar->setPosition(cx - barWidth_ / 2, cy - 120);
    addChild(bar, 2);
    bar_ = bar.get();
    setProgress(0, 0);
}

void VideoOverlay::setProgress(double secondsLeft, double fraction) {
    // Rounded up, so 2.1 seconds left shows 3, and 0 appears only when no time remains.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, secondsLeft)));
    // The text is set only when the whole second changes, not on each frame. The initial -1
    // matches no countdown value, so the first call writes it.
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        countdown_->setText(std::to_string(seconds));
    }
    bar_->setContentSize({barWidth_ * static_cast<float>(std::clamp(fraction, 0.0, 1.0)), kBarHeight});
}

} // namespace desktop
