#pragma once
// The face of a main character: food and drinks held to its mouth are eaten and drunk, glasses,
// hats and masks dropped on it are worn, and a wearable that replaces another puts the old one
// back into the room.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;
class Routine;
class DragAndDropVantor;
class GeneratePrefab;

class NookvilleEating : public Component {
 public:
  SpriteRef Normal, Eating;  // lips closed, open
  Handle<Image> StandLips;
  Handle<Image> GlassesStand, hatStand, maskStand;  // enabled means worn
  Handle<DragAndDropVantor> TmpDrag;
  std::shared_ptr<GeneratePrefab> prefabScript;  // own spawner, on no object
  bool printPos = false;
  glm::vec3 itemScale{0.0f};  // scale of the wearable put on last
  SpriteRef oldHats;          // the sprite of the wearable coming off
  bool change = false;
  int index = 0;  // 1: glasses come off for a mask; 2: a mask comes off for glasses
  ObjectRef _abc;  // the wearable put back last

  void start() override;
  void update() override;
  void onTriggerEnter2D(BoxCollider2D& other) override;
  void onTriggerExit2D(BoxCollider2D& other) override;

  Routine EatingAnim();
  void DisableGlasses();
  void GlassesActivate(SceneObject* glasses);
  void HatsActivate(SceneObject* hat);
  void MaskActivate(SceneObject* mask);
  SceneObject* generatePrefabs(SceneObject* object, SceneObject* position);

  bool ownerInPanel() const;

  static void describe(TypeBuilder<NookvilleEating>& t);

 private:
  void triggerBegins(BoxCollider2D& other);
  SceneObject* owner() const;  // the character this face belongs to
  void showLips(const SpriteRef& s);
  // The scale each worn wearable came with: one that comes off goes back at its own.
  glm::vec3 glassesScale_{0.0f}, hatScale_{0.0f}, maskScale_{0.0f};
};

}  // namespace nook
