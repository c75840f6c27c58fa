/*
 * Finds the user's config folder, merges the grown-ups' choices from it into the settings, and
 * writes them back. Settings stays the one live copy: load() layers the file over it and save()
 * reads the values from it.
 */
#include "platform/services/FamilySettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/base/Settings.h"
#include "platform/store/DataDirectory.h"

namespace nook::family {

std::string defaultConfigDir() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative or empty value is passed over in favour of HOME.
  if (xdg && *xdg == '/') return std::string(xdg) + "/nookville";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/nookville";
  return {};
}

void load(Settings& settings, const std::string& dir) {
  if (!dir.empty()) mergeUserSettingsFile(settings, dir + "/" + kFile);
}

bool save(const Settings& s, const std::string& dir, std::string& error) {
  if (dir.empty()) {
    error = std::string(kFile) + ": there is no config folder to keep it in";
    return false;
  }
  // Keys not set are written with the defaults given here, so the file holds every choice.
  nlohmann::json out = {
      {kMusicVolume, s.getDouble(kMusicVolume, 1.0)},
      {kEffectsVolume, s.getDouble(kEffectsVolume, 1.0)},
      {kMute, s.getBool(kMute, false)},
      {kFullscreen, s.getBool(kFullscreen, false)},
      {kKiosk, s.getBool(kKiosk, false)},
      {kBiggerHitAreas, s.getBool(kBiggerHitAreas, false)},
      {kKeepRooms, s.getBool(kKeepRooms, false)},
  };
  DataDirectory folder(dir);
  if (!folder.problem().empty()) {
    error = folder.problem();
    return false;
  }
  return folder.write(kFile, out.dump(2) + "\n", &error);
}

}  // namespace nook::family
