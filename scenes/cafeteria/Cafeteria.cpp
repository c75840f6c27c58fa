/*
 * Answers the taps on the room's devices, with failures caught and logged by guardedTap. The door
 * and the coffee machine lock their button and free it by a delayed call, the oven door is a
 * toggle that the oven's own component uses too, and the juicer is a flag watched by the
 * JuiceRotate coroutine. start publishes the room in _instance, through which the oven's component
 * finds it.
 */
#include "scenes/cafeteria/Cafeteria.h"

#include <exception>
#include <stdexcept>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace nook {

RunStatic<Handle<Cafeteria>> Cafeteria::_instance{};

namespace {

Button& firstButtonIn(SceneObject& o) {
  if (Button* b = o.getComponentInChildren<Button>(true)) return *b;
  throw std::runtime_error("\"" + o.name() + "\" has no Button in it or its children");
}

// The coffee machine's button sits two levels above its stream.
SceneObject& coffeeMachineOf(Image& stream) {
  SceneObject* spout = stream.object().parent();
  SceneObject* machine = spout ? spout->parent() : nullptr;
  if (!machine) throw std::runtime_error("the coffee stream \"" + stream.object().name() + "\" is not two levels below a machine");
  return *machine;
}

Button& buttonOn(SceneObject& o) {
  if (Button* b = o.getComponent<Button>()) return *b;
  throw std::runtime_error("\"" + o.name() + "\" has no Button");
}

}  // namespace

template <class F>
void Cafeteria::guardedTap(F&& f) {
  // A tap never breaks the room: what was done before the failing step stays.
  try {
    f();
  } catch (const std::exception& e) {
    log::error(e.what());
  }
}

void Cafeteria::start() {
  KeyValueStore& store = Device::current().store();
  // Written only when absent, so an oven opening remembered from an earlier visit is kept.
  if (!store.hasKey(kFirstTimeKey)) store.setInt(kFirstTimeKey, 0);
  // Only an empty handle is filled: a second room does not replace the one already there.
  if (!_instance.get()) _instance = Handle<Cafeteria>(this);
}

bool Cafeteria::ovenOpen() const {
  // A missing image counts as closed, so the oven then takes no items.
  const Image* open = OvenDooropen.get();
  return open && open->enabled();
}

void Cafeteria::MainDoorClicked() {
  guardedTap([&] {
    MainDoor->play();
    // Locked so that taps cannot start the door again while it moves; DoorBtnEnabled frees it
    // after 2 s.
    firstButtonIn(MainDoor->object()).setEnabled(false);
    invoke(&Cafeteria::DoorBtnEnabled, kDoorBusy);
  });
}

void Cafeteria::DoorBtnEnabled() { firstButtonIn(MainDoor->object()).setEnabled(true); }

// Flips the door according to OvenDoorClose, while ovenOpen looks at OvenDooropen. The two agree
// only as long as exactly one of the images is enabled, so they must be switched together.
void Cafeteria::OvenBtnController() {
  guardedTap([&] {
    if (OvenDoorClose->enabled()) {
      OvenDoorClose->setEnabled(false);
      OvenDooropen->setEnabled(true);
      // Opening puts the light out; closing leaves it alone, so a light lit for baking stays on
      // when the door shuts.
      OvenLight->setEnabled(false);
      KeyValueStore& store = Device::current().store();
      // The first opening reads 0, stores 1 and shows the hint; later ones read 1 and keep it
      // hidden.
      const int opened = store.getInt(kFirstTimeKey, 0);
      if (opened != 0) {
        OvenitemIndicator->object().setActive(false);
      } else {
        store.setInt(kFirstTimeKey, opened + 1);
        OvenitemIndicator->object().setActive(true);
      }
    } else {
      OvenDoorClose->setEnabled(true);
      OvenDooropen->setEnabled(false);
      OvenitemIndicator->object().setActive(false);
    }
  });
}

void Cafeteria::CoffeeMachineClicked() {
  guardedTap([&] {
    // Done first: if the machine or its button is not found, the exception ends the tap before any
    // coffee is shown.
    buttonOn(coffeeMachineOf(*CoffeeLayer)).setEnabled(false);
    CoffeeLayer->setEnabled(true);
    invoke(&Cafeteria::CoffeeMachineBtnEnabled, kCoffeePour);
  });
}

void Cafeteria::CoffeeMachineBtnEnabled() {
  guardedTap([&] {
    buttonOn(coffeeMachineOf(*CoffeeLayer)).setEnabled(true);
    CoffeeLayer->setEnabled(false);
  });
}

void Cafeteria::JuicerBtnCliked() {
  guardedTap([&] {
    const bool wasRunning = juicerPlay;
    juicerPlay = !juicerPlay;
    // A stop only clears the flag here. The coroutine notices at its next check, up to 0.2 s
    // later, and makes the juice then.
    if (wasRunning) {
      JuicerBtn->setInteger("Click", 2);
      JuicerSound->stop();
      return;
    }
    // A run stopped a moment ago may still be in its shake: it ends here, with its juice, so that
    // only one run shakes and every stop gives the next kind.
    if (juicing_) {
      stopCoroutine(&Cafeteria::JuiceRotate);
      finishJuice();
    }
    JuicerSound->play();
    JuicerBtn->setInteger("Click", 1);
    juicing_ = true;
    startCoroutine(&Cafeteria::JuiceRotate);
  });
}

// One shake mirrors the picture with x scale -1 for 0.1 s and turns it back for another 0.1 s. The
// flag is tested only between whole shakes.
Routine Cafeteria::JuiceRotate() {
  while (juicerPlay) {
    Juice->object().setLocalScale({-1.0f, 1.0f, 1.0f});
    co_await WaitForSeconds{kShake};
    Juice->object().setLocalScale({1.0f, 1.0f, 1.0f});
    co_await WaitForSeconds{kShake};
  }
  finishJuice();
}

void Cafeteria::finishJuice() {
  juicing_ = false;
  Image& juice = *Juice;
  // A run cut short by a quick restart can leave the picture mirrored.
  juice.object().setLocalScale({1.0f, 1.0f, 1.0f});
  // The index is a registered field, so it is checked against the list. When it does not fit, the
  // picture stays as it is but the fruit is still used up.
  if (_tempjuice >= 0 && _tempjuice < static_cast<int>(DiffertJuice.size()))
    juice.sprite = DiffertJuice[static_cast<size_t>(_tempjuice)];
  else
    log::error("Cafeteria on \"" + object().path() + "\": DiffertJuice has no entry " + std::to_string(_tempjuice));
  SceneObject* jug = juice.object().parent();
  _Jug = ObjectRef(jug);
  _fruit.clear();
  if (jug) {
    log::info(jug->name());
    // Only what lies in the jug is used up: the jug and the juice stay, whatever bodies they carry.
    for (Rigidbody2D* body : jug->getComponentsInChildren<Rigidbody2D>()) {
      SceneObject& o = body->object();
      if (&o == jug || o.isChildOf(&juice.object())) continue;
      _fruit.emplace_back(body);
    }
    // A pass of its own, so that no object is switched off while the jug's bodies are still being
    // gathered.
    for (auto& body : _fruit)
      if (body) body->object().setActive(false);
  }
  const int kinds = static_cast<int>(DiffertJuice.size());
  // Advances only after the sprite was taken. With 3 kinds the index runs 0, 1, 2, 0; an empty
  // list or an index past the end gives 0.
  _tempjuice = kinds > 0 && _tempjuice + 1 < kinds ? _tempjuice + 1 : 0;
}

void Cafeteria::describe(TypeBuilder<Cafeteria>& t) {
  using C = Cafeteria;
  t.field("MainDoor", &C::MainDoor)
      .field("OvenLight", &C::OvenLight)
      .field("OvenDooropen", &C::OvenDooropen)
      .field("OvenDoorClose", &C::OvenDoorClose)
      .field("OvenIndicator", &C::OvenIndicator)
      .field("OvenitemIndicator", &C::OvenitemIndicator)
      .field("CoffeeLayer", &C::CoffeeLayer)
      .field("JuicerBtn", &C::JuicerBtn)
      .field("Juice", &C::Juice)
      .field("juicerPlay", &C::juicerPlay)
      .field("DiffertJuice", &C::DiffertJuice)
      .field("JuicerSound", &C::JuicerSound)
      .field("_tempjuice", &C::_tempjuice)
      .field("_Jug", &C::_Jug)
      .field("_fruit", &C::_fruit)
      .op("MainDoorClicked", &C::MainDoorClicked)
      .op("DoorBtnEnabled", &C::DoorBtnEnabled)
      .op("OvenBtnController", &C::OvenBtnController)
      .op("CoffeeMachineClicked", &C::CoffeeMachineClicked)
      .op("CoffeeMachineBtnEnabled", &C::CoffeeMachineBtnEnabled)
      .op("JuicerBtnCliked", &C::JuicerBtnCliked)
      .routine("JuiceRotate", &C::JuiceRotate);
}

}  // namespace nook
