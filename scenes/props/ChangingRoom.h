#pragma once
// Swings that swing (with their creak) and stop on a tap.
#include <vector>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Animation;

class ChangingRoom : public Component {
 public:
  std::vector<Handle<Animation>> swing;  // each with an audio source on its object

  void SwingClicked(int index);

  static void describe(TypeBuilder<ChangingRoom>& t);
};

}  // namespace nook
