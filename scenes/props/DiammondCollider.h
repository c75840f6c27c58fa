#pragma once
// A diamond hidden in the ground: each knock of the hammer's tip uncovers it a little more, until it
// shows in full.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class DiammondCollider : public Component {
 public:
  static constexpr float kPerKnock = 0.01f;
  static constexpr float kPerStep = 0.005f;

  void onTriggerEnter2D(BoxCollider2D& other) override;
  void onTriggerStay2D(BoxCollider2D& other) override;

  static void describe(TypeBuilder<DiammondCollider>& t);

 private:
  void raiseAlpha(float by);
};

}  // namespace nook
