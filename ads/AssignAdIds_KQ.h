#pragma once
// The ad configuration: ad unit ids, links and texts, kept across scene loads. At creation it reads
// what an earlier run stored, starts the video network and builds the app's own store link; three
// seconds later it copies newer remote ad settings into the store.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ads/AdPosition.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace nook {

class Routine;
template <class T>
class TypeBuilder;

enum class BannerType { Simple_Banner = 1, Smart_Banner = 2 };
enum class ShowBannerEnum { hideBanner = 0, showBanner = 1 };
constexpr std::array<BannerType, 2> enumValues(BannerType) { return {BannerType::Simple_Banner, BannerType::Smart_Banner}; }
constexpr std::array<ShowBannerEnum, 2> enumValues(ShowBannerEnum) {
  return {ShowBannerEnum::hideBanner, ShowBannerEnum::showBanner};
}

class AssignAdIds_KQ : public Component {
 public:
  // Setting naming the host of the store's app-details page.
  static constexpr const char* kStoreHostSetting = "links.storeHost";
  static constexpr const char* kDefaultStoreHost = "play.google.com";
  static constexpr const char* kStorePagePath = "/store/apps/details";

  bool TestingInEditor = false;
  static RunStatic<int32_t> adsCounter;
  static RunStatic<Handle<AssignAdIds_KQ>> instance;
  Handle<Component> adCaller;  // the interstitial caller
  std::string admobBanner;
  std::string admobInterstial;
  std::string admobRewarded;
  AdPosition adsPosition = AdPosition::Top;
  BannerType bannerType = BannerType::Simple_Banner;
  ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
  bool CB_Promotion = false;
  std::string unityId;
  std::string LovinID;
  static RunStatic<std::string> _lovinid;
  std::string moreGames;
  std::string ratesusIOS;
  std::string ratesusAndroid;
  std::string privacypolicy;
  std::string rates_us;
  std::string nativeAdsLink;
  std::string loadingScreenLink;
  std::string gifAdsDropboxLink;
  std::string textToShare;
  int32_t pause_ads_sequence = 0;
  int32_t menu_ads_sequence = 0;
  int32_t gameEnd_ads_sequence = 0;
  int32_t selection_ads_sequence = 0;
  int32_t rewarded_ads_sequence = 0;

  void awake() override;
  void update() override;

  // Ads are on for this run: the remote "showAds", or the configuration's test switch.
  static bool adsActive();

  Routine CallForUpdateAdIds();
  void UpdateAdIds();

  // Banner and interstitial entry points for the scenes' buttons; the AdMob adapter and the
  // interstitial caller give them their work.
  void ShowBanner();
  void HideBanner();
  void DestoryBanner();
  void RequestBanner();
  void CallInterstitialAd();

  // The store's app-details page of `appId` on `host`.
  static std::string storeLink(const std::string& host, const std::string& appId);

  static void describe(TypeBuilder<AssignAdIds_KQ>& t);

 private:
  void setUp();
  void startVideoNetwork();

  std::optional<std::string> videoKey_;  // the video network's key, read at creation
  bool videoStarted_ = false;
};

// A set-up that talks to an ad network: it runs once, as soon as ads are on (at once when they
// already are), and never while they are off, so a run with ads off asks no network anything.
class AdsSetUp {
 public:
  template <class F>
  void poll(F&& setUp) {
    if (done_ || !AssignAdIds_KQ::adsActive()) return;
    done_ = true;
    setUp();
  }
  bool done() const { return done_; }

 private:
  bool done_ = false;
};

}  // namespace nook
