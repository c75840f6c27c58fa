#pragma once
// A slot of the train set ("Enginr" for the engine, "Boggi1".."Boggi3" for wagons): the matching
// piece dropped on it snaps into place and the slot shows that piece.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace nook {

template <class T>
class TypeBuilder;

class TrainColliderController : public Component {
 public:
  std::vector<SpriteRef> Engine;
  std::vector<SpriteRef> Boxes;
  std::vector<glm::vec2> positions;  // in the piece's parent's units

  void onTriggerEnter2D(BoxCollider2D& other) override;

  static void describe(TypeBuilder<TrainColliderController>& t);
};

}  // namespace nook
