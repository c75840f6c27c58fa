#pragma once
// The still banner's cache: "Tavrin_NativeAds.json" and "NativeAds_<i>.png".
#include "promo/PromoUtils.h"

namespace nook {

class NativeAdsUtils : public StillPromoUtils<NativeAdsUtils> {
 public:
  static constexpr const char* MORE_APPS_FILENAME = "Tavrin_NativeAds.json";
  static constexpr PromoCacheFiles files{MORE_APPS_FILENAME, "NativeAds_", ".png"};
  static constexpr const char* kPrefix = "NativeAds: ";
};

}  // namespace nook
