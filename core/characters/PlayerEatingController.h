#pragma once
// The face of a seated character: food and drinks held to its mouth are eaten and drunk, and the
// glasses, hat or mask dropped on it show on both figures. A new wearable simply replaces the old
// one; glasses and a mask can be worn together.
#include <memory>

#include "platform/assets/Assets.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;
class Routine;
class DragAndDropVantor;
class GeneratePrefab;

class PlayerEatingController : public Component {
 public:
  SpriteRef Normal, Eating;
  Handle<Image> StandLips, SitLips;
  Handle<Image> GlassesSit, GlassesStand, hatSit, hatStand, maskSit, maskStand;
  Handle<DragAndDropVantor> TmpDrag;
  std::shared_ptr<GeneratePrefab> prefabScript;

  void start() override;
  void onTriggerEnter2D(BoxCollider2D& other) override;
  void onTriggerExit2D(BoxCollider2D& other) override;

  Routine EatingAnim();
  void DisableGlasses();

  bool ownerInPanel() const;

  static void describe(TypeBuilder<PlayerEatingController>& t);

 private:
  void triggerBegins(BoxCollider2D& other);
  void showLips(const SpriteRef& s);
  static void wear(Handle<Image>& sit, Handle<Image>& stand, SceneObject& item);
};

}  // namespace nook
