/*
 * Creates, loads and shows the AdMob banner, interstitial and rewarded video, and turns their
 * events into log lines, reloads and messages to the scene. start and update poll until ads are
 * on, then setUp runs once and finally publishes _instance, through which AdsCaller_KQ and
 * AssignAdIds_KQ reach the adapter. The ads sit in run-wide statics and so do not depend on the
 * adapter's lifetime. Ids, banner size and position come from AssignAdIds_KQ, which must exist
 * before the set-up runs.
 */
#include "ads/IntitializeAdmobAds_KQ.h"

#include <charconv>
#include <stdexcept>

#include "ads/AssignAdIds_KQ.h"
#include "ads/WatchRewardedVideoAd_KQ.h"
#include "platform/ads/AdNetworks.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Toasts.h"

namespace nook {

// AssignAdIds_KQ also works on this banner directly, without going through the adapter.
RunStatic<std::shared_ptr<AdMobBannerView>> IntitializeAdmobAds_KQ::bannerView;
RunStatic<std::shared_ptr<AdMobInterstitialAd>> IntitializeAdmobAds_KQ::interstitial;
// Not owned: it points to the object that the AdMob client hands out by reference in
// CallRewardBasedVideo.
RunStatic<AdMobRewardedVideo*> IntitializeAdmobAds_KQ::rewardBasedVideo{nullptr};
RunStatic<Handle<IntitializeAdmobAds_KQ>> IntitializeAdmobAds_KQ::_instance;

namespace {
// The rewarded video whose events this run's handlers are subscribed to.
RunStatic<AdMobRewardedVideo*> gSubscribedRewarded{nullptr};

// Callers use this inside try blocks, so without a configuration the request in hand is dropped
// and nothing propagates.
AssignAdIds_KQ& config() { return *AssignAdIds_KQ::instance.get(); }  // throws when there is none
}  // namespace

void IntitializeAdmobAds_KQ::start() {
  setUp_.poll([this] { setUp(); });
}

// Covers ads being switched on after start. poll marks itself done before it runs the set-up, so a
// set-up that fails midway is not repeated.
void IntitializeAdmobAds_KQ::update() {
  setUp_.poll([this] { setUp(); });
}

// Each request catches its own exceptions, so one failing ad kind does not stop the next. The
// config() call here is outside those: without a configuration it throws, and _instance stays
// unset.
void IntitializeAdmobAds_KQ::setUp() {
  try {
    CallRewardBasedVideo();
    if (config().showBanner == ShowBannerEnum::showBanner) RequestBanner();
    RequestAdmobInterstitial();
    // Last on purpose: until this line AdsCaller_KQ sees no adapter and treats AdMob as
    // unavailable.
    _instance = Handle<IntitializeAdmobAds_KQ>(this);
  } catch (...) {}
}

void IntitializeAdmobAds_KQ::CallRewardBasedVideo() {
  try {
    AdMobRewardedVideo& video = AdNetworks::current().admob().RewardBasedVideo();
    rewardBasedVideo = &video;
    // The client's video object can outlive an adapter. Without this test a second adapter would
    // subscribe again on the same object, and a single reward would send its message twice.
    if (gSubscribedRewarded.get() != &video) {
      gSubscribedRewarded = &video;
      // These handlers capture nothing and call static functions, so they keep working after the
      // adapter that subscribed them is gone.
      video.OnAdLoaded.subscribe([] { HandleRewardBasedVideoLoaded(); });
      video.OnAdFailedToLoad.subscribe([](std::string m) { HandleRewardBasedVideoFailedToLoad(m); });
      video.OnAdOpening.subscribe([] { HandleRewardBasedVideoOpened(); });
      video.OnAdStarted.subscribe([] { HandleRewardBasedVideoStarted(); });
      video.OnAdRewarded.subscribe(
          [](std::string type, double amount) { HandleRewardBasedVideoRewarded(type, amount); });
      video.OnAdClosed.subscribe([] { HandleRewardBasedVideoClosed(); });
      video.OnAdLeavingApplication.subscribe([] { HandleRewardBasedVideoLeftApplication(); });
    }
    // Comes after the subscriptions so that the events of this load find their handlers, and
    // outside the if so that each call loads, even on a known object.
    video.LoadAd(AdRequest{}, config().admobRewarded);
  } catch (...) {}
}

void IntitializeAdmobAds_KQ::LoadRewardBasedVideo() { reloadRewarded(); }

// Static, so that the static reward handler can call it without an adapter. Before
// CallRewardBasedVideo has run there is no video and nothing happens.
void IntitializeAdmobAds_KQ::reloadRewarded() {
  try {
    if (AdMobRewardedVideo* video = rewardBasedVideo.get())
      video->LoadAd(AdRequest{}, config().admobRewarded);
  } catch (...) {}
}

void IntitializeAdmobAds_KQ::ShowRewardedAds() {
  if (AdMobRewardedVideo* video = rewardBasedVideo.get()) video->Show();
}

// ShowRewardedAds does not test for a loaded video, so ask here first. Unlike
// HasAdmobInterstialAvaible, a no from here starts no load.
bool IntitializeAdmobAds_KQ::HasRewardedAvaiable() {
  AdMobRewardedVideo* video = rewardBasedVideo.get();
  return video && video->IsLoaded();
}

// Serves both ad kinds because their events have the same names; isBanner picks which set of
// handlers is attached. Call it once per new ad object, before LoadAd.
template <class Ad>
void IntitializeAdmobAds_KQ::subscribe(Ad& ad, bool isBanner) {
  // The handlers hold a handle: once this adapter is gone its handlers do nothing.
  Handle<IntitializeAdmobAds_KQ> self(this);
  // Turns a member function into an event handler. The returned closure has its own copies of the
  // handle and the member pointer, so it stays valid after subscribe returns.
  auto on = [self](void (IntitializeAdmobAds_KQ::*f)()) {
    return [self, f] {
      if (auto* a = self.get()) (a->*f)();
    };
  };
  // The same for events that carry an error message.
  auto onMessage = [self](void (IntitializeAdmobAds_KQ::*f)(const std::string&)) {
    return [self, f](std::string m) {
      if (auto* a = self.get()) (a->*f)(m);
    };
  };
  using A = IntitializeAdmobAds_KQ;
  if (isBanner) {
    ad.OnAdLoaded.subscribe(on(&A::HandleOnAdLoaded));
    ad.OnAdFailedToLoad.subscribe(onMessage(&A::HandleOnAdFailedToLoad));
    ad.OnAdOpening.subscribe(on(&A::HandleOnAdOpened));
    ad.OnAdClosed.subscribe(on(&A::HandleOnAdClosed));
    ad.OnAdLeavingApplication.subscribe(on(&A::HandleOnAdLeavingApplication));
  } else {
    ad.OnAdLoaded.subscribe(on(&A::HandleOnAdLoadedIntersital));
    ad.OnAdFailedToLoad.subscribe(onMessage(&A::HandleOnAdFailedToLoadIntersital));
    ad.OnAdOpening.subscribe(on(&A::HandleOnAdOpenedIntersital));
    ad.OnAdClosed.subscribe(on(&A::HandleOnAdClosedIntersital));
    ad.OnAdLeavingApplication.subscribe(on(&A::HandleOnAdLeavingApplicationIntersital));
  }
}

// Makes a new interstitial and puts it in place of the one held. Later loads go through
// LoadInterstitialAd, which reuses this object and its handlers without subscribing again.
void IntitializeAdmobAds_KQ::RequestAdmobInterstitial() {
  try {
    auto ad = AdNetworks::current().admob().CreateInterstitial(config().admobInterstial);
    interstitial = ad;
    subscribe(*ad, false);
    ad->LoadAd(AdRequest{});
  } catch (...) {}
}

void IntitializeAdmobAds_KQ::LoadInterstitialAd() {
  if (auto& ad = interstitial.get()) ad->LoadAd(AdRequest{});
}

void IntitializeAdmobAds_KQ::ShowAdmobInterstialAd() {
  if (auto& ad = interstitial.get()) ad->Show();
}

// A no also starts a load: the first question may return false and send the caller to another
// network, while a later one finds the ad loaded. Since every no issues another LoadAd, ask once
// per occasion and not on every frame.
bool IntitializeAdmobAds_KQ::HasAdmobInterstialAvaible() {
  auto& ad = interstitial.get();
  if (ad && ad->IsLoaded()) return true;
  LoadInterstitialAd();
  return false;
}

// Does not look at showBanner itself; setUp and AssignAdIds_KQ::RequestBanner test it before
// calling. Each call creates a new banner and replaces the held one.
void IntitializeAdmobAds_KQ::RequestBanner() {
  try {
    AssignAdIds_KQ& c = config();
    AdSize size = c.bannerType == BannerType::Simple_Banner ? AdSize::Banner : AdSize::SmartBanner;
    auto banner = AdNetworks::current().admob().CreateBanner(c.admobBanner, size, c.adsPosition);
    // Stored before the load, so that hiding or destroying already reaches this banner while it is
    // still loading.
    bannerView = banner;
    subscribe(*banner, true);
    banner->LoadAd(AdRequest{});
    banner->Show();
  } catch (...) {}
}

void IntitializeAdmobAds_KQ::DestoryBanner() {
  try {
    // The pointer stays in bannerView, so tests for a held banner still find it after this.
    if (auto& b = bannerView.get()) b->Destroy();
  } catch (...) {}
}

void IntitializeAdmobAds_KQ::HideBanner() {
  if (auto& b = bannerView.get()) b->Hide();
}

void IntitializeAdmobAds_KQ::ShowBanner() {
  try {
    if (auto& b = bannerView.get()) b->Show();
  } catch (...) {}
}

void IntitializeAdmobAds_KQ::HandleOnAdLoaded() { log::info("HandleAdLoaded event received"); }
void IntitializeAdmobAds_KQ::HandleOnAdFailedToLoad(const std::string& message) {
  log::info("HandleFailedToReceiveAd event received with message: " + message);
}
void IntitializeAdmobAds_KQ::HandleOnAdOpened() { log::info("HandleAdOpened event received"); }
void IntitializeAdmobAds_KQ::HandleOnAdClosed() { log::info("HandleAdClosed event received"); }
void IntitializeAdmobAds_KQ::HandleOnAdLeavingApplication() {
  log::info("HandleAdLeavingApplication event received");
}

// The interstitial handlers log the same texts as the banner ones, so a log line alone does not
// tell which ad it came from.
void IntitializeAdmobAds_KQ::HandleOnAdLoadedIntersital() { log::info("HandleAdLoaded event received"); }
void IntitializeAdmobAds_KQ::HandleOnAdFailedToLoadIntersital(const std::string& message) {
  log::info("HandleFailedToReceiveAd event received with message: " + message);
}
void IntitializeAdmobAds_KQ::HandleOnAdOpenedIntersital() { log::info("HandleAdOpened event received"); }
void IntitializeAdmobAds_KQ::HandleOnAdClosedIntersital() {
  // Loads the next interstitial as soon as this one closes, so that a later occasion can find it
  // ready.
  LoadInterstitialAd();
  log::info("HandleAdClosed event received");
}
void IntitializeAdmobAds_KQ::HandleOnAdLeavingApplicationIntersital() {
  log::info("HandleAdLeavingApplication event received");
}

void IntitializeAdmobAds_KQ::HandleRewardBasedVideoLoaded() {
  log::info("HandleRewardBasedVideoLoaded event received");
}

// Runs for any failed load, including those from set-up and reloadRewarded. The toast appears even
// when no object is waiting for the message.
void IntitializeAdmobAds_KQ::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  try {
    if (SceneObject* o = WatchRewardedVideoAd_KQ::callBackObject->get())
      o->sendMessage(WatchRewardedVideoAd_KQ::kRewardedVideoFailed);
    Toasts::current().show("Rewarded Ad Failed", true);
    log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  } catch (...) {}
}

void IntitializeAdmobAds_KQ::HandleRewardBasedVideoOpened() {
  log::info("HandleRewardBasedVideoOpened event received");
}
void IntitializeAdmobAds_KQ::HandleRewardBasedVideoStarted() {
  log::info("HandleRewardBasedVideoStarted event received");
}
void IntitializeAdmobAds_KQ::HandleRewardBasedVideoClosed() {
  log::info("HandleRewardBasedVideoClosed event received");
}

// The waiting object learns only that the video was watched; type and amount go to the log alone.
// The reload comes last and fetches the video for the next request.
void IntitializeAdmobAds_KQ::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
  try {
    if (SceneObject* o = WatchRewardedVideoAd_KQ::callBackObject->get())
      o->sendMessage(WatchRewardedVideoAd_KQ::kVideoWatches);
    log::info("HandleRewardBasedVideoRewarded event received for " + amountText(amount) + " " + type);
    reloadRewarded();
  } catch (...) {}
}

void IntitializeAdmobAds_KQ::HandleRewardBasedVideoLeftApplication() {
  log::info("HandleRewardBasedVideoLeftApplication event received");
}

// to_chars gives the shortest text that reads back as the same number, with a point in every
// locale: 10.0 becomes "10" and 0.5 becomes "0.5". It writes no terminator, so r.ptr marks the
// end; the longest double takes 24 characters, well within the 64.
std::string IntitializeAdmobAds_KQ::amountText(double amount) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, amount);
  return std::string(buf, r.ptr);
}

void IntitializeAdmobAds_KQ::describe(TypeBuilder<IntitializeAdmobAds_KQ>& t) {
  using A = IntitializeAdmobAds_KQ;
  // Only operations are registered; there are no fields, since what a scene can configure for
  // these ads sits in AssignAdIds_KQ.
  t.op("CallRewardBasedVideo", &A::CallRewardBasedVideo)
      .op("LoadRewardBasedVideo", &A::LoadRewardBasedVideo)
      .op("ShowRewardedAds", &A::ShowRewardedAds)
      .op("RequestAdmobInterstitial", &A::RequestAdmobInterstitial)
      .op("LoadInterstitialAd", &A::LoadInterstitialAd)
      .op("ShowAdmobInterstialAd", &A::ShowAdmobInterstialAd)
      .op("RequestBanner", &A::RequestBanner)
      .op("DestoryBanner", &A::DestoryBanner)
      .op("HideBanner", &A::HideBanner)
      .op("ShowBanner", &A::ShowBanner);
}

}  // namespace nook
