#pragma once
// Tweens set in content: each property given (position, rotation, scale, color, alpha) moves to its
// value over `duration` after `delay`, along `ease`; `onComplete` runs once when they have arrived.
// Plays when it becomes enabled (playOnEnable) or by its "Play" operation; "Stop" cancels.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/scene/Binding.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

// A value content may leave out.
template <class V>
struct Optional {
  bool set = false;
  V value{};
};

class Tweener : public Component {
 public:
  Optional<glm::vec2> position;  // local x, y (z kept)
  Optional<float> rotation;      // local z, degrees
  Optional<glm::vec2> scale;     // local x, y (z kept); a number sets both
  Optional<Color> color;
  Optional<float> alpha;
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  bool playOnEnable = true;
  Binding onComplete;  // none: nothing is called

  void Play();
  void Stop();
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override { Stop(); }

  static void describe(TypeBuilder<Tweener>& t);

 private:
  std::vector<uint64_t> running_;
};

}  // namespace nook
