#pragma once
// The component on every draggable character: posture (in the panel, standing, seated, asleep, in a
// shower, boat or riding), the blink, the item in its hand, and its reactions to contacts.
// Dressing (ChangeDress, ChangePant, ChangeShirt, ChangeFrog) swaps the clothes slots for a
// garment's sprites and sends what came off back into the room as a folded garment.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;
class Rigidbody2D;
class DragAndDropVantor;
class GeneratePrefab;
class BoatController;
class PlayerDress;

class NookvilleCharacters : public Component {
 public:
  // --- set on the scene object
  Handle<Image> shirt;
  Handle<Image> pant;
  Handle<Image> eyes;        // closed-eyes overlay: enabled means the eyes are shut
  Handle<Image> itemPicker;  // the held item in the hand: enabled means holding
  bool isFemale = false;
  bool isSitting = false;
  Handle<Image> frog;  // the frock; shown hides shirt and pant
  SpriteRef normalShirts, holdingShirts;
  SpriteRef normalPant, sittingPant;
  SpriteRef normalFrog, normalFrogHolding, sittingFrog, sittingFrogHolding;
  ObjectRef myFoldingDress;
  SpriteRef myFoldingShirt, myFoldingPant, myFoldingFrog;
  bool inPanel = true;  // resting in the character panel: ignores every contact
  // --- run-time state
  bool isSleeping = false;
  bool changeMyDress = false;
  glm::vec3 myLocalScale{1.0f};
  ObjectRef myBedPosition2;  // the lying pose: a child of the bed
  bool yes = false;          // logs the local position every frame
  Handle<DragAndDropVantor> TmpDrag;
  std::shared_ptr<GeneratePrefab> prefabScript;  // own spawner, on no object
  ObjectRef TempChair;
  Handle<BoatController> boat;
  ObjectRef oldItem;
  SpriteRef oldSprite;
  glm::vec3 pickItemScale{0.0f};
  bool tagchanged = false;
  ObjectRef tempShirt, tempPent;

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter2D(BoxCollider2D& other) override;
  void onTriggerStay2D(BoxCollider2D& other) override;
  void onCollisionEnter2D(BoxCollider2D& other) override;

  void Init();
  void OpenEyes();
  void CloseEyes();
  void PickAbleItemsActivated(SceneObject* item);
  void ChairColliderOn();
  void AfterSleepAwake();
  SceneObject* generatePrefabs(SceneObject* object, SceneObject* position);
  void ChangeDress(SceneObject* garment);
  void ChangePant(SceneObject* garment);
  void ChangeShirt(SceneObject* garment);
  void ChangeFrog(SceneObject* garment);

  // Whether a clothes image is shown (its object active) and showing or hiding it.
  static bool shown(const Handle<Image>& image);
  static void show(const Handle<Image>& image, bool on);
  // A child ("Boy" or "Girl"); every other tag is an adult.
  bool isChild() const;
  // The drag controller holds this character.
  bool held() const;

  static void describe(TypeBuilder<NookvilleCharacters>& t);

 private:
  void triggerBegins(BoxCollider2D& other);
  void board(SceneObject& boat);
  bool aboard() const;  // sits in the boat it boarded last
  void sitDown(BoxCollider2D& chair);
  void takeSeat(BoxCollider2D& chairCollider);
  void stopBody();
  void useSeatedSprites();
  void foldFrock(PlayerDress& folded, Image& foldedImage);
  SceneObject* spawnFolded();  // a copy of myFoldingDress into the room, or none without a folded form
};

}  // namespace nook
