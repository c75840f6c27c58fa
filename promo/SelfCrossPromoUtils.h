#pragma once
// The promotion window's cache: "Tavrin_SelfCrossPromo.json" and "SelfCrossPromo_<i>.png".
#include "promo/PromoUtils.h"

namespace nook {

class SelfCrossPromoUtils : public StillPromoUtils<SelfCrossPromoUtils> {
 public:
  static constexpr const char* MORE_APPS_FILENAME = "Tavrin_SelfCrossPromo.json";
  static constexpr PromoCacheFiles files{MORE_APPS_FILENAME, "SelfCrossPromo_", ".png"};
  static constexpr const char* kPrefix = "SelfCrossPromo: ";
};

}  // namespace nook
