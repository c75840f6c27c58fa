#pragma once
// The eating room: worms that duck into their apples, the cracker with two faces, the radio that
// plays a tune over the room's own sound, the stove with its fires and the food cooking on it, and
// the fridge whose door decides whether what was in it can be touched. The room's buttons call the
// tap handlers below.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Animation;
class BoxCollider2D;
class Image;
class Routine;
struct AudioClipAsset;
using AudioClipRef = std::shared_ptr<const AudioClipAsset>;
struct SpriteAsset;
using SpriteRef = std::shared_ptr<const SpriteAsset>;

class EatingScene : public Component {
 public:
  std::vector<ObjectRef> warms;
  ObjectRef crackerFace1, crackerFace2;
  Handle<Animation> radio;  // its object carries the radio's audio source and its four notes
  ObjectRef bgSound;        // the room's own sound, silenced by deactivating it
  std::vector<AudioClipRef> radioClips;
  std::vector<SpriteRef> cookedFood;  // by the index of `food`
  std::vector<Handle<Image>> food;    // raw; each carries a box collider and a button
  std::vector<Handle<Animation>> fire;
  ObjectRef frigBase;
  Handle<Image> doorOpen, doorClose;
  std::vector<Handle<BoxCollider2D>> tempColliders;  // gathered from frigBase at start

  static constexpr float kWormHidden = 5.0f;    // seconds flat
  static constexpr float kWormGrowStep = 0.1f;  // height per step, and seconds per step
  static constexpr int kRadioNotes = 4;
  static constexpr int kFlames = 2;

  void start() override;

  void WarmClicked(int index);
  void CrackerClicked();
  void RadioClicked();
  void ChangeFoodSprite(int index);
  void FireClicked(int index);
  void FrigDoorClicked();
  void BoxColliderStatus(bool status);

  static void describe(TypeBuilder<EatingScene>& t);

 private:
  Routine hideAndGrow(ObjectRef worm);
  template <class F>
  void guardedTap(F&& f);
  bool inRange(size_t size, int index, const char* listName) const;
  // The hide-and-grow routine running on each worm, by object id.
  struct Hiding {
    uint64_t worm;
    RoutineRef routine;
  };
  std::vector<Hiding> hiding_;
};

}  // namespace nook
