#pragma once
// A play room's home button, which also scatters collectable hearts over the room.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class UiController : public Component {
 public:
  static constexpr int kAreas = 5;         // hearts appear one per area, at one of its two places
  std::string SceneName;                   // the home scene
  std::vector<ObjectRef> HearthPositions;  // ten places, two per area
  ObjectRef heartPrefab;                   // template of a heart

  void HomeBtnClicked();
  void GenerateHearth();

  static void describe(TypeBuilder<UiController>& t);
};

}  // namespace nook
