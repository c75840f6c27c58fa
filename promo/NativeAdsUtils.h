/*
 * Ties the still banner to its cache files: paths and the existence check go through the shared
 * files value, and pictures go from path to decoded pixels to sprite.
 */
#pragma once
// The still banner's cache: "Tavrin_NativeAds.json" and "NativeAds_<i>.png".
#include <string>

#include "promo/PromoCacheFiles.h"
#include "promo/PromoPictures.h"

namespace nook {

class NativeAdsUtils {
 public:
  static constexpr const char* MORE_APPS_FILENAME = "Tavrin_NativeAds.json";
  static constexpr PromoCacheFiles files{MORE_APPS_FILENAME, "NativeAds_", ".png"};

  static std::string GetSettingsFilePath() { return files.descriptorPath(); }
  static bool ConfigFileExists() { return files.descriptorExists(); }
  static std::string GetImagePath(int index) { return files.imagePath(index); }

  static std::shared_ptr<const PixelImage> LoadPNG(const std::string& filePath) {
    return loadPromoPicture(filePath, "NativeAds: ");
  }
  // No path is passed on, so the sprite is named "promotion picture".
  static SpriteRef SpriteFromTex2d(const std::shared_ptr<const PixelImage>& tex) {
    return promoSpriteFrom(tex);
  }
  // None when image file `index` is missing or unusable.
  static SpriteRef GetSprite(int index) {
    // The path serves twice, to load the file and to name the sprite after it. A failed load
    // passes null on, which comes back as no sprite.
    std::string path = GetImagePath(index);
    return promoSpriteFrom(LoadPNG(path), path);
  }
};

}  // namespace nook
