// Sections: the soft dot; presets; making and controlling; simulation; drawing.
#include "engine/particle/ParticleSystem.h"

#include "engine/base/Calm.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// One draw call holds at most this many particles: four vertices each, 16-bit indices.
constexpr std::size_t kParticlesPerBatch = 0x10000 / 4;

// --- the soft dot ---

constexpr int kDotSize = 32;

// A white disc whose alpha falls smoothly from the centre to the rim, premultiplied.
const std::vector<std::uint8_t>& dotPixels() {
    static const std::vector<std::uint8_t> pixels = [] {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(kDotSize * kDotSize * 4));
        const float r = kDotSize / 2.0f;
        for (int y = 0; y < kDotSize; ++y) {
            for (int x = 0; x < kDotSize; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - r) / r;
                const float dy = (static_cast<float>(y) + 0.5f - r) / r;
                const float d2 = dx * dx + dy * dy;
                // Squaring brings both the value and its slope to zero at the rim, so no edge
                // shows. Halfway out, d2 is 0.25, the falloff 0.5625 and the byte 143.
                const float falloff = d2 < 1 ? (1 - d2) * (1 - d2) : 0.0f;
                const auto v = static_cast<std::uint8_t>(std::lround(falloff * 255));
                std::uint8_t* px = &out[static_cast<std::size_t>((y * kDotSize + x) * 4)];
                px[0] = px[1] = px[2] = px[3] = v;
            }
        }
        return out;
    }();
    return pixels;
}

Size visibleSize() {
    // A preset can be made while no engine exists; it is then laid out for the design size.
    if (Engine* e = Engine::current()) return e->director().visibleSize();
    return {Director::kDesignWidth, Director::kDesignHeight};
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255)); }

} // namespace

// --- presets ---
// The values a caller does not set are chosen for the look: the flower blooms and fades to black
// under additive blending, the smoke drifts up and thins out, the rain falls across the screen.

RefPtr<ParticleSystem> ParticleSystem::createFlower() {
    Settings s;
    // 62.5 per second over a mean life of 4 s is 250. With the pool cut to 50, that rate fills it
    // in 0.8 s, where kRateFromLife would take 4 s.
    s.totalParticles = 250;
    // A fixed rate, so that a small pool set by the caller still bursts out rather than trickling.
    s.emissionRate = 62.5f;
    s.duration = kForever;
    s.additive = true;
    s.gravity = {0, 0};
    s.speed = 80;
    s.speedVar = 10;
    s.angle = 90;
    s.angleVar = 360;
    s.radialAccel = -60;
    s.tangentialAccel = 15;
    s.life = 4;
    s.lifeVar = 1;
    s.startSize = 30;
    s.startSizeVar = 10;
    s.endSize = kSameAsStart;
    s.startColor = {0.5f, 0.5f, 0.5f, 1.0f};
    // Start colours cover the full 0 to 1. Alpha is drawn from 0.5 to 1.5 and then clamped, so
    // about half the particles start fully opaque.
    s.startColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
    s.endColor = {0, 0, 0, 1.0f};
    s.endColorVar = {0, 0, 0, 0};
    auto p = create(s);
    const Size v = visibleSize();
    p->setPosition({v.width / 2, v.height / 2});
    return p;
}

RefPtr<ParticleSystem> ParticleSystem::createSmoke() {
    Settings s;
    s.totalParticles = 200;
    // 50 per second over a mean life of 4 s keeps about 200 alive, which is the pool.
    s.emissionRate = 50;
    s.duration = kForever;
    s.additive = false;
    s.gravity = {0, 0};
    s.radialAccel = 0;
    s.speed = 25;
    s.speedVar = 10;
    s.angle = 90;
    s.angleVar = 5;
    s.positionVar = {20, 0};
    s.life = 4;
    s.lifeVar = 1;
    s.startSize = 60;
    s.startSizeVar = 10;
    s.endSize = kSameAsStart;
    s.startColor = {0.8f, 0.8f, 0.8f, 0.6f};
    s.startColorVar = {0.02f, 0.02f, 0.02f, 0};
    s.endColor = {0.6f, 0.6f, 0.6f, 0};
    s.endColorVar = {0, 0, 0, 0};
    auto p = create(s);
    p->setPosition({visibleSize().width / 2, 0});
    return p;
}

RefPtr<ParticleSystem> ParticleSystem::createRain() {
    const Size v = visibleSize();
    Settings s;
    s.totalParticles = 1000;
    // At 20 per second and 4.5 s of life about 90 drops are alive, so the pool of 1000 only limits
    // a caller who raises the rate above about 222.
    s.emissionRate = 20;
    s.duration = kForever;
    s.additive = false;
    s.positionVar = {v.width / 2, 0};
    s.gravity = {10, -10};
    s.radialAccel = 0;
    s.radialAccelVar = 1;
    s.tangentialAccel = 0;
    s.tangentialAccelVar = 1;
    // Fast enough for a drop to cross the tallest common screen within its life.
    s.speed = 260;
    s.speedVar = 30;
    s.angle = -90;
    s.angleVar = 5;
    s.life = 4.5f;
    s.lifeVar = 0;
    s.startSize = 4;
    s.startSizeVar = 2;
    s.endSize = kSameAsStart;
    s.startColor = {0.7f, 0.8f, 1.0f, 1.0f};
    s.endColor = {0.7f, 0.8f, 1.0f, 0.5f};
    auto p = create(s);
    p->setPosition({v.width / 2, v.height});
    return p;
}

// --- making and controlling ---

RefPtr<ParticleSystem> ParticleSystem::create() { return makeRef<ParticleSystem>(); }

RefPtr<ParticleSystem> ParticleSystem::create(const Settings& settings) {
    auto p = makeRef<ParticleSystem>();
    p->settings_ = settings;
    return p;
}

ParticleSystem::ParticleSystem() : texture_(Texture::fromPixels({kDotSize, kDotSize}, dotPixels())) {}

void ParticleSystem::setTexture(RefPtr<Texture> texture) {
    texture_ = texture ? std::move(texture) : Texture::fromPixels({kDotSize, kDotSize}, dotPixels());
}

void ParticleSystem::setTexture(std::string_view path) { setTexture(Engine::get().textures().get(path)); }

Texture* ParticleSystem::texture() const { return texture_.get(); }

void ParticleSystem::stopSystem() {
    active_ = false;
    // The fraction still owed is dropped. elapsed_ keeps its value, and only resetSystem makes the
    // system active again.
    emitCredit_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCredit_ = 0;
    particles_.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// --- simulation ---

float ParticleSystem::emissionRate() const {
    float rate = settings_.emissionRate;
    // Any negative rate counts as kRateFromLife: 100 particles with a life of 2 s give 50 per
    // second. A life of zero or less gives no emission.
    if (rate < 0)
        rate = settings_.life > 0 ? static_cast<float>(settings_.totalParticles) / settings_.life : 0.0f;
    return rate * calm().particleRate;
}

// A negative total counts as an empty pool. With a factor of 0.2, 200 particles become 40, and 2
// become 1, since 0.4 rounds to 0 and the minimum of one applies.
std::size_t ParticleSystem::poolSize() const {
    const int total = std::max(settings_.totalParticles, 0);
    if (calm().particleRate >= 1) return static_cast<std::size_t>(total);
    // Fewer at once too, but never none: a burst that explains a result still shows.
    return static_cast<std::size_t>(
        std::max(total > 0 ? 1 : 0, static_cast<int>(std::lround(total * calm().particleRate))));
}

void ParticleSystem::update(float dt) {
    // Written this way round so that a NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;

    // A calm run slows every particle's motion: accelerations by the square of the factor, so the
    // path stays the one it would take at full speed.
    const float slowed = calm().particleSpeed;
    // At a factor of 0.5, emit halves the speed and doubles the life. A quarter of the
    // acceleration over twice the time then covers the same distance: (a / 4) x (2t x 2t) / 2 = a
    // x t x t / 2.
    const float slowed2 = slowed * slowed;
    // Live particles first, so a particle emitted in this tick starts from the emitter.
    std::size_t kept = 0;
    // Survivors move down in place and keep their order. kept never passes i, so no unread
    // particle is overwritten.
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        // position is relative to the emitter's place at emission, so a free particle is pulled
        // about the point it came from, not about where the emitter is now.
        const Vec2 radial = p.position.normalized();
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel =
            (settings_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel) * slowed2;
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
        p.color.r += p.colorDelta.r * dt;
        p.color.g += p.colorDelta.g * dt;
        p.color.b += p.colorDelta.b * dt;
        p.color.a += p.colorDelta.a * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    if (active_) {
        const std::size_t total = poolSize();
        const float rate = emissionRate();
        if (rate > 0 && particles_.size() < total) {
            // Fractions carry over between ticks: a rate of 62.5 and a tick of 0.02 s owe 1.25, so
            // one particle is emitted and 0.25 stays.
            emitCredit_ += static_cast<double>(rate) * dt;
            const Vec2 emitter = nodeToWorldTransform().apply({0, 0});
            // The tolerance keeps n ticks of a rate that adds up to a whole number from losing one.
            while (emitCredit_ >= 1 - 1e-9 && particles_.size() < total) {
                emit(emitter);
                emitCredit_ -= 1;
            }
            // A full pool does not save up a burst for when it empties.
            if (particles_.size() >= total) emitCredit_ = std::min(emitCredit_, 1.0);
        }
        elapsed_ += dt;
        // Checked after emitting, so a duration of 0 still emits for one tick. A negative duration
        // never ends.
        if (settings_.duration >= 0 && elapsed_ + 1e-6f >= settings_.duration) stopSystem();
    }

    // This must stay last: leaving the parent may release the last reference, so no member may be
    // touched after it.
    if (!active_ && particles_.empty() && settings_.autoRemoveOnFinish) removeFromParent();
}

void ParticleSystem::emit(Vec2 emitterWorld) {
    // Each particle takes 18 draws in a fixed order, or 19 when it has its own end size. Even a
    // zero variance uses one, so adding, removing or reordering a draw changes the later particles
    // of a seeded run.
    Random& random = Engine::get().random();
    auto vary = [&random](float value, float variance) { return value + variance * random.minusOneToOne(); };
    auto varyColor = [&](Color4F c, Color4F v) {
        return Color4F{clamp01(vary(c.r, v.r)), clamp01(vary(c.g, v.g)), clamp01(vary(c.b, v.b)),
                       clamp01(vary(c.a, v.a))};
    };
    const Settings& s = settings_;
    Particle p;
    const float slowed = calm().particleSpeed;
    // A factor of 0.5 turns a life of 4 s into 8 s. A life of zero gives a perSecond of 0 rather
    // than a division by zero, and the next update drops the particle.
    p.timeToLive = std::max(0.0f, vary(s.life, s.lifeVar)) / slowed;
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;

    p.position = {vary(0, s.positionVar.x), vary(0, s.positionVar.y)};
    p.emittedFrom = emitterWorld;

    p.color = varyColor(s.startColor, s.startColorVar);
    const Color4F end = varyColor(s.endColor, s.endColorVar);
    // The deltas use the stretched life, so a particle reaches its end colour as it dies: alpha
    // 0.6 to 0 over 4 s is -0.15 per second.
    p.colorDelta = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond,
                    (end.b - p.color.b) * perSecond, (end.a - p.color.a) * perSecond};

    p.size = std::max(0.0f, vary(s.startSize, s.startSizeVar));
    // The start size meant here is the one this particle drew, variance included, so its sizeDelta
    // is 0.
    const float endSize = s.endSize == kSameAsStart ? p.size : std::max(0.0f, vary(s.endSize, s.endSizeVar));
    p.sizeDelta = (endSize - p.size) * perSecond;

    p.rotation = vary(s.startSpin, s.startSpinVar);
    p.rotationDelta = (vary(s.endSpin, s.endSpinVar) - p.rotation) * perSecond;

    const float angle = vary(s.angle, s.angleVar) * kRadiansPerDegree;
    const float speed = vary(s.speed, s.speedVar) * slowed;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // Left unslowed, since update applies the squared factor; slowing them here as well would
    // count it twice.
    p.radialAccel = vary(s.radialAccel, s.radialAccelVar);
    p.tangentialAccel = vary(s.tangentialAccel, s.tangentialAccelVar);

    particles_.push_back(p);
}

// --- drawing ---

void ParticleSystem::draw(const DrawContext& context) {
    if (particles_.empty()) return;
    const Affine& world = context.world;
    const Vec2 emitterNow = world.apply({0, 0});
    const bool free = settings_.positionType == PositionType::Free;
    const Color3B tint = color();
    const float opacity = static_cast<float>(context.opacity) / 255.0f;
    const Blend blend = settings_.additive ? Blend::Additive : Blend::Alpha;

    for (std::size_t first = 0; first < particles_.size(); first += kParticlesPerBatch) {
        const std::size_t count = std::min(kParticlesPerBatch, particles_.size() - first);
        // Starting empty restarts the indices at 0 for each batch: 20000 particles go out as 16384
        // and 3616. clear keeps the memory for reuse.
        vertices_.clear();
        indices_.clear();
        vertices_.reserve(count * 4);
        indices_.reserve(count * 6);
        for (std::size_t i = first; i < first + count; ++i) {
            const Particle& p = particles_[i];
            // A free particle is shifted back by the emitter's travel: emitted at x 100 with the
            // emitter now at 130, it moves by -30. The node's present scale and rotation still
            // apply to it.
            const Vec2 centre = world.apply(p.position) + (free ? p.emittedFrom - emitterNow : Vec2{});
            const float half = p.size / 2;
            const float turn = p.rotation * kRadiansPerDegree;
            const float c = std::cos(turn), s = std::sin(turn);
            // Clockwise turn of a corner offset, then the node's own scale and rotation.
            auto corner = [&](float x, float y) {
                // A turn of 90 degrees takes (1, 0) to (0, -1), clockwise with y up. The world
                // translation is left out below because centre already holds it.
                const float rx = x * c + y * s, ry = -x * s + y * c;
                return centre + Vec2{world.a * rx + world.c * ry, world.b * rx + world.d * ry};
            };
            const float a = clamp01(p.color.a) * opacity;
            // Colour is multiplied by alpha, as in the dot's pixels. Alpha 0.6 at node opacity 128
            // gives 0.301, byte 77; red 0.8 with a full tint gives 0.241, byte 61.
            const Color4B col{toByte(clamp01(p.color.r) * tint.r / 255.0f * a),
                              toByte(clamp01(p.color.g) * tint.g / 255.0f * a),
                              toByte(clamp01(p.color.b) * tint.b / 255.0f * a), toByte(a)};
            const Vec2 ll = corner(-half, -half), lr = corner(half, -half), ur = corner(half, half),
                       ul = corner(-half, half);
            // The largest k in a full batch is 16383 x 4 = 65532, and k + 3 = 65535 still fits 16
            // bits.
            const auto k = static_cast<std::uint16_t>(vertices_.size());
            vertices_.push_back({ll.x, ll.y, 0, 1, col});
            vertices_.push_back({lr.x, lr.y, 1, 1, col});
            vertices_.push_back({ur.x, ur.y, 1, 0, col});
            vertices_.push_back({ul.x, ul.y, 0, 0, col});
            const std::uint16_t quad[6] = {
                k, static_cast<std::uint16_t>(k + 1), static_cast<std::uint16_t>(k + 2),
                k, static_cast<std::uint16_t>(k + 2), static_cast<std::uint16_t>(k + 3)};
            indices_.insert(indices_.end(), quad, quad + 6);
        }
        context.renderer.drawTriangles(texture_.get(), blend, vertices_, indices_);
    }
}

} // namespace kit
