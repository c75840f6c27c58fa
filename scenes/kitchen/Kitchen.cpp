/*
 * Handles the taps of a room, most of them inside guardedTap, which logs an exception instead of
 * letting it out. The car and the milk machine switch their button off and book a method that
 * switches it back on. The sink instead starts a coroutine per valid tap, all of them sharing
 * waterLayerColor and the _Start and _Stop flags. Carpets, plants and pictures go round their
 * lists through cycle, with an index per image that names the next design, not the one on show.
 */
#include "scenes/kitchen/Kitchen.h"

#include <algorithm>
#include <exception>

#include "core/Require.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Routine.h"
#include "platform/assets/Assets.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/sound/SoundManager.h"

namespace nook {

RunStatic<Handle<Kitchen>> Kitchen::Instance{};

namespace {

constexpr int kDoorSound = 16;
constexpr int kMilkSound = 5;
constexpr int kBreadSound = 24;
constexpr int kHorseSound = 26;

// A room without its sound manager stays playable, only silent.
SoundManager* sounds() {
  SoundManager* s = SoundManager::Instance().get();
  if (!s) log::error("Kitchen: no SoundManager in the scene");
  return s;
}
void playObjectSound(int index) {
  if (SoundManager* s = sounds()) s->PlayObjectsSounds(index);
}
void playClick() {
  if (SoundManager* s = sounds()) s->playClick();
}

// The open half decides and the closed half gets the opposite state, so exactly one is active
// afterwards even if both were before.
void toggle(SceneObject& open, SceneObject& closed) {
  const bool wasOpen = open.activeSelf();
  open.setActive(!wasOpen);
  closed.setActive(wasOpen);
}

Button& buttonOf(SceneObject& o) { return require<Button>(o, "Button"); }

}  // namespace

// Runs the callable at once, so handlers can capture by reference. It covers only what happens
// inside that call: a method booked with invoke runs later, outside this try.
template <class F>
void Kitchen::guardedTap(F&& f) {
  // A tap never breaks the room: what was done before the failing step stays.
  try {
    f();
  } catch (const std::exception& e) {
    log::error(e.what());
  }
}

void Kitchen::start() {
  // A kitchen that starts later does not replace the first while that one's handle still resolves.
  if (!Instance.get()) Instance = Handle<Kitchen>(this);
}

void Kitchen::update() {
  if (!CarMoveTyre) return;
  for (ObjectRef* tyre : {&Tyre1, &Tyre2}) {
    if (SceneObject* t = tyre->get()) {
      glm::vec3 e = t->localEulerAngles();
      // The step is per frame, not per second: at 60 frames a second, -5 degrees makes 300 degrees
      // a second.
      e.z += kTyreStep;
      t->setLocalEulerAngles(e);
    }
  }
}

void Kitchen::cycle(const std::vector<SpriteRef>& designs, const char* listName, int& index, Image& image,
                    bool nativeSize) {
  // This also catches an empty list, where index 0 is already past the end.
  if (index < 0 || index >= static_cast<int>(designs.size())) {
    log::error("Kitchen on \"" + object().path() + "\": " + listName + " has no entry " + std::to_string(index));
    return;
  }
  image.sprite = designs[static_cast<size_t>(index)];
  if (nativeSize) image.setNativeSize();
  // With three designs the index goes 0, 1, 2, 0; with one it stays at 0.
  index = index + 1 >= static_cast<int>(designs.size()) ? 0 : index + 1;
}

void Kitchen::DoorClicked(int door) {
  guardedTap([&] {
    playObjectSound(kDoorSound);
    // A number other than 1 or 2 only makes the sound.
    if (door == 1) toggle(*leftOpen, *leftClose);
    if (door == 2) toggle(*RightOpen, *RightClose);
  });
}

void Kitchen::CarpetClicked(int carpet) {
  guardedTap([&] {
    playClick();
    // The carpets share the list but not the index, so each goes round at its own pace.
    if (carpet == 1) cycle(Carpets, "Carpets", _tempCarpetIndex, *Carpet, true);
    if (carpet == 2) cycle(Carpets, "Carpets", _tempCarpetIndex2, *Carpet2, true);
  });
}

void Kitchen::PlantClicked(int pot) {
  guardedTap([&] {
    playClick();
    if (pot == 1) cycle(Plants, "Plants", _tempFlowerIndex, *Flower, false);
    if (pot == 2) cycle(Plants, "Plants", _tempFlowerIndex2, *Flower2, false);
  });
}

void Kitchen::HorseClicked() {
  guardedTap([&] {
    // The animation itself is asked, with no flag kept beside it, so a horse that has come to rest
    // by itself starts again on the next tap.
    if (Horse->isPlaying()) {
      Horse->stop();
      playClick();
    } else {
      Horse->play();
      playObjectSound(kHorseSound);
    }
  });
}

// The car runs for a while and cannot be restarted meanwhile: its button is off until CarStop.
void Kitchen::CarClicked() {
  Car->play();
  CarMoveTyre = true;
  buttonOf(Car->object()).setEnabled(false);
  invoke(&Kitchen::CarStop, kCarRun);
}

void Kitchen::CarStop() {
  // Stops the turning in update; the tyres keep the angle they have reached.
  CarMoveTyre = false;
  buttonOf(Car->object()).setEnabled(true);
  Car->stop();
}

void Kitchen::ToyClicked() {
  guardedTap([&] {
    playClick();
    if (Toy->isPlaying())
      Toy->stop();
    else
      Toy->play();
  });
}

void Kitchen::SinkController(int state) {
  guardedTap([&] {
    // Any other state returns before something changes, so running water keeps running.
    if (state != 1 && state != 2) return;
    const bool filling = state == 1;
    // The flags are set as opposites. A coroutine still filling when the tap is closed finds
    // _Start false at its next test, leaves its first loop and goes on into the second to drain.
    _Start = filling;
    _Stop = !filling;
    WaterFromTap->setEnabled(filling);
    AudioSource& water = require<AudioSource>(WaterFromTap->object(), "AudioSource");
    if (filling)
      water.play();
    else
      water.stop();
    startCoroutine(&Kitchen::WaterFallStart);
  });
}

// Each tap starts one of these; earlier ones keep stepping. The level stays within 0..1 however
// many of them overlap.
Routine Kitchen::WaterFallStart() {
  // The test reads the alpha on the image, while the step changes waterLayerColor; applyWater
  // copies one to the other after the wait. From empty, one coroutine needs ten steps of 0.1,
  // about a second, and two running together step twice as often.
  while (_Start && SinkWater->alpha() < 1.0f) {
    waterLayerColor = std::clamp(waterLayerColor + kWaterStep, 0.0f, 1.0f);
    co_await WaitForSeconds{kWaterDelay};
    applyWater();
  }
  // A closing tap comes straight here. A finished fill ends here, since _Stop is false by then,
  // and so does a drain cut short by a new fill, whose own coroutine raises the level again.
  while (_Stop && SinkWater->alpha() > 0.0f) {
    waterLayerColor = std::clamp(waterLayerColor - kWaterStep, 0.0f, 1.0f);
    co_await WaitForSeconds{kWaterDelay};
    applyWater();
  }
}

void Kitchen::applyWater() {
  // Sums of tenths miss 1 and 0 by a hair: snap to the ends so filling and draining finish.
  float level = std::clamp(waterLayerColor, 0.0f, 1.0f);
  if (level > 0.999f) level = 1.0f;
  if (level < 0.001f) level = 0.0f;
  // Stored back, so the next step of whichever coroutine counts from the snapped level.
  waterLayerColor = level;
  const Color c{1.0f, 1.0f, 1.0f, level};
  // White with only the alpha changing leaves the sprites' own colours as they are, and the
  // bubbles fade together with the water.
  SinkWater->color = c;
  Bubbles->color = c;
}

void Kitchen::PicClicked() {
  guardedTap([&] {
    playClick();
    // Unlike the carpets, the picture keeps its size whatever design it shows.
    cycle(_pics, "_pics", _tempPicIndex, *Pic, false);
  });
}

// Food behind a closed door can neither be picked up nor fall; opening makes it touchable again
// but leaves it floating where it was.
void Kitchen::FrigDoorClicked() {
  guardedTap([&] {
    SceneObject& inside = *frigItemsContainer;
    // Gathered afresh on each tap, because food may have been put in or taken out since the last
    // one.
    bxc.clear();
    rb.clear();
    for (auto* c : inside.getComponentsInChildren<BoxCollider2D>()) bxc.emplace_back(c);
    for (auto* b : inside.getComponentsInChildren<Rigidbody2D>()) rb.emplace_back(b);
    playObjectSound(kDoorSound);
    if (DoorOpen->activeSelf()) {
      DoorOpen->setActive(false);
      DoorClose->setActive(true);
      for (auto& c : bxc)
        if (c) c->setEnabled(false);
      for (auto& b : rb) {
        if (!b) continue;
        // Without gravity an item already falling would still drift on, so its velocity is cleared
        // as well.
        b->gravityScale = 0.0f;
        b->velocity = glm::vec2(0.0f);
      }
    } else {
      DoorOpen->setActive(true);
      DoorClose->setActive(false);
      for (auto& c : bxc)
        if (c) c->setEnabled(true);
    }
  });
}

void Kitchen::MilkMachineClicked() {
  guardedTap([&] {
    playObjectSound(kMilkSound);
    Falling->setEnabled(true);
    Falling_Colliding->setEnabled(true);
    SceneObject* machine = Falling->object().parent();
    if (!machine) throw std::runtime_error("the milk stream \"" + Falling->object().name() + "\" has no parent");
    // Off until MachineOn, so taps during the pour can't book a second end to it.
    buttonOf(*machine).setEnabled(false);
    // The cup looks full as soon as the pour begins, not when it ends.
    Cup->sprite = FullCup;
    invoke(&Kitchen::MachineOn, kMilkPour);
  });
}

// Ends the pour begun by MilkMachineClicked: both stream images go off, then the button, found
// again through the stream's parent, comes back on. The cup's sprite is left full.
void Kitchen::MachineOn() {
  Falling->setEnabled(false);
  Falling_Colliding->setEnabled(false);
  SceneObject* machine = Falling->object().parent();
  if (!machine) throw std::runtime_error("the milk stream \"" + Falling->object().name() + "\" has no parent");
  buttonOf(*machine).setEnabled(true);
}

// One slice at a time: the next is cut once the last has left the board.
void Kitchen::BreadClicked() {
  guardedTap([&] {
    SceneObject& board = *BreadPosition;
    // Any child of the board counts, not just a slice, so whatever lies there holds up the next
    // cut.
    if (board.childCount() > 0) {
      log::info("Finish First Slice Than Make Other ");
      return;
    }
    SceneObject* slice = Engine::current().instantiate(*BreadSlicePrefabs, &board, false);
    slice->setLocalPosition(glm::vec3(0.0f));
    // Shows the copy even when the template itself is kept inactive.
    slice->setActive(true);
    _tempBreadSlice = ObjectRef(slice);
    playObjectSound(kBreadSound);
  });
}

// The names are plain strings, separate from the members they stand for: renaming a member in the
// code does not change the name it is registered under.
void Kitchen::describe(TypeBuilder<Kitchen>& t) {
  using K = Kitchen;
  t.field("leftOpen", &K::leftOpen)
      .field("leftClose", &K::leftClose)
      .field("RightClose", &K::RightClose)
      .field("RightOpen", &K::RightOpen)
      .field("Carpets", &K::Carpets)
      .field("Carpet", &K::Carpet)
      .field("Carpet2", &K::Carpet2)
      .field("Plants", &K::Plants)
      .field("Flower", &K::Flower)
      .field("Flower2", &K::Flower2)
      .field("Horse", &K::Horse)
      .field("Toy", &K::Toy)
      .field("BreadSlicePrefabs", &K::BreadSlicePrefabs)
      .field("BreadPosition", &K::BreadPosition)
      .field("Car", &K::Car)
      .field("Tyre1", &K::Tyre1)
      .field("Tyre2", &K::Tyre2)
      .field("CarMoveTyre", &K::CarMoveTyre)
      .field("WaterFromTap", &K::WaterFromTap)
      .field("SinkWater", &K::SinkWater)
      .field("Bubbles", &K::Bubbles)
      .field("Pic", &K::Pic)
      .field("_pics", &K::_pics)
      .field("frigItemsContainer", &K::frigItemsContainer)
      .field("DoorOpen", &K::DoorOpen)
      .field("DoorClose", &K::DoorClose)
      .field("Falling", &K::Falling)
      .field("Falling_Colliding", &K::Falling_Colliding)
      .field("Cup", &K::Cup)
      .field("EmptyCup", &K::EmptyCup)
      .field("FullCup", &K::FullCup)
      .field("_tempCarpetIndex", &K::_tempCarpetIndex)
      .field("_tempCarpetIndex2", &K::_tempCarpetIndex2)
      .field("_tempFlowerIndex", &K::_tempFlowerIndex)
      .field("_tempFlowerIndex2", &K::_tempFlowerIndex2)
      .field("_Start", &K::_Start)
      .field("_Stop", &K::_Stop)
      .field("waterLayerColor", &K::waterLayerColor)
      .field("_tempPicIndex", &K::_tempPicIndex)
      .field("bxc", &K::bxc)
      .field("rb", &K::rb)
      .field("_tempBreadSlice", &K::_tempBreadSlice)
      .op("DoorClicked", &K::DoorClicked)
      .op("CarpetClicked", &K::CarpetClicked)
      .op("PlantClicked", &K::PlantClicked)
      .op("HorseClicked", &K::HorseClicked)
      .op("CarClicked", &K::CarClicked)
      .op("CarStop", &K::CarStop)
      .op("ToyClicked", &K::ToyClicked)
      .op("SinkController", &K::SinkController)
      .op("PicClicked", &K::PicClicked)
      .op("FrigDoorClicked", &K::FrigDoorClicked)
      .op("MilkMachineClicked", &K::MilkMachineClicked)
      .op("MachineOn", &K::MachineOn)
      .op("BreadClicked", &K::BreadClicked)
      .routine("WaterFallStart", &K::WaterFallStart);
}

}  // namespace nook
