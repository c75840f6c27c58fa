#pragma once
// A particle emitter simulated in engine time, in the object's local space (canvas units under a
// canvas), so the front end only draws what is here. stop() ends emission at once (isPlaying turns
// false) while the live particles age out, fading along the colour over life.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Types.h"

namespace nook {

struct SpriteAsset;
using SpriteRef = std::shared_ptr<const SpriteAsset>;
template <class T>
class TypeBuilder;

struct Particle {
  glm::vec2 position{0.0f};  // local to the emitter's object
  glm::vec2 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.0f;  // now
  Color color;        // now
};

class ParticleSystem : public Component {
 public:
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5.0f;  // seconds of emission per cycle
  float rate = 10.0f;     // particles per second
  int burst = 0;          // particles at the start of each cycle
  int maxParticles = 200;
  float lifetime = 1.0f;    // seconds
  float speed = 100.0f;     // units per second
  float direction = 90.0f;  // degrees from +x; 90 = up
  float spread = 30.0f;     // degrees around the direction
  glm::vec2 area{0.0f};     // emission box centred on the object
  float startSize = 20.0f;
  float endSize = 20.0f;
  Color startColor;
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float gravity = 0.0f;  // units per second squared, downwards
  SpriteRef sprite;      // none: a round dot

  void play();
  void stop();   // stops emitting; live particles fade out
  void clear();  // removes every live particle
  bool isPlaying() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void simulate(float dt);  // by the effects system

  static void describe(TypeBuilder<ParticleSystem>& t);

 private:
  void emit(int n);
  bool playing_ = false;
  float elapsed_ = 0.0f;
  float pending_ = 0.0f;  // fractional particles owed by the rate
  std::vector<Particle> particles_;
  std::minstd_rand rng_;
};

}  // namespace nook
