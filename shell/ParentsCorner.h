#pragma once
// The parents' corner, behind the parental gate from the main menu: music and effects volumes, mute,
// full screen, kiosk mode, bigger hit areas, rooms kept as left and a reset of saved play. Every change is in force at
// once and kept in the user's config folder (platform/services/FamilySettings.h).
#include "platform/scene/Component.h"
#include "platform/services/FamilySettings.h"

namespace nook {

template <class T>
class TypeBuilder;
class Text;
class MainMenuButtons_KQ;

class ParentsCorner : public Component {
 public:
  static constexpr float kVolumeStep = 0.1f;
  // What a reset keeps: the grown-ups' own answers (whole numbers), not play.
  static constexpr const char* kKeptKeys[] = {"privacy", "PrivacyPolicy", "AppRate", "ratePopupCount"};

  ObjectRef panel;                  // inactive until a grown-up has answered
  Handle<MainMenuButtons_KQ> menu;  // told a panel is open, so the back key closes this one
  Handle<Text> musicValue, effectsValue, muteValue, fullscreenValue, kioskValue, hitAreasValue, keepRoomsValue,
      resetLabel;

  void update() override;

  void Open();
  void Close();
  void MusicDown() { stepVolume(family::kMusicVolume, -kVolumeStep); }
  void MusicUp() { stepVolume(family::kMusicVolume, kVolumeStep); }
  void EffectsDown() { stepVolume(family::kEffectsVolume, -kVolumeStep); }
  void EffectsUp() { stepVolume(family::kEffectsVolume, kVolumeStep); }
  void ToggleMute() { toggle(family::kMute); }
  void ToggleFullscreen() { toggle(family::kFullscreen); }
  void ToggleKiosk() { toggle(family::kKiosk); }
  void ToggleBiggerHitAreas() { toggle(family::kBiggerHitAreas); }
  void ToggleKeepRooms() { toggle(family::kKeepRooms); }
  // The first press asks again on the button; the second clears saved play (the store and the rooms
  // kept as left) and reopens the menu.
  void ResetSavedPlay();

  bool isOpen() const;
  static void describe(TypeBuilder<ParentsCorner>& t);

 private:
  void stepVolume(const char* key, float by);
  void toggle(const char* key);
  void keep();
  void show();
  bool resetAsked_ = false;
};

}  // namespace nook
