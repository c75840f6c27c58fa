#pragma once
// The promotion window: one randomly chosen app of the maker's with its picture and two buttons to its
// store page, from its own cached descriptor ("Tavrin_SelfCrossPromo.json") and images
// ("SelfCrossPromo_<i>.png").
#include <cstdint>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/CrossPromotionHandler.h"
#include "promo/SelfCrossPromoUtils.h"

namespace nook {

class Routine;
template <class T>
class TypeBuilder;

class SelfCrossPromotionHandler : public CrossPromotionHandler<SelfCrossPromotionHandler> {
 public:
  bool SplashLoadCrossPromotion = false;  // a splash instance only fills the cache
  bool logOn = false;
  std::string configFileUrl;  // copied from the ad configuration at start
  Handle<Image> PromoImage;   // the promoted app's picture
  Handle<Button> PlayBtn;
  Handle<Button> OkBtn;
  ObjectRef PromoWindow;  // the window's root; left as the scene has it
  CrossPromoDescriptorRef _currentDesc;
  static RunStatic<bool> _updatesChecked;
  int32_t randomNumberofApps = 0;
  std::string id;

  // The update routine: a newer descriptor replaces the cache and the window is filled again.
  Routine updateMoreAppsPage(std::string responseJson);
  // The display pass: one entry, no rotation.
  Routine updateUI(bool forceReplace);

  static void describe(TypeBuilder<SelfCrossPromotionHandler>& t);

  // --- what the shared handler needs
  static constexpr PromoCacheFiles files = SelfCrossPromoUtils::files;
  static constexpr const char* kPrefix = "SelfCrossPromo: ";
  static constexpr const char* kParsePrefix = "SelfCrossPromo: ";
  static constexpr const char* kDownloadPrefix = "SelfCrossPromo: ";
  static constexpr std::string AssignAdIds_KQ::*addressField = &AssignAdIds_KQ::loadingScreenLink;
  static constexpr bool readsAddressAtEachDownload = false;
  static constexpr ImageFormats kPictureFormats = image_formats::any;
  void hidePromoImage();
  void adsOff() {}  // nothing else changes
  Routine runUpdate(std::string responseJson) { return updateMoreAppsPage(std::move(responseJson)); }
};

}  // namespace nook
