#pragma once
// The utility operations every promotion handler's cache class offers (`GifCrossPromotionUtils_KQ`,
// `NativeAdsUtils`, `SelfCrossPromoUtils`), written once: a class C derives from PromoCacheUtils<C>
// (or StillPromoUtils<C> for still pictures) and gives `files` and, for still pictures, `kPrefix`.
#include <memory>
#include <string>

#include "promo/PromoCacheFiles.h"
#include "promo/PromoPictures.h"

namespace nook {

template <class C>
class PromoCacheUtils {
 public:
  static std::string GetSettingsFilePath() { return C::files.descriptorPath(); }
  static bool ConfigFileExists() { return C::files.descriptorExists(); }
};

template <class C>
class StillPromoUtils : public PromoCacheUtils<C> {
 public:
  static std::string GetImagePath(int index) { return C::files.imagePath(index); }

  // Checked and decoded at once (main thread); the display passes decode on the worker instead.
  static std::shared_ptr<const PixelImage> LoadPNG(const std::string& filePath) {
    return loadPromoPicture(filePath, C::kPrefix);
  }
  static SpriteRef SpriteFromTex2d(const std::shared_ptr<const PixelImage>& tex) { return promoSpriteFrom(tex); }
  // None when image file `index` is missing or unusable.
  static SpriteRef GetSprite(int index) {
    std::string path = GetImagePath(index);
    return promoSpriteFrom(LoadPNG(path), path);
  }
};

}  // namespace nook
