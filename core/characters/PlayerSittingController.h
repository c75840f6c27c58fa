#pragma once
// The character of the rooms where characters mostly sit: two figures as children (standing first,
// seated second), the blink, an item in the hand, beds, the panel, named seats and floating rides.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;
class DragAndDropVantor;

class PlayerSittingController : public Component {
 public:
  // --- set on the scene object
  Handle<Image> Eyes, SittingEyes;       // closed-eyes overlays: enabled means shut
  Handle<Image> SitPicker, StandPicker;  // the held item in each figure's hand
  bool inPanel = false;
  glm::vec3 myBedPosition{0.0f};  // local position inside a bed
  // --- run-time state
  Handle<DragAndDropVantor> TmpDrag;
  ObjectRef TempChair;
  bool isSleeping = false;
  glm::vec3 myLocalScale{1.0f};  // the scale it was placed at; the drag controller restores it on release

  void start() override;
  void onTriggerEnter2D(BoxCollider2D& other) override;
  void onTriggerStay2D(BoxCollider2D& other) override;
  void onTriggerExit2D(BoxCollider2D& other) override;
  void onCollisionEnter2D(BoxCollider2D& other) override;

  void OpenEyes();
  void CloseEyes();
  void PickAbleItemsActivated(SceneObject* item);
  void ChairColliderOn();
  void ChangePickingSprite(int index);
  void DisableAnimator();

  bool held() const;  // the drag controller holds this character
  SceneObject& standingFigure() const;
  SceneObject& seatedFigure() const;

  static void describe(TypeBuilder<PlayerSittingController>& t);

 private:
  void triggerBegins(BoxCollider2D& other);
  void sitDown(BoxCollider2D& seatCollider);
  void stopBody();
};

}  // namespace nook
