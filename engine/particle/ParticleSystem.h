// A particle emitter node in gravity mode: each particle leaves the emitter at a speed and angle,
// is pulled by gravity and by radial and tangential accelerations about the emitter, and shrinks
// or grows, changes colour and spins from its start values to its end values over its life. All
// variances are drawn uniformly in [-variance, +variance] from the engine's shared generator, so a
// seeded run repeats its particles exactly.
//
// The node's own transform applies to the whole effect (a scale of 3 makes it three times as large
// and as fast). Particles are drawn as one batch of textured quads; without a texture the system
// uses a soft round dot made in memory.
//
// A calm run (kit::setCalm) emits fewer particles into a smaller pool and slows each one along the
// path it would take at full speed.
//
// The flower, smoke and rain presets are ready-made settings (createFlower, createSmoke,
// createRain) that callers then adjust through settings().
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <span>
#include <string_view>
#include <vector>

namespace kit {

class Texture;

class ParticleSystem : public Node {
public:
    // A duration that never ends.
    static constexpr float kForever = -1;
    // An emission rate that keeps the pool full: totalParticles / life particles per second.
    static constexpr float kRateFromLife = -1;
    // An end size that equals each particle's start size.
    static constexpr float kSameAsStart = -1;

    // Where particles live once emitted.
    enum class PositionType {
        Free,     // they stay where they were emitted when the emitter moves
        Relative, // they move along with the emitter
    };

    struct Settings {
        int totalParticles = 100;           // the most particles alive at once
        float emissionRate = kRateFromLife; // particles per second; 0 emits nothing until raised
        float duration = kForever;          // seconds of emitting, or kForever
        bool autoRemoveOnFinish = false;    // leave the parent once done emitting and every particle died
        PositionType positionType = PositionType::Free;
        bool additive = false; // additive blending, else ordinary "over"

        Vec2 positionVar;                                  // emission area: the emitter +- this, points
        Vec2 gravity;                                      // points per second squared
        float speed = 0, speedVar = 0;                     // points per second
        float angle = 0, angleVar = 0;                     // degrees anticlockwise from +x (90 = up)
        float radialAccel = 0, radialAccelVar = 0;         // away from the emitter
        float tangentialAccel = 0, tangentialAccelVar = 0; // anticlockwise about the emitter
        float life = 1, lifeVar = 0;                       // seconds

        float startSize = 10, startSizeVar = 0;       // points
        float endSize = kSameAsStart, endSizeVar = 0; // points, or kSameAsStart
        // Colours are 0-1 RGBA; each is clamped to 0-1 once its variance is drawn.
        Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
        Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
        float startSpin = 0, startSpinVar = 0; // degrees, clockwise
        float endSpin = 0, endSpinVar = 0;
    };

    // One live particle, in the emitter's space (the emitter at the origin).
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Vec2 emittedFrom; // the emitter's world position at emission (free particles stay by it)
        float radialAccel = 0, tangentialAccel = 0;
        Color4F color, colorDelta; // colorDelta: change per second
        float size = 0, sizeDelta = 0;
        float rotation = 0, rotationDelta = 0; // degrees clockwise
        float timeToLive = 0;
    };

    // A system with the default settings (to adjust through settings()), or with given ones.
    static RefPtr<ParticleSystem> create();
    static RefPtr<ParticleSystem> create(const Settings& settings);
    // Blossoming bursts around the emitter, additive.
    static RefPtr<ParticleSystem> createFlower();
    // A slow grey column rising from the emitter.
    static RefPtr<ParticleSystem> createSmoke();
    // Drops falling from across the top edge of the visible area (the emitter is placed there).
    static RefPtr<ParticleSystem> createRain();

    ParticleSystem();
    std::string_view kind() const override { return "ParticleSystem"; }

    // The settings; changes apply to particles emitted from then on.
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // The picture of every particle (nullptr = the soft dot).
    void setTexture(RefPtr<Texture> texture);
    // The picture file of every particle.
    void setTexture(std::string_view path);
    Texture* texture() const;

    // Stops emitting; live particles carry on to the end of their lives.
    void stopSystem();
    // Starts emitting afresh (the duration counts again) and drops every live particle.
    void resetSystem();
    // True while the system still emits (its duration has not run out and it was not stopped).
    bool isActive() const { return active_; }
    // Seconds since the system started emitting.
    float elapsed() const { return elapsed_; }

    // The live particles.
    std::size_t particleCount() const { return particles_.size(); }
    std::span<const Particle> particles() const { return particles_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(const DrawContext& context) override;

private:
    void emit(Vec2 emitterWorld);
    // The emission rate and the pool's size in force (the settings', fewer on a calm screen).
    float emissionRate() const;
    std::size_t poolSize() const;

    Settings settings_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    double emitCredit_ = 0; // particles owed by the rate so far

    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
};

} // namespace kit
