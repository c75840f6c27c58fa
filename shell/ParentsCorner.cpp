/*
 * Runs a settings panel that appears once the parental gate has called back. The volume and toggle
 * buttons change one value in the engine's settings and then go through keep(), which saves the
 * settings and rewrites the labels from them, so a label holds no state of its own. The reset
 * needs two presses, tracked by resetAsked_; showing and closing the panel both clear it, so a
 * half-made request does not carry over to the next visit.
 */
#include "shell/ParentsCorner.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/FamilySettings.h"
#include "platform/services/ParentalGate.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/RoomSaves.h"
#include "platform/ui/Text.h"
#include "shell/MainMenuButtons_KQ.h"

namespace nook {

namespace {
void say(const Handle<Text>& t, const std::string& text) {
  if (Text* x = t.get()) x->text = text;
}
std::string onOff(bool on) { return on ? "On" : "Off"; }
// Rounds instead of truncating: 0.29 * 100 comes out just below 29 in doubles and still reads 29%.
std::string percent(double v) { return std::to_string(static_cast<int>(std::lround(v * 100.0))) + "%"; }
}  // namespace

bool ParentsCorner::isOpen() const {
  SceneObject* p = panel.get();
  return p && p->activeSelf();
}

void ParentsCorner::update() {
  if (isOpen() && Input::backReleased()) Close();
}

void ParentsCorner::Open() {
  if (isOpen() || !panel) return;
  // The callback holds a handle rather than a bare this and resolves it when the gate answers, so
  // a component destroyed in the meantime is skipped.
  Handle<ParentsCorner> self(this);
  ParentalGate::current().ask("the parents' corner", [self] {
    if (ParentsCorner* c = self.get()) c->show();
  });
}

// The panel is looked up again because it may have gone since Open() checked it. keep() comes last
// to fill the labels, which also saves the settings although none has changed.
void ParentsCorner::show() {
  SceneObject* p = panel.get();
  if (!p) return;
  resetAsked_ = false;
  p->setActive(true);
  if (MainMenuButtons_KQ* m = menu.get()) m->ispanel = true;
  keep();
}

void ParentsCorner::Close() {
  if (SceneObject* p = panel.get()) p->setActive(false);
  resetAsked_ = false;
}

// An unset key counts as full volume. One step down from 1.0 gives about 0.8999999985, because
// 0.1f widens to slightly more than 0.1, and rounding to tenths stores 0.9. The clamp holds the
// ends, so a press at 0 or 1 stores the same value again.
void ParentsCorner::stepVolume(const char* key, float by) {
  Settings& s = Engine::current().settings();
  double v = std::clamp(s.getDouble(key, 1.0) + by, 0.0, 1.0);
  s.set(key, std::round(v * 10.0) / 10.0);  // whole steps, no drift
  keep();
}

// An unset key counts as off, so its first toggle turns it on; keep() reads these keys with the
// same default.
void ParentsCorner::toggle(const char* key) {
  Settings& s = Engine::current().settings();
  s.set(key, !s.getBool(key, false));
  keep();
}

// Writes the choices to the config folder and shows them.
void ParentsCorner::keep() {
  Engine& e = Engine::current();
  const Settings& s = e.settings();
  std::string error;
  // A failed save is only logged: the change stays in the settings for this run, and the labels
  // below show it.
  if (!family::save(s, e.configDir(), error)) log::warn("parents' corner: " + error);
  say(musicValue, percent(s.getDouble(family::kMusicVolume, 1.0)));
  say(effectsValue, percent(s.getDouble(family::kEffectsVolume, 1.0)));
  say(muteValue, onOff(s.getBool(family::kMute, false)));
  say(fullscreenValue, onOff(s.getBool(family::kFullscreen, false)));
  say(kioskValue, onOff(s.getBool(family::kKiosk, false)));
  say(hitAreasValue, onOff(s.getBool(family::kBiggerHitAreas, false)));
  say(keepRoomsValue, onOff(s.getBool(family::kKeepRooms, false)));
  say(resetLabel, resetAsked_ ? "Press again to reset" : "Reset saved play");
}

void ParentsCorner::ResetSavedPlay() {
  if (!resetAsked_) {
    resetAsked_ = true;
    keep();
    return;
  }
  resetAsked_ = false;
  KeyValueStore& store = Device::current().store();
  std::map<std::string, int> kept;
  // Only keys that exist are carried across the wipe, so an unanswered question stays unset
  // instead of coming back as 0.
  for (const char* k : kKeptKeys)
    if (store.hasKey(k)) kept[k] = store.getInt(k, 0);
  // A store that cannot be cleared ends the reset here, before the kept rooms are touched or the
  // scene is reloaded.
  if (!store.deleteAll()) return log::warn("parents' corner: saved play could not be reset");
  for (auto& [k, v] : kept) store.setInt(k, v);
  std::string error;
  if (!RoomSaves::dropAll(Device::current().data(), error))
    return log::warn("parents' corner: the rooms kept as left could not be reset: " + error);
  log::info("parents' corner: saved play was reset");
  Engine& e = Engine::current();
  e.loadScene(e.activeSceneName());  // nothing on screen remembers the old play
}

void ParentsCorner::describe(TypeBuilder<ParentsCorner>& t) {
  using P = ParentsCorner;
  t.field("panel", &P::panel)
      .field("menu", &P::menu)
      .field("musicValue", &P::musicValue)
      .field("effectsValue", &P::effectsValue)
      .field("muteValue", &P::muteValue)
      .field("fullscreenValue", &P::fullscreenValue)
      .field("kioskValue", &P::kioskValue)
      .field("hitAreasValue", &P::hitAreasValue)
      .field("keepRoomsValue", &P::keepRoomsValue)
      .field("resetLabel", &P::resetLabel)
      .op("Open", &P::Open)
      .op("Close", &P::Close)
      .op("MusicDown", &P::MusicDown)
      .op("MusicUp", &P::MusicUp)
      .op("EffectsDown", &P::EffectsDown)
      .op("EffectsUp", &P::EffectsUp)
      .op("ToggleMute", &P::ToggleMute)
      .op("ToggleFullscreen", &P::ToggleFullscreen)
      .op("ToggleKiosk", &P::ToggleKiosk)
      .op("ToggleBiggerHitAreas", &P::ToggleBiggerHitAreas)
      .op("ToggleKeepRooms", &P::ToggleKeepRooms)
      .op("ResetSavedPlay", &P::ResetSavedPlay);
}

}  // namespace nook
