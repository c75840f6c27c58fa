#pragma once
// The kitchen room: cupboard doors, carpets, flower pots, the picture, the rocking horse, the toy,
// the toy car, the sink, the fridge, the milk machine and the bread board, driven by the room's
// buttons through the tap handlers below.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace nook {

template <class T>
class TypeBuilder;
class Animation;
class BoxCollider2D;
class Image;
class Rigidbody2D;
class Routine;
struct SpriteAsset;
using SpriteRef = std::shared_ptr<const SpriteAsset>;

class Kitchen : public Component {
 public:
  ObjectRef leftOpen, leftClose;
  ObjectRef RightClose, RightOpen;
  std::vector<SpriteRef> Carpets;  // shared by both carpets
  Handle<Image> Carpet, Carpet2;
  std::vector<SpriteRef> Plants;  // shared by both pots
  Handle<Image> Flower, Flower2;
  Handle<Animation> Horse, Toy;
  ObjectRef BreadSlicePrefabs;  // one slice
  ObjectRef BreadPosition;      // a new slice's parent
  Handle<Animation> Car;        // its object carries the car's button
  ObjectRef Tyre1, Tyre2;
  bool CarMoveTyre = false;
  Handle<Image> WaterFromTap;  // its object carries the running-water source
  Handle<Image> SinkWater, Bubbles;
  Handle<Image> Pic;
  std::vector<SpriteRef> _pics;
  ObjectRef frigItemsContainer;  // the fridge's inside: shelves and the food on them
  ObjectRef DoorOpen, DoorClose;
  Handle<Image> Falling, Falling_Colliding;  // the stream's parent carries the milk machine's button
  Handle<Image> Cup;
  SpriteRef EmptyCup, FullCup;
  static RunStatic<Handle<Kitchen>> Instance;
  int _tempCarpetIndex = 0, _tempCarpetIndex2 = 0;
  int _tempFlowerIndex = 0, _tempFlowerIndex2 = 0;
  bool _Start = false, _Stop = false;
  float waterLayerColor = 0.0f;
  int _tempPicIndex = 0;
  std::vector<Handle<BoxCollider2D>> bxc;
  std::vector<Handle<Rigidbody2D>> rb;
  ObjectRef _tempBreadSlice;

  void start() override;
  void update() override;

  void DoorClicked(int door);
  void CarpetClicked(int carpet);
  void PlantClicked(int pot);
  void HorseClicked();
  void CarClicked();
  void CarStop();
  void ToyClicked();
  void SinkController(int state);
  void PicClicked();
  void FrigDoorClicked();
  void MilkMachineClicked();
  void MachineOn();
  void BreadClicked();
  Routine WaterFallStart();

  static constexpr float kTyreStep = -5.0f;   // degrees per frame
  static constexpr float kCarRun = 5.0f;      // seconds
  static constexpr float kMilkPour = 2.5f;    // seconds
  static constexpr float kWaterStep = 0.1f;   // alpha per step
  static constexpr float kWaterDelay = 0.1f;  // seconds per step

  static void describe(TypeBuilder<Kitchen>& t);

 private:
  // Shows the design at `index` on `image` and moves the index on; a list without that entry logs
  // an error naming the object and leaves everything as it is.
  void cycle(const std::vector<SpriteRef>& designs, const char* listName, int& index, Image& image,
             bool nativeSize);
  void applyWater();
  template <class F>
  void guardedTap(F&& f);
};

}  // namespace nook
