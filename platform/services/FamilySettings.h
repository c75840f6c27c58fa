#pragma once
// What grown-ups choose in the parents' corner: music and effects volumes, mute, full screen, kiosk
// mode, bigger hit areas and rooms kept as left. They are settings like any other (declared in
// Settings.cpp and read live by the mixer, the window, quitting, pointer presses and room loads), kept in "parents.json" in the user's
// config folder and layered above the user's config.json. The data folder keeps saved play only.
#include <string>

namespace nook {

class Settings;

namespace family {

constexpr const char* kFile = "parents.json";
constexpr const char* kMusicVolume = "audio.musicVolume";      // 0..1, sources marked as music
constexpr const char* kEffectsVolume = "audio.effectsVolume";  // 0..1, every other source
constexpr const char* kMute = "audio.mute";
constexpr const char* kFullscreen = "window.fullscreen";
constexpr const char* kKiosk = "app.kiosk";  // the back key and the exit panel never quit
constexpr const char* kBiggerHitAreas = "input.biggerHitAreas";
constexpr const char* kKeepRooms = "rooms.keepAsLeft";  // rooms stay as left (platform/store/RoomSaves.h)
// How far outside a collider a press still counts with bigger hit areas, in canvas units.
constexpr float kBiggerHitSlop = 30.0f;

// $XDG_CONFIG_HOME/nookville (when absolute), else $HOME/.config/nookville; "" when neither is set.
std::string defaultConfigDir();
// Merges <dir>/parents.json into `settings`; a missing file is fine, a damaged one is set aside.
void load(Settings& settings, const std::string& dir);
// Writes the corner's settings as they are now to <dir>/parents.json, atomically. False and `error`
// (naming the file) when it cannot.
bool save(const Settings& settings, const std::string& dir, std::string& error);

}  // namespace family
}  // namespace nook
