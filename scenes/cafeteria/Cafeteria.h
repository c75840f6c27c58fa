#pragma once
// The cafeteria room: the main door, the oven door with its first-time hint, the coffee machine and
// the juicer that turns the fruit in its jug into juice, driven by the room's buttons.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace nook {

template <class T>
class TypeBuilder;
class Animation;
class Animator;
class AudioSource;
class Image;
class Rigidbody2D;
class Routine;
struct SpriteAsset;
using SpriteRef = std::shared_ptr<const SpriteAsset>;

class Cafeteria : public Component {
 public:
  Handle<Animation> MainDoor;  // the door button is on its object or a child
  Handle<Image> OvenLight;
  Handle<Image> OvenDooropen, OvenDoorClose;  // the door is open while OvenDooropen is shown
  Handle<Image> OvenIndicator;                // goes once an item is in the oven
  Handle<Image> OvenitemIndicator;            // shown on the device's first oven opening
  Handle<Image> CoffeeLayer;                  // two levels below the coffee machine's button
  Handle<Animator> JuicerBtn;                 // integer "Click": 1 running, 2 stopped
  Handle<Image> Juice;                        // its parent is the jug
  bool juicerPlay = false;
  std::vector<SpriteRef> DiffertJuice;  // juice kinds, used in turn
  Handle<AudioSource> JuicerSound;
  static RunStatic<Handle<Cafeteria>> _instance;
  int _tempjuice = 0;
  ObjectRef _Jug;
  std::vector<Handle<Rigidbody2D>> _fruit;

  static constexpr const char* kFirstTimeKey = "IsFirstTimeClicked";
  static constexpr float kDoorBusy = 2.0f;    // seconds
  static constexpr float kCoffeePour = 1.0f;  // seconds
  static constexpr float kShake = 0.1f;       // seconds per side

  void start() override;

  void MainDoorClicked();
  void DoorBtnEnabled();
  void OvenBtnController();
  void CoffeeMachineClicked();
  void CoffeeMachineBtnEnabled();
  void JuicerBtnCliked();
  Routine JuiceRotate();

  bool ovenOpen() const;

  static void describe(TypeBuilder<Cafeteria>& t);

 private:
  // Turns what the jug holds into the next juice kind: the end of a juicer run.
  void finishJuice();
  template <class F>
  void guardedTap(F&& f);

  bool juicing_ = false;  // a run has started whose end has not been juiced yet
};

}  // namespace nook
