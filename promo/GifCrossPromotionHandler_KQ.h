#pragma once
// The animated promotion banner: one of the maker's other apps at a time, from its own cached
// descriptor ("Tavrin_GifData.json") and GIF files ("NativeGifAds_<i>.gif"). Each display pass shows
// a randomly chosen app's GIF on the banner's player, binds the button to that app's store page, and
// 30 seconds later hides the banner and starts again.
#include <cstdint>
#include <string>

#include "platform/media/GifPlayer.h"
#include "platform/ui/Button.h"
#include "promo/CrossPromotionHandler.h"
#include "promo/GifCrossPromotionUtils_KQ.h"

namespace nook {

class Routine;
template <class T>
class TypeBuilder;

class GifCrossPromotionHandler_KQ : public CrossPromotionHandler<GifCrossPromotionHandler_KQ> {
 public:
  static constexpr float kRotationSeconds = 30.0f;

  Handle<GifPlayer> m_uniGifImage;        // decodes and plays the GIF on the banner image
  bool SplashLoadCrossPromotion = false;  // a splash instance only fills the cache
  bool logOn = false;
  std::string configFileUrl;
  ObjectRef PromoImage;  // the banner image; its parent is the banner's container
  Handle<Button> PlayBtn;
  CrossPromoDescriptorRef _currentDesc;
  static RunStatic<bool> _updatesChecked;
  int32_t randomNumberofApps = 0;
  std::string id;
  bool m_mutex = false;  // a GIF is being loaded into m_uniGifImage

  // Shows the GIF at `imagePath` once it is loaded (not when the load fails); ignored while a load runs.
  void LoadGifImage(std::string imagePath);
  // A routine stopped with its object loads nothing any more.
  void onDisable() override { m_mutex = false; }

  // The update routine: a newer descriptor replaces the cache and the banner is shown again.
  Routine updateNativeAds(std::string responseJson);
  // The display pass.
  Routine updateUI(bool forceReplace);

  static void describe(TypeBuilder<GifCrossPromotionHandler_KQ>& t);

  // --- what the shared handler needs
  static constexpr PromoCacheFiles files = GifCrossPromotionUtils_KQ::files;
  static constexpr const char* kPrefix = "NativeAds: ";
  static constexpr const char* kParsePrefix = "Gif Ads: ";
  static constexpr const char* kDownloadPrefix = "Gif Ads: ";
  static constexpr std::string AssignAdIds_KQ::*addressField = &AssignAdIds_KQ::gifAdsDropboxLink;
  static constexpr bool readsAddressAtEachDownload = true;
  static constexpr ImageFormats kPictureFormats = image_formats::gif;
  void hidePromoImage();
  void adsOff();  // the whole banner goes
  Routine runUpdate(std::string responseJson) { return updateNativeAds(std::move(responseJson)); }
  // The rotation's parts (CrossPromotionHandler::rotate): the chosen app's GIF, and the banner
  // hidden at the end of a turn.
  Routine showChosen();
  void endTurn();

 private:
  // The same for cache picture `index` (-1: not one), which is dropped when it does not decode.
  void showGif(std::string imagePath, int index);
  Routine ViewCoroutine(std::string imagePath, int index);
};

}  // namespace nook
