/*
 * Adds nine promotion component types to the shared TypeRegistry, each under its class name as a
 * string.
 */
#include "promo/PromoTypes.h"

#include "platform/scene/TypeInfo.h"
#include "promo/GifCrossPromotionHandler_KQ.h"
#include "promo/ItemLoader.h"
#include "promo/ItemView.h"
#include "promo/MoreAppsHandler.h"
#include "promo/MoreAppsScrollController.h"
#include "promo/NativeAdsHandler.h"
#include "promo/RoomExitPromotion.h"
#include "promo/SelfCrossPromotionHandler.h"

namespace nook {

void registerPromoTypes() {
  auto& r = TypeRegistry::instance();
  // Name and type are given separately and the compiler does not compare them, so a line copied
  // for a new component needs both changed.
  r.add<GifCrossPromotionHandler_KQ>("GifCrossPromotionHandler_KQ");
  r.add<NativeAdsHandler>("NativeAdsHandler");
  r.add<SelfCrossPromotionHandler>("SelfCrossPromotionHandler");
  r.add<ItemLoader>("ItemLoader");
  r.add<ItemView>("ItemView");
  r.add<MoreAppsScrollController>("MoreAppsScrollController");
  r.add<MoreAppsHandler>("MoreAppsHandler");
  r.add<MoreGamesForCrossPromo_KQ>("MoreGamesForCrossPromo_KQ");
  r.add<RoomExitPromotion>("RoomExitPromotion");
}

}  // namespace nook
