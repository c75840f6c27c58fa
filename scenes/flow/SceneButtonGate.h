#pragma once
// Beside a LoadNewScene button: the button stays visible but can't be pressed while no scene of
// that name exists yet (rooms still being built).
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class SceneButtonGate : public Component {
 public:
  void start() override;
  static void describe(TypeBuilder<SceneButtonGate>& t);
};

}  // namespace nook
