/*
 * Picks at most one interstitial for an occasion and shows it, falling from one ad network to the
 * next until one has an ad ready. Control runs from onEnable or CallingAdsThroughAssignIds through
 * the asynchronous connectivity check to InternetResponce, then to CallingToAds, CallAds and
 * runChain, which picks one of the four network orders. A network found without an ad is usually
 * asked to load one, so a failed occasion prepares a later one. The occasion counter and the
 * configuration are shared through AssignAdIds_KQ, and the sequence numbers come from the
 * key-value store.
 */
#include "ads/AdsCaller_KQ.h"

#include <limits>

#include "ads/AssignAdIds_KQ.h"
#include "ads/CheckInternetConnectivity_KQ.h"
#include "ads/IntitializeAdmobAds_KQ.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AppLovinClient.h"
#include "platform/ads/ChartboostClient.h"
#include "platform/ads/VideoNetworkClient.h"
#include "platform/net/Reachability.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/KeyValueStore.h"

namespace nook {

namespace {
bool adsOn() { return Device::current().remoteConfig().getBool("showAds", false); }
bool reachable() { return Device::current().reachability().reachable(); }

// Without the AdMob adapter there is no AdMob interstitial, loaded or to load.
bool admobAvailable() {
  // Asking has a side effect: HasAdmobInterstialAvaible starts a load when nothing is loaded. A
  // chain that gets a no here has therefore also prepared AdMob for a later occasion.
  auto* a = IntitializeAdmobAds_KQ::_instance->get();
  return a && a->HasAdmobInterstialAvaible();
}
void admobShow() {
  if (auto* a = IntitializeAdmobAds_KQ::_instance->get()) a->ShowAdmobInterstialAd();
}
AppLovinClient& lovin() { return AdNetworks::current().appLovin(); }
VideoNetworkClient& video() { return AdNetworks::current().video(); }
}  // namespace

// The first enabling after the counter was reset finds 0, shows nothing and leaves 1; the second
// finds 1 and may ask for an ad. The counter also rises when ads are off or the network is down,
// but not for a splash caller, which returns before it.
void AdsCaller_KQ::onEnable() {
  if (isSplash) return;
  try {
    if (adsOn() && AssignAdIds_KQ::adsCounter.get() != 0 && reachable()) askConnectivity();
    // Saturates: a run that long still counts as past its first occasion.
    const int32_t n = AssignAdIds_KQ::adsCounter.get();
    AssignAdIds_KQ::adsCounter = n < std::numeric_limits<int32_t>::max() ? n + 1 : n;
  } catch (...) {}
}

// The answer comes later through the callback. If a check is already running,
// CheckInternetConnection drops this request without calling back, and the occasion passes without
// an ad.
void AdsCaller_KQ::askConnectivity() {
  CheckInternetConnectivity_KQ* check = CheckInternetConnectivity_KQ::_instance->get();
  if (!check) return;  // nobody to ask: no ad
  // This object may be destroyed while the ping is under way, so the callback holds a handle and
  // does nothing once the handle is empty.
  Handle<AdsCaller_KQ> self(this);
  check->CheckInternetConnection([self](bool resp, PingResult p) {
    if (auto* c = self.get()) c->InternetResponce(resp, std::move(p));
  });
}

// Entry for AssignAdIds_KQ::CallInterstitialAd. It neither reads nor raises adsCounter, so it can
// show an ad even before the first counted occasion.
void AdsCaller_KQ::CallingAdsThroughAssignIds() {
  if (adsOn() && reachable()) askConnectivity();
}

// A no also covers a slow network: a reply after 150 ms exceeds kMaxRoundTripMs (119) and arrives
// here as false. In that case just an AdMob interstitial that is already loaded is shown, and no
// other network is tried.
void AdsCaller_KQ::InternetResponce(bool resp, PingResult) {
  if (resp) {
    CallingToAds();
  } else if (admobAvailable()) {
    admobShow();
  }
}

// With CB_Promotion on, Chartboost goes before every sequence. The return after showing keeps a
// second interstitial from following; without a cached ad, one is requested and the normal chain
// still serves this occasion.
void AdsCaller_KQ::CallingToAds() {
  AssignAdIds_KQ* config = AssignAdIds_KQ::instance->get();
  if (config && config->CB_Promotion) {
    ChartboostClient& cb = AdNetworks::current().chartboost();
    if (cb.hasInterstitial(kChartboostLocation)) {
      cb.showInterstitial(kChartboostLocation);
      return;
    }
    cb.cacheInterstitial(kChartboostLocation);
  }
  CallAds();
}

// A stored sequence wins over the configuration's field, and with neither the index is 0. For
// example, a stored menu_ads_sequence of 2 leads to LovinAd, whatever the field says.
void AdsCaller_KQ::CallAds() {
  AssignAdIds_KQ* config = AssignAdIds_KQ::instance->get();
  KeyValueStore& store = Device::current().store();
  switch (AdsType) {
    case Adspref::Menu:
      CallAdsForMainMenu(store.getInt("menu_ads_sequence", config ? config->menu_ads_sequence : 0));
      break;
    case Adspref::Selection:
      CallAdsForSelection(
          store.getInt("selection_ads_sequence", config ? config->selection_ads_sequence : 0));
      break;
    case Adspref::GameEnd:
      CallAdsForGameEnd(store.getInt("gameEnd_ads_sequence", config ? config->gameEnd_ads_sequence : 0));
      break;
    case Adspref::GamePause:
      CallAdsForGamePause(store.getInt("pause_ads_sequence", config ? config->pause_ads_sequence : 0));
      break;
  }
}

// The four occasions share one table of network orders.
void AdsCaller_KQ::CallAdsForMainMenu(int sequenceIndex) { runChain(sequenceIndex); }
void AdsCaller_KQ::CallAdsForSelection(int sequenceIndex) { runChain(sequenceIndex); }
void AdsCaller_KQ::CallAdsForGameEnd(int sequenceIndex) { runChain(sequenceIndex); }
void AdsCaller_KQ::CallAdsForGamePause(int sequenceIndex) { runChain(sequenceIndex); }

// Orders by index: 0 is AdMob, AppLovin, video; 1 is video, AdMob, AppLovin; 2 is AppLovin, AdMob,
// video; 3 is AdMob, video, AppLovin.
void AdsCaller_KQ::runChain(int sequenceIndex) {
  switch (sequenceIndex) {
    case 0:
      AdmobAd();
      break;
    case 1:
      VideoNetworkAd();
      break;
    case 2:
      LovinAd();
      break;
    case 3:
      IronSourceAd();
      break;
    default:
      break;  // no order: nothing is shown
  }
}

void AdsCaller_KQ::AdmobAd() {
  try {
    if (admobAvailable()) {
      admobShow();
    } else if (lovin().HasPreloadedInterstitial()) {
      lovin().ShowInterstitial();
    } else {
      // The preload is requested before the video is tried, so AppLovin gets its request whether
      // or not a video fills this occasion.
      lovin().PreloadInterstitial();
      if (video().isReady()) video().show();
    }
  } catch (...) {}
}

void AdsCaller_KQ::VideoNetworkAd() {
  try {
    if (video().isReady()) {
      video().show();
    } else if (admobAvailable()) {
      admobShow();
    } else if (lovin().HasPreloadedInterstitial()) {
      lovin().ShowInterstitial();
    } else {
      // Reached when no network had anything to show: this occasion stays empty and the preload
      // serves a later one.
      lovin().PreloadInterstitial();
    }
  } catch (...) {}
}

void AdsCaller_KQ::LovinAd() {
  try {
    if (lovin().HasPreloadedInterstitial()) {
      lovin().ShowInterstitial();
      return;
    }
    // AppLovin leads this order, so it is asked to preload whenever it comes up empty, even if
    // AdMob or the video then fills the occasion.
    lovin().PreloadInterstitial();
    if (admobAvailable())
      admobShow();
    else if (video().isReady())
      video().show();
  } catch (...) {}
}

// Uses the same three networks as AdmobAd, but the video comes before AppLovin, and AppLovin
// preloads only when all three are empty.
void AdsCaller_KQ::IronSourceAd() {
  try {
    if (admobAvailable()) {
      admobShow();
    } else if (video().isReady()) {
      video().show();
    } else if (lovin().HasPreloadedInterstitial()) {
      lovin().ShowInterstitial();
    } else {
      lovin().PreloadInterstitial();
    }
  } catch (...) {}
}

void AdsCaller_KQ::describe(TypeBuilder<AdsCaller_KQ>& t) {
  t.notKept();  // an ad occasion or lock is set up afresh on every visit of a kept room
  using A = AdsCaller_KQ;
  t.field("AdsType", &A::AdsType)
      .field("isSplash", &A::isSplash)
      .op("CallingAdsThroughAssignIds", &A::CallingAdsThroughAssignIds)
      .op("CallingToAds", &A::CallingToAds)
      .op("CallAds", &A::CallAds)
      .op("CallAdsForMainMenu", &A::CallAdsForMainMenu)
      .op("CallAdsForSelection", &A::CallAdsForSelection)
      .op("CallAdsForGameEnd", &A::CallAdsForGameEnd)
      .op("CallAdsForGamePause", &A::CallAdsForGamePause)
      .op("AdmobAd", &A::AdmobAd)
      .op("LovinAd", &A::LovinAd)
      .op("IronSourceAd", &A::IronSourceAd);
}

}  // namespace nook
