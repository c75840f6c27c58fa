/*
 * Settles the ad configuration for the run and offers it to the other ad components through the
 * static instance. Scene values are the starting point, stored values replace them in setUp, and
 * non-empty settings replace the links. UpdateAdIds later writes remote values to the store, not
 * to most fields, so new ad unit ids take effect at the next creation, while AdsCaller_KQ reads
 * the sequence numbers from the store on each call. The banner and interstitial methods hold no ad
 * themselves; they act on the statics of IntitializeAdmobAds_KQ or on the linked caller.
 */
#include "ads/AssignAdIds_KQ.h"

#include "ads/AdsCaller_KQ.h"
#include "ads/IntitializeAdmobAds_KQ.h"
#include "platform/ads/AdNetworks.h"
#include "platform/base/Settings.h"
#include "platform/ads/VideoNetworkClient.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/AppServices.h"
#include "platform/services/Device.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/KeyValueStore.h"

namespace nook {

// Counts interstitial occasions across all AdsCaller_KQ objects; 0 means the next one passes
// without an ad.
RunStatic<int32_t> AssignAdIds_KQ::adsCounter{0};
RunStatic<Handle<AssignAdIds_KQ>> AssignAdIds_KQ::instance;
RunStatic<std::string> AssignAdIds_KQ::_lovinid;

void AssignAdIds_KQ::awake() {
  // A failing step ends the set-up there, without a message.
  try {
    setUp();
  } catch (...) {}
}

// The order matters: instance is set first because startVideoNetwork asks adsActive, which reads
// TestingInEditor through it. A later creation takes over instance and resets adsCounter, so its
// first occasion is again without an ad.
void AssignAdIds_KQ::setUp() {
  instance = Handle<AssignAdIds_KQ>(this);
  adsCounter = 0;
  object().dontDestroyOnLoad();

  KeyValueStore& store = Device::current().store();
  admobBanner = store.getString("admobBanner", admobBanner);
  admobInterstial = store.getString("admobInterstial", admobInterstial);
  admobRewarded = store.getString("admobRewarded", admobRewarded);
  // Code reading these compares with one value each: a stored show_banner of 1 shows banners and
  // any other number acts as hideBanner; a banner_type of 1 gives the simple size and any other
  // number the smart one.
  showBanner = static_cast<ShowBannerEnum>(store.getInt("show_banner", static_cast<int>(showBanner)));
  bannerType = static_cast<BannerType>(store.getInt("banner_type", static_cast<int>(bannerType)));
  // The LovinID field keeps the scene's value, as unityId does below, so UpdateAdIds can still
  // fall back on it. The AdMob ids above are overwritten, so there the fallback is the stored id.
  _lovinid = store.getString("LovinID", LovinID);
  // The fallback here is 0 and not the field, so a value set in the scene does not count:
  // Chartboost is on only when the store says so.
  CB_Promotion = store.getInt("Show_CB", 0) != 0;

  videoKey_ = store.getString("unityId", unityId);
  startVideoNetwork();

  // An address set in the settings (a demo, a build with its own web pages) takes the place of the
  // scene's.
  const Settings& settings = Engine::current().settings();
  // Each entry pairs a setting's key with a pointer to the member it may replace. An absent or
  // empty setting leaves the scene's link in place.
  for (auto [key, link] : {std::pair{"links.gifAdsDropboxLink", &AssignAdIds_KQ::gifAdsDropboxLink},
                           std::pair{"links.nativeAdsLink", &AssignAdIds_KQ::nativeAdsLink},
                           std::pair{"links.loadingScreenLink", &AssignAdIds_KQ::loadingScreenLink},
                           std::pair{"links.privacypolicy", &AssignAdIds_KQ::privacypolicy},
                           std::pair{"links.moreGames", &AssignAdIds_KQ::moreGames}}) {
    std::string configured = settings.getString(key, "");
    if (!configured.empty()) this->*link = configured;
  }

  std::string host = settings.getString(kStoreHostSetting, kDefaultStoreHost);
  // Unlike the links above, rates_us is always rebuilt from the host and the app's identifier, so
  // a scene value never survives.
  rates_us = storeLink(host, Device::current().app().identifier());

  startCoroutine(&AssignAdIds_KQ::CallForUpdateAdIds);
}

// The video network is started once ads are on; until then it is not even initialised.
void AssignAdIds_KQ::startVideoNetwork() {
  // videoKey_ is empty until setUp has read the key, which keeps update from starting the network
  // too early.
  if (videoStarted_ || !videoKey_ || !adsActive()) return;
  // Set before the call, so an initialize that throws is not tried again on every frame.
  videoStarted_ = true;
  AdNetworks::current().video().initialize(*videoKey_);
}

// Polls because the remote "showAds" can turn on after creation. Once the network is started, the
// first test in startVideoNetwork ends the call.
void AssignAdIds_KQ::update() {
  try {
    startVideoNetwork();
  } catch (...) {}
}

// The test switch opens the network set-ups even with the remote flag off. AdsCaller_KQ tests the
// remote flag alone, so the switch does not open interstitial occasions.
bool AssignAdIds_KQ::adsActive() {
  AssignAdIds_KQ* config = instance->get();
  return Device::current().remoteConfig().getBool("showAds", false) || (config && config->TestingInEditor);
}

Routine AssignAdIds_KQ::CallForUpdateAdIds() {
  co_await WaitForSeconds{3.0f};
  UpdateAdIds();
}

// Copies only when the remote counter is higher: stored 4 and remote 5 copies, while 5 and 5, or a
// remote without the counter (read as 0), returns at once. New remote values therefore need a
// raised counter to be picked up.
void AssignAdIds_KQ::UpdateAdIds() {
  RemoteConfig& remote = Device::current().remoteConfig();
  KeyValueStore& store = Device::current().store();

  int remoteCounter = remote.getInt("updateCounter", 0);
  if (store.getInt("updateCounter", 0) >= remoteCounter) return;

  // The counter goes in last and only after every key did: a key whose write failed is copied again
  // at the next creation instead of being lost behind an up-to-date counter.
  bool allWritten = true;

  // The second member is the fallback for a key the remote lacks, so every key listed is written,
  // if need be with this component's own value.
  const std::pair<const char*, int> ints[] = {
      {"pause_ads_sequence", pause_ads_sequence},         {"menu_ads_sequence", menu_ads_sequence},
      {"selection_ads_sequence", selection_ads_sequence}, {"gameEnd_ads_sequence", gameEnd_ads_sequence},
      {"rewarded_ads_sequence", rewarded_ads_sequence},   {"show_banner", static_cast<int>(showBanner)},
      {"banner_type", static_cast<int>(bannerType)},      {"Show_CB", 0},
  };
  // The store call stands left of && on purpose: with allWritten on the left, one failed write
  // would short-circuit and skip all the keys after it.
  for (const auto& [key, fallback] : ints)
    allWritten = store.setInt(key, remote.getInt(key, fallback)) && allWritten;

  const std::pair<const char*, const std::string*> strings[] = {
      {"admobBanner", &admobBanner},
      {"admobInterstial", &admobInterstial},
      {"admobRewarded", &admobRewarded},
      {"unityId", &unityId},
      {"LovinID", &LovinID},
  };
  for (const auto& [key, fallback] : strings)
    allWritten = store.setString(key, remote.getString(key, *fallback)) && allWritten;
  if (allWritten) store.setInt("updateCounter", remoteCounter);

  // The one field refreshed at once, so the next CallingToAds already follows the new Chartboost
  // switch.
  CB_Promotion = store.getInt("Show_CB", 0) != 0;
}

// The banner operations act on the adapter's banner; a banner is held once one was requested, and a
// destroyed one stays held (it ignores what it is asked).
void AssignAdIds_KQ::ShowBanner() {
  auto& banner = IntitializeAdmobAds_KQ::bannerView.get();
  if (!banner) return;
  // With banners configured off, a banner that still exists is destroyed instead of shown.
  if (showBanner == ShowBannerEnum::showBanner)
    banner->Show();
  else
    banner->Destroy();
}

void AssignAdIds_KQ::HideBanner() {
  auto& banner = IntitializeAdmobAds_KQ::bannerView.get();
  if (!banner) return;
  // Hide keeps the banner for a later ShowBanner; with banners configured off it is not needed
  // again and is destroyed.
  if (showBanner == ShowBannerEnum::showBanner)
    banner->Hide();
  else
    banner->Destroy();
}

void AssignAdIds_KQ::DestoryBanner() {
  if (auto& banner = IntitializeAdmobAds_KQ::bannerView.get()) banner->Destroy();
}

// A held banner is shown again rather than doubled by a second one. The adapter is asked only when
// none is held, and before its own set-up has finished there is no adapter and nothing happens.
void AssignAdIds_KQ::RequestBanner() {
  if (showBanner != ShowBannerEnum::showBanner) return;
  if (auto& banner = IntitializeAdmobAds_KQ::bannerView.get()) {
    banner->Show();
    return;
  }
  if (auto* adapter = IntitializeAdmobAds_KQ::_instance->get()) adapter->RequestBanner();
}

void AssignAdIds_KQ::CallInterstitialAd() {
  // adCaller is a plain Component handle, so the cast checks its type; an empty handle or another
  // kind of component makes this a no-op.
  if (auto* caller = dynamic_cast<AdsCaller_KQ*>(adCaller.get())) caller->CallingAdsThroughAssignIds();
}

std::string AssignAdIds_KQ::storeLink(const std::string& host, const std::string& appId) {
  return withQuery("https://" + host + kStorePagePath, {{"id", appId}});
}

void AssignAdIds_KQ::describe(TypeBuilder<AssignAdIds_KQ>& t) {
  // These names are not the store keys: the field "showBanner" is stored as "show_banner", and
  // "CB_Promotion" as "Show_CB". Renaming one does not rename the other.
  t.field("TestingInEditor", &AssignAdIds_KQ::TestingInEditor)
      .field("adCaller", &AssignAdIds_KQ::adCaller)
      .field("admobBanner", &AssignAdIds_KQ::admobBanner)
      .field("admobInterstial", &AssignAdIds_KQ::admobInterstial)
      .field("admobRewarded", &AssignAdIds_KQ::admobRewarded)
      .field("adsPosition", &AssignAdIds_KQ::adsPosition)
      .field("bannerType", &AssignAdIds_KQ::bannerType)
      .field("showBanner", &AssignAdIds_KQ::showBanner)
      .field("CB_Promotion", &AssignAdIds_KQ::CB_Promotion)
      .field("unityId", &AssignAdIds_KQ::unityId)
      .field("LovinID", &AssignAdIds_KQ::LovinID)
      .field("moreGames", &AssignAdIds_KQ::moreGames)
      .field("ratesusIOS", &AssignAdIds_KQ::ratesusIOS)
      .field("ratesusAndroid", &AssignAdIds_KQ::ratesusAndroid)
      .field("privacypolicy", &AssignAdIds_KQ::privacypolicy)
      .field("rates_us", &AssignAdIds_KQ::rates_us)
      .field("nativeAdsLink", &AssignAdIds_KQ::nativeAdsLink)
      .field("loadingScreenLink", &AssignAdIds_KQ::loadingScreenLink)
      .field("gifAdsDropboxLink", &AssignAdIds_KQ::gifAdsDropboxLink)
      .field("textToShare", &AssignAdIds_KQ::textToShare)
      .field("pause_ads_sequence", &AssignAdIds_KQ::pause_ads_sequence)
      .field("menu_ads_sequence", &AssignAdIds_KQ::menu_ads_sequence)
      .field("gameEnd_ads_sequence", &AssignAdIds_KQ::gameEnd_ads_sequence)
      .field("selection_ads_sequence", &AssignAdIds_KQ::selection_ads_sequence)
      .field("rewarded_ads_sequence", &AssignAdIds_KQ::rewarded_ads_sequence)
      .routine("CallForUpdateAdIds", &AssignAdIds_KQ::CallForUpdateAdIds)
      .op("UpdateAdIds", &AssignAdIds_KQ::UpdateAdIds)
      .op("ShowBanner", &AssignAdIds_KQ::ShowBanner)
      .op("HideBanner", &AssignAdIds_KQ::HideBanner)
      .op("DestoryBanner", &AssignAdIds_KQ::DestoryBanner)
      .op("RequestBanner", &AssignAdIds_KQ::RequestBanner)
      .op("CallInterstitialAd", &AssignAdIds_KQ::CallInterstitialAd);
}

}  // namespace nook
