#pragma once
// A clock whose hands race while it runs, with its bell ringing.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Animation;

class WallClock : public Component {
 public:
  ObjectRef Mint, Hour;
  bool isStart = false;
  Handle<Animation> bell;  // may be empty

  static constexpr float kMinuteStep = -5.0f;  // degrees per frame
  static constexpr float kHourStep = -2.0f;

  void update() override;
  void StartClock();

  static void describe(TypeBuilder<WallClock>& t);
};

}  // namespace nook
