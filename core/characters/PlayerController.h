#pragma once
// The character of the shop corners: two figures as children (standing first, seated second), an
// arm drawn normal or holding, a hand that shows a sprite chosen by the taken item's name, glasses
// tried on from a display, snacks eaten in parts, chairs and the grouped panel.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;
class Animator;
class DragAndDropVantor;
class Routine;

class PlayerController : public Component {
 public:
  // --- set on the scene object
  Handle<Image> Eyes, SittingEyes;
  Handle<DragAndDropVantor> TmpDrag;
  bool inPanel = true;
  std::vector<SpriteRef> Glasses;  // worn glasses, "GLasses1".."GLasses8"
  Handle<Image> GlassesSit, GlassesStand;
  std::vector<ObjectRef> GlassesPositions;  // display spots where tried-on glasses go
  std::vector<SpriteRef> PickAbleItems;     // hand sprites by the held-item table
  Handle<Image> SitPicker, StandPicker;
  Handle<Image> NormalPos, PickingPos;  // the arm: normal, holding
  Handle<Image> StandLips, SitLips;
  SpriteRef Normal, Eating;  // lips closed, open
  // --- run-time state
  int RandPosForGlasses = 0;
  ObjectRef TempChair;
  glm::vec3 myLocalScale{1.0f};  // the scale it was placed at; the drag controller restores it on release

  // The held-item table: the hand sprite index and the object sound (0: none) for an item name.
  struct HandItem {
    int index = -1;
    int sound = 0;
  };
  static HandItem handItemFor(const std::string& name);
  static int glassesIndexFor(const std::string& name);  // -1 when not "GLasses1".."GLasses8"

  void start() override;
  void onTriggerEnter2D(BoxCollider2D& other) override;
  void onTriggerStay2D(BoxCollider2D& other) override;

  void OpenEyes();
  void CloseEyes();
  void GlassesActivate(std::string name);
  void PickAbleItemsActivated(std::string name);
  Routine EatingAnim();
  Routine DisableAnimator(ObjectRef animated);  // the snack whose bite animation runs
  void EntryAnimDestroy();
  void ChairColliderOn();

  bool held() const;

  static void describe(TypeBuilder<PlayerController>& t);

 private:
  void triggerBegins(BoxCollider2D& other);
  void backIntoPanel(SceneObject& panelBack);
  void tryOnGlasses(SceneObject& glasses);
  void stopBody();
  void showLips(const SpriteRef& sprite);
};

}  // namespace nook
