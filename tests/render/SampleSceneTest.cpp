// A sample scene with every kind of node, drawn by the engine through the GLES2 renderer offscreen,
// kept as a screenshot and checked where a pixel shows a real fault: tint, flip, sheet frames,
// polygon and stencil clipping, additive blending, text inside its box, bars, trails, particles,
// the fade.
#include "RenderFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippedSprite.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace rendertest;
using Pixel = std::array<std::uint8_t, 4>;

namespace {

// One engine step of a sixtieth of a second, so tick counts below convert straight to time: 15
// ticks are 0.25 s.
constexpr double kTick = 1.0 / 60.0;
const Rgba kBackground{40, 40, 40};

// Compares red, green and blue one by one, the tolerance included; alpha is ignored. With the
// default 6, a wanted 40 accepts 34 to 46.
bool near(Rgba p, Rgba want, int tolerance = 6) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
}

std::string describe(Rgba p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

} // namespace

// Adds to the base fixture a set of small generated pictures, a font and a running engine, so a
// test only builds a scene, ticks it, captures the frame and reads pixels.
class SampleScene : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A failed ASSERT in the base set-up returns only from that function, so without this
        // check the code below would go on with no window or renderer.
        if (HasFatalFailure()) return;
        writePicture("gfx/white.png", 100, 100, picture(100, 100, [](int, int) {
                         return Pixel{255, 255, 255, 255};
                     }));
        // The two halves differ in colour so that a horizontal flip can be seen.
        writePicture("gfx/halves.png", 100, 100, picture(100, 100, [](int x, int) {
                         return x < 50 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255};
                     }));
        writePicture("gfx/sheet.png", 200, 100, picture(200, 100, [](int x, int) {
                         return x < 100 ? Pixel{255, 255, 0, 255} : Pixel{0, 255, 255, 255};
                     }));
        // Distances are measured from pixel centres. The radius of 48 in a 100-pixel square leaves
        // the corners with zero alpha, which the stencil check relies on.
        writePicture("gfx/disc.png", 100, 100, picture(100, 100, [](int x, int y) {
                         const float dx = x + 0.5f - 50, dy = y + 0.5f - 50;
                         return dx * dx + dy * dy < 48 * 48 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 0};
                     }));
        writePicture("gfx/stripe.png", 200, 40, picture(200, 40, [](int, int) {
                         return Pixel{0, 220, 0, 255};
                     }));
        writePicture("gfx/streak.png", 8, 8, picture(8, 8, [](int, int) {
                         return Pixel{255, 255, 255, 255};
                     }));
        std::filesystem::create_directories(assets_ / "fonts");
        // The font comes from the system: copy_file throws if it is not installed, and the test
        // then fails in set-up.
        std::filesystem::copy_file("/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf",
                                   assets_ / "fonts/Test.ttf");

        // From here renderer_ is empty, its object having moved into the engine; frames are read
        // through gl_.
        startEngine();
    }

    // A scene on a dark grey background; its layer is where the nodes go.
    kit::RefPtr<kit::Scene> newScene(kit::Layer*& layer, kit::Color4B background = {40, 40, 40, 255}) {
        auto scene = kit::Scene::create();
        auto l = kit::Layer::create();
        // The negative order keeps the background behind nodes added later with the default order.
        l->addChild(kit::ColorLayer::create(background), -10);
        scene->addChild(l);
        // A plain pointer handed out for convenience: the scene holds the layer, so the caller
        // must keep the scene alive while using it.
        layer = l.get();
        return scene;
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            engine_->tick(kTick);
    }
};

// Lays the nodes out in rows far enough apart that each sampled pixel belongs to a known node,
// draws one frame and compares it with colours worked out by hand. Moving a node means moving its
// sample points too.
TEST_F(SampleScene, EveryNodeKindDrawsWhereAndHowItShould) {
    kit::Layer* layer = nullptr;
    auto scene = newScene(layer);

    // Row 1: a picture, the same flipped, a frame of a sheet, a tinted picture.
    auto plain = kit::Sprite::create("gfx/halves.png");
    // Sprites are placed by their centre: this one covers x 40 to 140, so the samples at 65 and
    // 115 fall in the middle of its halves.
    plain->setPosition(90, 1030);
    layer->addChild(plain);
    auto flipped = kit::Sprite::create("gfx/halves.png");
    flipped->setPosition(220, 1030);
    flipped->setFlippedX(true);
    layer->addChild(flipped);
    auto frame = kit::Sprite::createWithFrame(
        kit::SpriteFrame::fromSheet("gfx/sheet.png", kit::Rect(100, 0, 100, 100)));
    frame->setPosition(350, 1030);
    layer->addChild(frame);
    auto tinted = kit::Sprite::create("gfx/white.png");
    tinted->setPosition(480, 1030);
    tinted->setColor({255, 128, 0});
    layer->addChild(tinted);

    // Row 2: a boxed label, a colour layer, a draw node.
    auto label = kit::Label::create("Koin", "fonts/Test.ttf", 48, {260, 80}, kit::TextAlignH::Center,
                                    kit::TextAlignV::Center);
    label->setPosition(150, 860);
    label->setColor({255, 255, 0});
    layer->addChild(label);
    auto square = kit::ColorLayer::create({200, 0, 200, 255}, {100, 100});
    // A colour layer is placed by its lower left corner, unlike the sprites: it covers 330 to 430
    // by 810 to 910, with the sample at its centre.
    square->setPosition(330, 810);
    layer->addChild(square);
    auto shape = kit::DrawNode::create();
    const kit::Vec2 corners[] = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
    // A green of 0.6 is 153 of 255, the fill colour expected below. The top edge lies at y 860 +
    // 50 = 910, where the border is sampled.
    shape->drawPolygon(corners, {0, 0.6f, 0, 1}, 4, {1, 1, 1, 1});
    shape->setPosition(520, 860);
    layer->addChild(shape);

    // Row 3: a half-full bar growing from the left, a motion streak.
    auto bar = kit::ProgressTimer::create(kit::Sprite::create("gfx/stripe.png"));
    // The bar spans x 30 to 230; at 50 percent, growing from the left, it is filled up to 130, so
    // 80 is green and 180 shows the background.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(130, 680);
    layer->addChild(bar);
    auto streak = kit::MotionStreak::create(2.0f, 2, 16, {255, 60, 60}, "gfx/streak.png");
    streak->setPosition(320, 680);
    layer->addChild(streak);

    // Row 4: a stencil clip of a disc, a convex-polygon clipped sprite, additive blending.
    auto stencil = kit::Sprite::create("gfx/disc.png");
    auto clip = kit::ClippingNode::create(stencil);
    // Keeps the disc's clear pixels out of the stencil. Without it the whole square picture would
    // clip, and the green would show at (92, 442), about 53 from the centre and so beyond the
    // radius of 48.
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(130, 480);
    auto clipped = kit::ColorLayer::create({0, 200, 0, 255}, {200, 200});
    // Centres the green on the disc and lets it reach x 230, so the sample at 215 would be green
    // if nothing were clipped.
    clipped->setPosition(-100, -100);
    clip->addChild(clipped);
    layer->addChild(clip);
    // The corners are in the picture's own points. The picture starts at (280, 430), so the sample
    // (300, 450) is (20, 20), inside the slanted edge x + y = 100, and (360, 510) is (80, 80),
    // beyond it.
    const std::vector<kit::Vec2> triangle = {{0, 0}, {100, 0}, {0, 100}};
    auto piece = kit::ClippedSprite::create(kit::SpriteFrame::fromFile("gfx/white.png"), triangle);
    piece->setPosition(330, 480);
    layer->addChild(piece);
    auto grey = kit::ColorLayer::create({100, 100, 100, 255}, {100, 100});
    grey->setPosition(400, 380);
    layer->addChild(grey);
    auto glow = kit::Sprite::create("gfx/white.png");
    glow->setColor({0, 0, 120});
    glow->setBlend(kit::Blend::Additive);
    // Overlaps only the upper right quarter of the grey square, which gives two sums to check:
    // blue 100 + 120 = 220 over the grey and 40 + 120 = 160 over the background.
    glow->setPosition(500, 480);
    layer->addChild(glow);

    // Row 5: the flower preset (its own test checks particles' pixels).
    auto flower = kit::ParticleSystem::createFlower();
    flower->setPosition(320, 220);
    layer->addChild(flower);

    engine_->director().runWithScene(scene);
    // The position is set before each tick so the streak sees the head move step by step, from x
    // 320 to 600; a single jump would not exercise the trail.
    for (int i = 0; i <= 20; ++i) { // the streak's head moves right along row 3
        streak->setPosition(320 + 14.0f * i, 680);
        ticks(1);
    }
    capture();
    // Saved before the checks, so the picture is there to look at when one of them fails.
    keepScreenshot("sample-scene");
    EXPECT_EQ(gl_->stats().glErrors, 0);
    EXPECT_EQ(engine_->textures().missingCount(), 0u);

    struct Check {
        const char* what;
        int x, y;
        Rgba want;
    };
    const Check checks[] = {
        {"picture, left half", 65, 1030, {255, 0, 0}},
        {"picture, right half", 115, 1030, {0, 0, 255}},
        {"flipped picture, left half", 195, 1030, {0, 0, 255}},
        {"flipped picture, right half", 245, 1030, {255, 0, 0}},
        {"the sheet's second frame", 350, 1030, {0, 255, 255}},
        {"tinted white picture at its centre", 480, 1030, {255, 128, 0}},
        {"colour layer", 380, 860, {200, 0, 200}},
        {"draw node fill", 520, 860, {0, 153, 0}},
        {"draw node border", 520, 910, {255, 255, 255}},
        {"bar: the filled half", 80, 680, {0, 220, 0}},
        {"bar: the empty half", 180, 680, kBackground},
        {"stencil clip inside the disc", 130, 480, {0, 200, 0}},
        {"stencil clip in the disc's clear corner", 92, 442, kBackground},
        {"stencil clip outside the stencil", 215, 480, kBackground},
        {"polygon clip inside the triangle", 300, 450, {255, 255, 255}},
        {"polygon clip outside the triangle", 360, 510, kBackground},
        {"additive over grey brightens it", 470, 450, {100, 100, 220}},
        {"additive over the background", 530, 510, {40, 40, 160}},
    };
    // EXPECT rather than ASSERT, so one run reports every wrong node.
    for (const Check& c : checks) {
        const Rgba p = pixel(c.x, c.y);
        EXPECT_TRUE(near(p, c.want)) << c.what << " at " << c.x << "," << c.y << ": got " << describe(p)
                                     << ", want " << describe(c.want);
    }

    // The streak's trail lies behind its head, along row 3.
    const Rgba trail = pixel(450, 680);
    // Loose bounds leave room for fading, yet the background's red of 40 fails the first.
    EXPECT_GT(trail.r, 120) << "trail: " << describe(trail);
    EXPECT_LT(trail.g, 120) << "trail: " << describe(trail);

    // Every yellow pixel of the label lies inside its 260 x 80 box centred at (150, 860) (the rows
    // above the flower's, whose petals may be yellow too).
    int inside = 0, outside = 0;
    for (int y = 380; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba p = pixel(x, y);
            // Strict bounds: the tinted picture's green of 128 does not count as yellow, nor do
            // white areas, whose blue is high.
            if (p.r > 128 && p.g > 128 && p.b < 64)
                (x >= 20 && x < 280 && y >= 820 && y < 900 ? inside : outside)++;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

// Neither scene is black, so black at the centre and near two opposite corners can only come from
// the fade covering the whole frame.
TEST_F(SampleScene, TheFadeIsBlackAtItsMiddleAndShowsTheNewSceneAfter) {
    kit::Layer* layer = nullptr;
    engine_->director().runWithScene(newScene(layer, {250, 250, 250, 255}));
    ticks(1);
    engine_->director().replaceSceneWithFade(newScene(layer, {0, 0, 250, 255}));
    ticks(15); // 0.25 s of 0.5 s
    capture();
    keepScreenshot("fade-middle");
    for (auto [x, y] : {std::pair{320, 568}, std::pair{5, 5}, std::pair{635, 1130}})
        EXPECT_TRUE(near(pixel(x, y), {0, 0, 0}, 2)) << x << "," << y << ": " << describe(pixel(x, y));
    // 31 ticks in all, about 0.52 s, just past the end of the fade.
    ticks(16);
    capture();
    EXPECT_TRUE(near(pixel(320, 568), {0, 0, 250}, 2)) << describe(pixel(320, 568));
}

// Additive particles stacked at their emitter brighten what is beneath and leave the rest alone.
TEST_F(SampleScene, AdditiveParticlesBrightenTheBackgroundAtTheirEmitter) {
    kit::Layer* layer = nullptr;
    auto scene = newScene(layer, {0, 0, 100, 255});
    kit::ParticleSystem::Settings settings;
    settings.totalParticles = 4;
    // Ten ticks at 100 a second would emit about 16, so the limit of 4 is reached, and a life of
    // 30 s means none has died by the capture.
    settings.emissionRate = 100;
    settings.life = 30;
    settings.startSize = 60;
    settings.startColor = settings.endColor = {0.5f, 0, 0, 1};
    settings.additive = true;
    auto particles = kit::ParticleSystem::create(settings);
    particles->setPosition(320, 300);
    layer->addChild(particles);
    engine_->director().runWithScene(scene);
    ticks(10);
    ASSERT_EQ(particles->particleCount(), 4u);
    capture();
    keepScreenshot("particles");
    const Rgba centre = pixel(320, 300);
    // One particle adds at most about 128 of red, so passing 150 needs several adding up.
    EXPECT_GT(centre.r, 150) << describe(centre);
    EXPECT_LT(centre.g, 10) << describe(centre);
    EXPECT_GE(centre.b, 98) << "additive never darkens: " << describe(centre);
    // 120 points above the emitter, well beyond the 30 a particle of size 60 reaches around its
    // centre.
    EXPECT_TRUE(near(pixel(320, 420), {0, 0, 100}, 1)) << describe(pixel(320, 420));
}
