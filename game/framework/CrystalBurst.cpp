#include "framework/CrystalBurst.h"

#include "engine/particle/ParticleSystem.h"

kit::RefPtr<kit::ParticleSystem> CrystalBurst::create(int count, float speed, Flight flight) {
    auto burst = kit::ParticleSystem::createFlower();
    kit::ParticleSystem::Settings& s = burst->settings();
    s.totalParticles = count;
    s.speed = speed;
    s.life = 1;
    s.lifeVar = 1;
    s.duration = 1;
    s.autoRemoveOnFinish = true;
    // The flower's random tints and its fade to black only vanish under additive blending; drawn
    // "over" they leave dark diamonds behind. The crystals keep their own colours and fade out, which
    // looks the same under either blending, so each caller may choose its own.
    s.startColor = {1, 1, 1, 1};
    s.startColorVar = {0, 0, 0, 0};
    s.endColor = {1, 1, 1, 0};
    s.endColorVar = {0, 0, 0, 0};
    if (flight == Flight::Tumbling) {
        s.startSpinVar = 360;
        s.gravity = {0, -100};
    }
    burst->setTexture("gfx/ScenePilihAlat/Kristal1.png");
    return burst;
}
