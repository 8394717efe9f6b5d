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
    if (flight == Flight::Tumbling) {
        s.startSpinVar = 360;
        s.gravity = {0, -100};
    }
    burst->setTexture("gfx/ScenePilihAlat/Kristal1.png");
    return burst;
}
