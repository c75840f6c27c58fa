#pragma once
// The toy train: runs along its track from the start of the scene, wheels turning, and comes round
// again at the start; a tap stops or restarts it, always with the horn.
#include <vector>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class Train : public Component {
 public:
  float StartPosition = 0.0f;   // local x where it comes in
  float EndingPosition = 0.0f;  // local x where it leaves
  float Speed = 0.0f;           // units per second
  std::vector<ObjectRef> Tyres;
  bool IsStart = false;

  static constexpr int kHorn = 27;
  static constexpr float kTyreStep = 5.0f;  // degrees per frame

  void start() override;
  void update() override;
  void StartTrain();

  static void describe(TypeBuilder<Train>& t);
};

}  // namespace nook
