#pragma once
// Where characters sit on a boat: set on the boat object (tagged "Boat") in the scene.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class BoatController : public Component {
 public:
  glm::vec3 parentPosition{0.0f};  // local position of an adult on board
  glm::vec3 childPosition{0.0f};   // local position of a "Boy" or "Girl" on board
  glm::vec3 parentScale{1.0f};
  glm::vec3 childScale{1.0f};

  static void describe(TypeBuilder<BoatController>& t);
};

}  // namespace nook
