#pragma once
// Two beds and three mats where a baby lies as a sleeping head under a blanket. A tap on the head
// wakes the baby, which stands up again as a character. The places are named "Bed1", "Bed2" and
// "Mivel1".."Mivel3"; `SleepPlaceCollider` on each place puts a held baby to bed.
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;

class BedCollider : public Component {
 public:
  ObjectRef Blanket, Blanket2, Blanket3;  // over mats 1 to 3
  Handle<BoxCollider2D> Bed1, Bed2;
  Handle<BoxCollider2D> mat1, mat2, mat3;  // each mat object also carries a button
  Handle<Image> SleepingHead, SleepingHead2, SleepingHead3, SleepingHead4, SleepingHead5;
  std::vector<SpriteRef> Heads;        // the ten babies' sleeping heads
  std::vector<ObjectRef> Characters;  // the babies that can be put to bed
  static RunStatic<Handle<BedCollider>> _instance;
  std::string SleepingCharName, SleepingCharName2, SleepingCharName3, SleepingCharName4, SleepingCharName5;
  int _bednumber = 0;

  void awake() override;

  void BedTrigger(const std::string& characterName, const std::string& placeName);
  void ChangeHeadSprites(int headIndex, int place);
  void HeadCLicked(int place);
  void ActivateCharacter(const std::string& name);

  // The `Heads` index of a baby's object name, or -1 when it is not a baby of the table.
  static int headIndex(const std::string& name);
  // The place number (1 to 5) of a place's object name, or 0.
  static int placeNumber(const std::string& placeName);
  // The collider of place 1 to 5 (none when the scene did not set it or the number is no place).
  BoxCollider2D* placeCollider(int number);

  static void describe(TypeBuilder<BedCollider>& t);

 private:
  struct Place {
    Handle<BoxCollider2D>* collider;
    Handle<Image>* head;
    std::string* sleeper;
    ObjectRef* blanket;  // none for the beds
  };
  Place place(int number);
  void standUp(SceneObject& baby);

  ObjectRef waking_;  // the place a baby is woken from, while HeadCLicked runs
};

}  // namespace nook
