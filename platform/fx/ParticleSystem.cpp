/*
 * Spawns particles in bursts and at a steady rate, then ages, moves and fades them. awake() enrols
 * the emitter with FxSystem and seeds its random numbers, play() starts a cycle, and simulate()
 * carries it on step by step. emit() appends to the same vector that simulate() prunes, so live
 * particles outlast stop() but not onDisable().
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/fx/FxSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void ParticleSystem::awake() {
  if (auto* s = Engine::current().system<FxSystem>()) rng_.seed(s->track(this));
}

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  playing_ = false;
  clear();
}

void ParticleSystem::play() {
  // Like an audio source: an inactive or disabled emitter never advances, so it stays stopped.
  if (!isActiveAndEnabled()) {
    playing_ = false;
    return;
  }
  playing_ = true;
  elapsed_ = 0.0f;
  pending_ = 0.0f;
  emit(burst);
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int n) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // Particles over the cap are dropped, not owed: with 195 live and maxParticles 200, emit(10)
  // adds 5. A zero or negative n adds none.
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    p.position = {(unit(rng_) - 0.5f) * area.x, (unit(rng_) - 0.5f) * area.y};
    // Direction 90 with spread 30 gives angles from 75 to 105 degrees.
    float a = glm::radians(direction + (unit(rng_) - 0.5f) * spread);
    p.velocity = glm::vec2(std::cos(a), std::sin(a)) * speed;
    // Keeps the division by lifetime in simulate() valid when the field is 0 or negative.
    p.lifetime = std::max(lifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    float u = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = startSize + (endSize - startSize) * u;
    p.color = {startColor.r + (endColor.r - startColor.r) * u, startColor.g + (endColor.g - startColor.g) * u,
               startColor.b + (endColor.b - startColor.b) * u,
               startColor.a + (endColor.a - startColor.a) * u};
  }
  // Pruning comes before emission so that expired particles free room under maxParticles.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_) return;
  elapsed_ += dt;
  // With a duration of 0 or less the cycle has no end, so the burst comes only from play().
  if (elapsed_ >= duration && duration > 0.0f) {
    if (!loop) {
      playing_ = false;
      return;
    }
    // Keeps the overshoot, so 5.02 of a 5 second cycle becomes 0.02. A step spanning several
    // cycles still gives one burst.
    elapsed_ = std::fmod(elapsed_, duration);
    emit(burst);
  }
  // Carries the fraction between steps: rate 10 and dt 0.016 owe 0.16 a step, so the seventh step
  // reaches 1.12, emits one and keeps 0.12.
  pending_ += rate * dt;
  int n = static_cast<int>(pending_);
  pending_ -= static_cast<float>(n);
  emit(n);
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
  t.field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("loop", &ParticleSystem::loop)
      .field("duration", &ParticleSystem::duration)
      .field("rate", &ParticleSystem::rate)
      .field("burst", &ParticleSystem::burst)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("speed", &ParticleSystem::speed)
      .field("direction", &ParticleSystem::direction)
      .field("spread", &ParticleSystem::spread)
      .field("area", &ParticleSystem::area)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSize", &ParticleSystem::endSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("gravity", &ParticleSystem::gravity)
      .field("sprite", &ParticleSystem::sprite);
  t.op("Play", &ParticleSystem::play).op("Stop", &ParticleSystem::stop);
}

}  // namespace nook
