#pragma once
// The item spawner: copies an object into the room's drag layer. Characters make their own (not on
// any object); scene buttons call the ones placed on scene objects.
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class GeneratePrefab : public Component {
 public:
  ObjectRef prefabToGenerate;    // the object to copy
  ObjectRef posWhereToGenerate;  // the copy's first parent, where it is first placed
  ObjectRef tempObject;          // the last copy made
  int count = 0;                 // copies made by CoconutGenerate

  // A copy at -272, 419.3 from the first parent, moved to the drag layer, active, solid, at its
  // sprite's native size and the given scale.
  SceneObject* GenerateItems(glm::vec3 itemScale);
  void Generate();
  void CoconutGenerate();  // at most five copies per spawner
  void PlayCoconutFallSound();

  // "(x, y, z)" with two decimals, as vectors are written to the log.
  static std::string vectorText(const glm::vec3& v);

  static void describe(TypeBuilder<GeneratePrefab>& t);

 private:
  SceneObject& copyAtFirstParent();
  static void moveToDragLayer(SceneObject& copy);
};

}  // namespace nook
