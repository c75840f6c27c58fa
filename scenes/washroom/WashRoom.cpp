/*
 * Runs the washroom's interactive things: a tap swaps images or switches objects, usually with a
 * sound, and a change that is temporary is undone later through invoke. Most tap handlers run
 * inside logFailure, which turns an exception into a log line. Running water is drawn by routines:
 * one alternates the tub's two water images, others move a basin's level towards full or empty,
 * steered by flags that the tap handlers set first. start() notes the towel's resting place, which
 * TowelClicked needs once TowelCollider has put the towel away.
 */
#include "scenes/washroom/WashRoom.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/Require.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/sound/SoundManager.h"

namespace nook {

RunStatic<Handle<WashRoom>> WashRoom::_instance;

namespace {

constexpr float kFrame = 0.2f;       // tub water frames and basin fade steps
// At 0.1 per 0.2 s, a single fade takes a basin from empty to full in about 2 s.
constexpr float kLevelStep = 0.1f;   // basin level per step
constexpr float kToyRest = 1.0f;     // a squeezed toy and the flush lever come back after this
constexpr float kVacuumRun = 2.0f;
constexpr int kMaxSheets = 5;

// The room's handlers keep what they did before a failing step and log the failure as one line,
// naming the room and the handler.
template <class F>
void logFailure(const Component& room, const char* handler, F&& f) {
  // f runs at once, while the caller is still active, so the handlers may capture by reference.
  // Only std::exception and its subclasses stop here; anything else passes on to the caller.
  try {
    f();
  } catch (const std::exception& e) {
    const SceneObject* o = room.gameObject();
    log::error("WashRoom on \"" + (o ? o->path() : std::string("?")) + "\", " + handler + ": " + e.what());
  }
}

SoundManager& sounds() {
  SoundManager* m = SoundManager::Instance().get();
  if (!m) throw std::runtime_error("no SoundManager in the scene");
  return *m;
}

void show(Handle<Image>& image, bool on) { image->setEnabled(on); }
bool shown(const Handle<Image>& image) { return image->enabled(); }

AudioSource& soundOf(Handle<Image>& image) { return require<AudioSource>(image->object(), "AudioSource"); }

void setLevel(Handle<Image>& water, float level) { water->color = Color{1.0f, 1.0f, 1.0f, level}; }

}  // namespace

void WashRoom::start() {
  // A room already registered is not replaced, so with two rooms TowelCollider goes on reaching
  // the first one through Instance().
  if (!_instance.get()) _instance = Handle<WashRoom>(this);
  if (SceneObject* towel = Towel.get()) {
    towelParent_ = ObjectRef(towel->parent());
    towelPosition_ = towel->localPosition();
    // TowelCollider sets the gravity to 0 when the towel hangs back on the rail, so the original
    // value has to be noted before that.
    if (auto* body = towel->getComponent<Rigidbody2D>()) towelGravity_ = body->gravityScale;
    towelPlaced_ = true;
  }
}

void WashRoom::MainDoorClicked() {
  logFailure(*this, "MainDoorClicked", [&] {
    sounds().PlayObjectsSounds(16);
    const bool open = openDoor->activeSelf();
    openDoor->setActive(!open);
    CloseDoor->setActive(open);
  });
}

// The button is switched off for the 2 s run, so that a second tap cannot start the vacuum again
// before VacuumBtnEnabled has ended the first run.
void WashRoom::VacuumClicked() {
  logFailure(*this, "VacuumClicked", [&] {
    SoundManager& manager = sounds();
    manager.PlayObjectsSounds(20);
    // Read straight after the play, while the last play is still the vacuum's; VacuumBtnEnabled
    // needs this number to know which play to stop.
    vacuumSound_ = manager.lastPlaySerial();
    Vacuum->play();
    Button* button = Vacuum->object().getComponentInChildren<Button>();
    if (!button) throw std::runtime_error("the vacuum \"" + Vacuum->object().name() + "\" has no button");
    button->setEnabled(false);
    vacuumButton_ = Handle<Button>(button);
    invoke(&WashRoom::VacuumBtnEnabled, kVacuumRun);
  });
}

void WashRoom::VacuumBtnEnabled() {
  // Only the vacuum's own hum stops: a sound asked for since then keeps playing.
  if (SoundManager* manager = SoundManager::Instance().get()) manager->StopSoundIfStill(vacuumSound_);
  vacuumSound_ = 0;
  if (Button* button = vacuumButton_.get()) button->setEnabled(true);
}

// A towel that is still loose stays where it is; only one that was put away returns to the parent,
// position and gravity noted in start().
void WashRoom::TowelClicked() {
  logFailure(*this, "TowelClicked", [&] {
    sounds().playClick();
    show(TowelStandEmpty, true);
    show(TowelStand, false);
    SceneObject& towel = *Towel;
    // A towel that went back to the rail was put away wherever it touched the rail: it comes off
    // where it first hung, or it would touch the rail again at once.
    if (!towel.activeSelf() && towelPlaced_) {
      if (SceneObject* parent = towelParent_.get()) towel.setParent(parent, false);
      towel.setLocalPosition(towelPosition_);
      if (auto* body = towel.getComponent<Rigidbody2D>()) {
        body->velocity = glm::vec2(0.0f);
        body->gravityScale = towelGravity_;
      }
    }
    towel.setActive(true);
  });
}

void WashRoom::LotionClicked() { sounds().PlayObjectsSounds(31); }

void WashRoom::TubTapClicked() {
  logFailure(*this, "TubTapClicked", [&] {
    if (WaterFlow) {
      WaterFlow = false;
      // The routine may be waiting between two frames; left running, it would show a water image
      // again before it next looked at WaterFlow.
      stopCoroutine(&WashRoom::WaterFlowAnimation);
      show(TapWater, false);
      show(TapWater2, false);
      Partical->setActive(false);
      soundOf(TapWater2).stop();
    } else {
      WaterFlow = true;
      startCoroutine(&WashRoom::WaterFlowAnimation);
      show(TapWater, true);
      show(TapWater2, true);
      Partical->setActive(true);
      soundOf(TapWater2).play();
    }
  });
}

Routine WashRoom::WaterFlowAnimation() {
  while (true) {
    if (!WaterFlow) {
      show(TapWater, false);
      show(TapWater2, false);
      co_return;
    }
    co_await WaitForSeconds{kFrame};
    show(TapWater, false);
    show(TapWater2, true);
    co_await WaitForSeconds{kFrame};
    show(TapWater, true);
    show(TapWater2, false);
  }
}

void WashRoom::CurtainClicked() {
  logFailure(*this, "CurtainClicked", [&] {
    sounds().PlayObjectsSounds(13);
    if (shown(CurtainOpen)) {
      show(CurtainOpen, false);
      show(CurtainClose, true);
      Partical->setActive(false);
    } else {
      show(CurtainOpen, true);
      show(CurtainClose, false);
      Partical->setActive(WaterFlow);
    }
  });
}

void WashRoom::BasinTapClicked(int tap) {
  logFailure(*this, "BasinTapClicked", [&] {
    // toggleBasin takes any number other than 1 for the second basin, so a wrong number has to be
    // stopped here.
    if (tap != 1 && tap != 2)
      throw std::runtime_error("there is no basin tap " + std::to_string(tap));
    toggleBasin(tap);
  });
}

// The tap image is the switch: showing means running. The two flags are set as opposites before
// the routine starts, because basinFade reads them to choose its direction. By default both are
// false until the first tap.
void WashRoom::toggleBasin(int basin) {
  Handle<Image>& tapWater = basin == 1 ? BasinTapWater : BasinTapWater2;
  bool& filling = basin == 1 ? waterOn : water2_On;
  bool& draining = basin == 1 ? waterOff : water2_Off;
  if (shown(tapWater)) {
    show(tapWater, false);
    soundOf(tapWater).stop();
    filling = false;
    draining = true;
  } else {
    show(tapWater, true);
    soundOf(tapWater).play();
    filling = true;
    draining = false;
  }
  // Earlier fades keep running beside the new one: quick taps move the level faster for a while.
  if (basin == 1)
    startCoroutine(&WashRoom::BasinWaterFlowAnim);
  else
    startCoroutine(&WashRoom::BasinWater2FlowAnim);
}

Routine WashRoom::BasinWaterFlowAnim() { return basinFade(1); }
Routine WashRoom::BasinWater2FlowAnim() { return basinFade(2); }

// The flags and the level are references to the room's members, so each check after a wait sees
// what later taps and other fades did. Turning the water off during a fill ends the first loop,
// and the same routine goes on into the draining one. Turning it on during a drain ends the
// routine, and the fade started by that tap does the filling.
Routine WashRoom::basinFade(int basin) {
  const bool& filling = basin == 1 ? waterOn : water2_On;
  const bool& draining = basin == 1 ? waterOff : water2_Off;
  float& level = basin == 1 ? _waterColor : _waterColor2;
  Handle<Image>& water = basin == 1 ? BasinWater : BasinWater2;
  // The level stays within 0..1, however many fades run at once.
  while (filling && level < 1.0f) {
    // The level moves before the wait and is drawn after it, so the picture lags behind, and it
    // shows whatever the shared level is by then. Two fills running at 0.5 raise it to 0.7 within
    // one step time.
    level = std::min(1.0f, level + kLevelStep);
    co_await WaitForSeconds{kFrame};
    setLevel(water, level);
  }
  while (draining && level > 0.0f) {
    level = std::max(0.0f, level - kLevelStep);
    co_await WaitForSeconds{kFrame};
    setLevel(water, level);
  }
}

// Shows the toy's squeezed image in place of the resting one until a timer swaps them back 1 s
// later. A number outside 1 to 3 changes nothing and is logged.
void WashRoom::ToysClicked(int toy) {
  logFailure(*this, "ToysClicked", [&] {
    switch (toy) {
      case 3:
        sounds().PlayObjectsSounds(29);
        show(Osworld, false);
        show(Osworld1, true);
        invoke(&WashRoom::OsworldEnabled, kToyRest);
        break;
      case 2:
        sounds().PlayObjectsSounds(29);
        show(Duck, false);
        show(Duck1, true);
        invoke(&WashRoom::DuckEnabled, kToyRest);
        break;
      case 1:
        sounds().PlayObjectsSounds(30);
        show(Frog, false);
        show(Frog1, true);
        invoke(&WashRoom::FrogEnabled, kToyRest);
        break;
      default:
        throw std::runtime_error("there is no bath toy " + std::to_string(toy));
    }
  });
}

// Each toy has its own method because invoke is given no toy number; a frog and a duck squeezed
// half a second apart also come back half a second apart.
void WashRoom::FrogEnabled() {
  show(Frog, true);
  show(Frog1, false);
}
void WashRoom::DuckEnabled() {
  show(Duck, true);
  show(Duck1, false);
}
void WashRoom::OsworldEnabled() {
  show(Osworld, true);
  show(Osworld1, false);
}

void WashRoom::ToiletDoorClicked() {
  logFailure(*this, "ToiletDoorClicked", [&] {
    sounds().PlayObjectsSounds(16);
    const bool open = shown(DoorL);  // closed doors showing: they open
    // The four images and the seat follow the one value read from DoorL, so they agree after a tap
    // whatever they showed before. The seat's object is active only when the tap opened the doors.
    show(DoorL, !open);
    show(DoorR, !open);
    show(OpenDoorL, open);
    show(OpenDoorR, open);
    ToiletSeatCollider->object().setActive(open);
  });
}

void WashRoom::Flush() {
  logFailure(*this, "Flush", [&] {
    show(FlushLeverOff, false);
    show(FlushLeverOn, true);
    show(ToiletWater, true);
    sounds().PlayObjectsSounds(9);
    invoke(&WashRoom::FlushEnbaled, kToyRest);
  });
}

void WashRoom::FlushEnbaled() {
  show(FlushLeverOff, true);
  show(FlushLeverOn, false);
  show(ToiletWater, false);
}

void WashRoom::ToiletRollerClicked() {
  logFailure(*this, "ToiletRollerClicked", [&] {
    sounds().PlayObjectsSounds(24);  // the roll sounds even when it is used up
    if (Count >= kMaxSheets) return;
    SceneObject* sheet = Engine::current().instantiate(*ToiletPaperPrefabs, &*ToiletPaperPosition, false);
    sheet->setLocalPosition(glm::vec3(0.0f));
    _tempPaper = ObjectRef(sheet);
    ++Count;
  });
}

// The private fields are not listed: start() and VacuumClicked fill them while the room runs.
void WashRoom::describe(TypeBuilder<WashRoom>& t) {
  using W = WashRoom;
  t.field("Partical", &W::Partical)
      .field("TapWater", &W::TapWater)
      .field("TapWater2", &W::TapWater2)
      .field("WaterFlow", &W::WaterFlow)
      .field("CurtainOpen", &W::CurtainOpen)
      .field("CurtainClose", &W::CurtainClose)
      .field("BasinTapWater", &W::BasinTapWater)
      .field("BasinTapWater2", &W::BasinTapWater2)
      .field("BasinWater", &W::BasinWater)
      .field("BasinWater2", &W::BasinWater2)
      .field("TowelStand", &W::TowelStand)
      .field("TowelStandEmpty", &W::TowelStandEmpty)
      .field("Towel", &W::Towel)
      .field("ToiletWater", &W::ToiletWater)
      .field("FlushLeverOn", &W::FlushLeverOn)
      .field("FlushLeverOff", &W::FlushLeverOff)
      .field("DoorL", &W::DoorL)
      .field("DoorR", &W::DoorR)
      .field("OpenDoorL", &W::OpenDoorL)
      .field("OpenDoorR", &W::OpenDoorR)
      .field("ToiletPaperPrefabs", &W::ToiletPaperPrefabs)
      .field("ToiletPaperPosition", &W::ToiletPaperPosition)
      .field("ToiletSeatCollider", &W::ToiletSeatCollider)
      .field("Vacuum", &W::Vacuum)
      .field("Frog", &W::Frog)
      .field("Frog1", &W::Frog1)
      .field("Duck", &W::Duck)
      .field("Duck1", &W::Duck1)
      .field("Osworld", &W::Osworld)
      .field("Osworld1", &W::Osworld1)
      .field("openDoor", &W::openDoor)
      .field("CloseDoor", &W::CloseDoor)
      .field("waterOn", &W::waterOn)
      .field("waterOff", &W::waterOff)
      .field("water2_On", &W::water2_On)
      .field("water2_Off", &W::water2_Off)
      .field("_waterColor", &W::_waterColor)
      .field("_waterColor2", &W::_waterColor2)
      .field("_tempPaper", &W::_tempPaper)
      .field("Count", &W::Count)
      .op("MainDoorClicked", &W::MainDoorClicked)
      .op("VacuumClicked", &W::VacuumClicked)
      .op("VacuumBtnEnabled", &W::VacuumBtnEnabled)
      .op("TowelClicked", &W::TowelClicked)
      .op("LotionClicked", &W::LotionClicked)
      .op("TubTapClicked", &W::TubTapClicked)
      .op("CurtainClicked", &W::CurtainClicked)
      .op("BasinTapClicked", &W::BasinTapClicked)
      .op("ToysClicked", &W::ToysClicked)
      .op("FrogEnabled", &W::FrogEnabled)
      .op("DuckEnabled", &W::DuckEnabled)
      .op("OsworldEnabled", &W::OsworldEnabled)
      .op("ToiletDoorClicked", &W::ToiletDoorClicked)
      .op("Flush", &W::Flush)
      .op("FlushEnbaled", &W::FlushEnbaled)
      .op("ToiletRollerClicked", &W::ToiletRollerClicked)
      .routine("WaterFlowAnimation", &W::WaterFlowAnimation)
      .routine("BasinWaterFlowAnim", &W::BasinWaterFlowAnim)
      .routine("BasinWater2FlowAnim", &W::BasinWater2FlowAnim);
}

}  // namespace nook
