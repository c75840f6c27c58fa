#include "ads/AdsTypes.h"

#include "ads/AssignAdIds_KQ.h"
#include "ads/CheckInternetConnectivity_KQ.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void registerAdsTypes() {
  auto& r = TypeRegistry::instance();
  r.add<AssignAdIds_KQ>("AssignAdIds_KQ");
  r.add<CheckInternetConnectivity_KQ>("CheckInternetConnectivity_KQ");
}

}  // namespace nook
