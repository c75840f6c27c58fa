#pragma once
// A patch of mud that the broom wipes away; it grows back 5 s after it is gone.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class MudController : public Component {
 public:
  void enabledMud();
  void MudOn();

  static void describe(TypeBuilder<MudController>& t);
};

}  // namespace nook
