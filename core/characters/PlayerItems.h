#pragma once
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class PlayerEatingController;

// On an item drawn on a seated character's body: pressed, it leaves a copy in its place (so the
// body still shows it while the pressed one is dragged away) and the character's glasses come off.
class PlayerItems : public Component {
 public:
  Handle<PlayerEatingController> pec;
  ObjectRef tempObj;

  void start() override;
  void onPointerDown() override;

  static void describe(TypeBuilder<PlayerItems>& t);
};

}  // namespace nook
