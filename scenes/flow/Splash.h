#pragma once
// The splash screen: opens the main menu 3 s after it starts, whatever the player does.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class Splash : public Component {
 public:
  static constexpr float kDelaySeconds = 3.0f;
  void start() override;
  void LoadMain();
  static void describe(TypeBuilder<Splash>& t);
};

}  // namespace nook
