#pragma once
// The still banner's cache: "Tavrin_NativeAds.json" and "NativeAds_<i>.png".
#include <string>

#include "promo/PromoCacheFiles.h"

namespace nook {

class NativeAdsUtils {
 public:
  static constexpr const char* MORE_APPS_FILENAME = "Tavrin_NativeAds.json";
  static constexpr PromoCacheFiles files{MORE_APPS_FILENAME, "NativeAds_", ".png"};

  static std::string GetSettingsFilePath() { return files.descriptorPath(); }
  static bool ConfigFileExists() { return files.descriptorExists(); }
  static std::string GetImagePath(int index) { return files.imagePath(index); }
};

}  // namespace nook
