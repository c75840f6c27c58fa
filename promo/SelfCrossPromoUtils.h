/*
 * Names the promotion window's cache files and answers for their paths and the descriptor's
 * existence through the shared files value.
 */
#pragma once
// The promotion window's cache: "Tavrin_SelfCrossPromo.json" and "SelfCrossPromo_<i>.png".
#include <string>

#include "promo/PromoCacheFiles.h"

namespace nook {

class SelfCrossPromoUtils {
 public:
  static constexpr const char* MORE_APPS_FILENAME = "Tavrin_SelfCrossPromo.json";
  // The index goes between prefix and suffix: image 2 is "SelfCrossPromo_2.png".
  static constexpr PromoCacheFiles files{MORE_APPS_FILENAME, "SelfCrossPromo_", ".png"};

  static std::string GetSettingsFilePath() { return files.descriptorPath(); }
  static bool ConfigFileExists() { return files.descriptorExists(); }
  static std::string GetImagePath(int index) { return files.imagePath(index); }
};

}  // namespace nook
