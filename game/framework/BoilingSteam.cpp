/*
 * Turns the flower preset into steam by overwriting its settings, and returns it without a parent.
 */
#include "framework/BoilingSteam.h"

#include "engine/particle/ParticleSystem.h"

kit::RefPtr<kit::ParticleSystem> BoilingSteam::create(std::string_view texture) {
    auto steam = kit::ParticleSystem::createFlower();
    kit::ParticleSystem::Settings& s = steam->settings();
    s.startColor = {0.5f, 0.5f, 0.5f, 1.0f};
    s.startColorVar = {0.5f, 0.5f, 0.5f, 1.0f};
    s.endColor = {2.2f, 2.2f, 2.2f, 1.0f};
    s.endColorVar = {2.2f, 2.2f, 2.2f, 1.0f};
    s.speed = 150;
    s.additive = true;
    s.positionVar = {40, 20};
    s.life = 1;
    s.lifeVar = 1;
    s.duration = kit::ParticleSystem::kForever;
    // Puffs live 1 s on average (0 to 2 s), so 20 a second keeps about 20 alive, which is just
    // this cap.
    s.totalParticles = 20;
    s.emissionRate = 20;
    s.autoRemoveOnFinish = true;
    steam->setTexture(texture);
    return steam;
}
