#pragma once
// The still promotion banner: the animated banner's twin with a PNG picture, from its own cached
// descriptor ("Tavrin_NativeAds.json") and images ("NativeAds_<i>.png"). Each display pass shows a
// randomly chosen app's picture at once, binds the button to it and moves on after 10 seconds; the
// picture stays up until the next one replaces it.
#include <cstdint>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/CrossPromotionHandler.h"
#include "promo/NativeAdsUtils.h"

namespace nook {

class Routine;
template <class T>
class TypeBuilder;

class NativeAdsHandler : public CrossPromotionHandler<NativeAdsHandler> {
 public:
  static constexpr float kRotationSeconds = 10.0f;

  bool SplashLoadCrossPromotion = false;  // a splash instance only fills the cache
  bool logOn = false;
  std::string configFileUrl;
  Handle<Image> PromoImage;
  Handle<Button> PlayBtn;
  CrossPromoDescriptorRef _currentDesc;
  static RunStatic<bool> _updatesChecked;
  int32_t randomNumberofApps = 0;
  std::string id;

  // The update routine: a newer descriptor replaces the cache and the banner is shown again.
  Routine updateNativeAds(std::string responseJson);
  // The display pass.
  Routine updateUI(bool forceReplace);

  static void describe(TypeBuilder<NativeAdsHandler>& t);

  // --- what the shared handler needs
  static constexpr PromoCacheFiles files = NativeAdsUtils::files;
  static constexpr const char* kPrefix = "NativeAds: ";
  static constexpr const char* kParsePrefix = "NativeAds: ";
  static constexpr const char* kDownloadPrefix = "NativeAds: ";
  static constexpr std::string AssignAdIds_KQ::*addressField = &AssignAdIds_KQ::nativeAdsLink;
  static constexpr bool readsAddressAtEachDownload = true;
  static constexpr ImageFormats kPictureFormats = image_formats::any;
  void hidePromoImage();
  void adsOff() {}  // the scene stays as it is
  Routine runUpdate(std::string responseJson) { return updateNativeAds(std::move(responseJson)); }
  // The rotation's parts (CrossPromotionHandler::rotate): the chosen app's picture; a turn's end
  // changes nothing (the picture stays up until the next one replaces it).
  Routine showChosen();
  void endTurn() {}
};

}  // namespace nook
