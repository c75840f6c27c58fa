#pragma once
// The input component of every play scene: picks up what is under the pointer, moves it with the
// pointer, and drops it on release. Receivers that take the held object clear `draggedObject`.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace nook {

template <class T>
class TypeBuilder;
class AudioSource;
class ScrollRect;
class NookvilleCharacters;
struct RaycastHit2D;

class DragAndDropVantor : public Component {
 public:
  bool draggingItem = false;    // from a pick-up until its release is handled
  ObjectRef draggedObject;      // the held object, or none
  glm::vec2 touchOffset{0.0f};  // object world position minus the pointer's world point at pick-up
  ObjectRef ItemParent;         // the drag layer
  Handle<AudioSource> dropSound;
  Handle<ScrollRect> CurrentScroll;  // the character panel's list: no scrolling while holding
  ObjectRef temp;                    // the held object's parent at pick-up
  ObjectRef adsCaller;               // inactive; activated at start after a drop in an earlier scene
  static RunStatic<bool> showAd;
  static RunStatic<Handle<DragAndDropVantor>> _instance;
  bool IsSitOnChair = false;  // set by the first character that sits in this scene
  Handle<NookvilleCharacters> _tempPlayer;
  std::vector<Handle<BoxCollider2D>> tempCollider;

  static DragAndDropVantor* Instance() { return _instance.get().get(); }
  static bool HasInput();
  static glm::vec2 CurrentTouchPosition();
  void DragOrPickUp();
  void DropItem();

  void start() override;
  void update() override;
  void fixedUpdate() override;

  static void describe(TypeBuilder<DragAndDropVantor>& t);

 private:
  void setScrolling(bool on);
  // Whether the picture on top under the finger is not the prop the ray found but something that
  // takes the press itself: anything drawn over the drag layer (a popup, the home button), or a
  // button beside a prop that the ray reaches only beyond the finger.
  bool pressTakenAbove(glm::vec2 p, const RaycastHit2D& hit) const;
  void collectCharacterColliders(SceneObject& character);
  // Turns the released object's collider solid, unless it lies inside a character (settling_).
  void makeSolid(SceneObject& o);
  void settle();  // each physics step: what has come clear of every character turns solid

  // Props let go inside a character, kept triggers until they are clear of it; one that reached a
  // fixture on the way waits there with its gravity off (restGravity is what it had).
  struct Settling {
    Handle<BoxCollider2D> collider;
    std::optional<float> restGravity;
  };
  std::vector<Settling> settling_;

  bool pickedThisPress_ = false;  // this press has picked something up: it picks nothing more

  // Where a character picked up from the panel rested, so that a tap released before the holding
  // step puts it back as it was.
  struct PanelPlace {
    ObjectRef parent;
    int siblingIndex = 0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };
  std::optional<PanelPlace> panelPlace_;
  bool putBackInPanel(SceneObject& o);
};

}  // namespace nook
