/*
 * Names the animated banner's cache files in one place, so downloading and playing agree on the
 * path: index 3 gives NativeGifAds_3.gif.
 */
#pragma once
// The animated banner's cache: "Tavrin_GifData.json" and "NativeGifAds_<i>.gif".
#include <string>

#include "promo/PromoUtils.h"

namespace nook {

class GifCrossPromotionUtils_KQ : public PromoCacheUtils<GifCrossPromotionUtils_KQ> {
 public:
  static constexpr const char* MORE_APPS_FILENAME = "Tavrin_GifData.json";
  static constexpr PromoCacheFiles files{MORE_APPS_FILENAME, "NativeGifAds_", ".gif"};

  static std::string GetGifImagePath(int index) { return files.imagePath(index); }
};

}  // namespace nook
