/*
 * Spawns copies of prefabToGenerate. copyAtFirstParent makes the copy and remembers it in
 * tempObject, the caller places it relative to that first parent, and moveToDragLayer then hands
 * it to the drag controller's ItemParent. The local position must be set before the move, since
 * afterwards it would be measured from another parent.
 */
#include "core/characters/GeneratePrefab.h"

#include <cstdio>

#include "core/DragAndDropVantor.h"
#include "core/Require.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

std::string GeneratePrefab::vectorText(const glm::vec3& v) {
  char buf[96];
  // snprintf stops at the buffer's end, so huge values are cut short rather than written past it.
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

SceneObject& GeneratePrefab::copyAtFirstParent() {
  SceneObject& original = *prefabToGenerate;
  SceneObject* copy = Engine::current().instantiate(original, posWhereToGenerate.get(), false);
  tempObject = ObjectRef(copy);
  return *copy;
}

void GeneratePrefab::moveToDragLayer(SceneObject& copy) {
  // Found by search: a spawner may run before the scene's controller has started.
  auto* drag = Engine::current().findObjectOfType<DragAndDropVantor>();
  // Callers do not catch this: the copy already exists and stays under its first parent.
  if (!drag) throw std::runtime_error("no DragAndDropVantor in the scene");
  copy.setParent(&*drag->ItemParent, true);
}

SceneObject* GeneratePrefab::GenerateItems(glm::vec3 itemScale) {
  log::info(vectorText(itemScale));
  SceneObject& copy = copyAtFirstParent();
  copy.setLocalPosition({-272.0f, 419.3f, 0.0f});
  moveToDragLayer(copy);
  copy.setActive(true);
  require<BoxCollider2D>(copy, "BoxCollider2D").isTrigger = false;
  require<Image>(copy, "Image").setNativeSize();
  // Set after the move, so the scale counts relative to the drag layer.
  copy.setLocalScale(itemScale);
  return &copy;
}

void GeneratePrefab::Generate() {
  SceneObject& copy = copyAtFirstParent();
  copy.setLocalPosition({300.0f, 0.0f, 0.0f});
  require<BoxCollider2D>(copy, "BoxCollider2D").isTrigger = false;
  moveToDragLayer(copy);
}

void GeneratePrefab::CoconutGenerate() {
  // Counts 0 to 4 pass; the fifth copy raises count to 5 and the next call returns here. Counting
  // comes before copying, so a failed attempt uses up a turn too.
  if (count > 4) return;
  ++count;
  SceneObject& copy = copyAtFirstParent();
  copy.setLocalPosition(glm::vec3(0.0f));
  copy.setLocalScale(glm::vec3(1.0f));
  require<BoxCollider2D>(copy, "BoxCollider2D").isTrigger = false;
  moveToDragLayer(copy);
  // A detached spawner has no object, hence the first test. The sound follows one second after the
  // copy.
  if (gameObject() && gameObject()->getComponent<AudioSource>()) invoke(&GeneratePrefab::PlayCoconutFallSound, 1.0f);
}

void GeneratePrefab::PlayCoconutFallSound() { require<AudioSource>(object(), "AudioSource").play(); }

void GeneratePrefab::describe(TypeBuilder<GeneratePrefab>& t) {
  t.field("prefabToGenerate", &GeneratePrefab::prefabToGenerate)
      .field("posWhereToGenerate", &GeneratePrefab::posWhereToGenerate)
      .field("tempObject", &GeneratePrefab::tempObject)
      .field("count", &GeneratePrefab::count)
      .op("Generate", &GeneratePrefab::Generate)
      .op("CoconutGenerate", &GeneratePrefab::CoconutGenerate)
      .op("PlayCoconutFallSound", &GeneratePrefab::PlayCoconutFallSound);
}

}  // namespace nook
