#include "ads/AdsTypes.h"

#include "ads/AssignAdIds_KQ.h"
#include "ads/CheckInternetConnectivity_KQ.h"
#include "ads/IntitializeAdmobAds_KQ.h"
#include "ads/WatchRewardedVideoAd_KQ.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void registerAdsTypes() {
  auto& r = TypeRegistry::instance();
  r.add<AssignAdIds_KQ>("AssignAdIds_KQ");
  r.add<CheckInternetConnectivity_KQ>("CheckInternetConnectivity_KQ");
  r.add<IntitializeAdmobAds_KQ>("IntitializeAdmobAds_KQ");
  r.add<WatchRewardedVideoAd_KQ>("WatchRewardedVideoAd_KQ");
}

}  // namespace nook
