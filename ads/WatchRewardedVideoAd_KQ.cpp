/*
 * Chooses which ad network plays a rewarded video and sends the result to the object that asked. A
 * request passes the ads-on and network checks, then waits for the internet check's answer, which
 * leads to one of the network orders or to AdMob alone. Each order shows the first video that is
 * ready and starts loads for networks it found empty. The callback object and the dispatcher's own
 * handle are run-wide, so a requester must name itself before it asks.
 */
#include "ads/WatchRewardedVideoAd_KQ.h"

#include "ads/AssignAdIds_KQ.h"
#include "ads/CheckInternetConnectivity_KQ.h"
#include "ads/IntitializeAdmobAds_KQ.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AppLovinClient.h"
#include "platform/base/Log.h"
#include "platform/net/Reachability.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/Toasts.h"
#include "platform/store/KeyValueStore.h"

namespace nook {

RunStatic<ObjectRef> WatchRewardedVideoAd_KQ::callBackObject;
RunStatic<Handle<WatchRewardedVideoAd_KQ>> WatchRewardedVideoAd_KQ::instance;

namespace {
void toast(const char* text) { Toasts::current().show(text, true); }

// The AdMob adapter, or none: without it AdMob has nothing loaded and nothing to load.
IntitializeAdmobAds_KQ* admob() { return IntitializeAdmobAds_KQ::_instance->get(); }
bool admobLoaded() { return admob() && admob()->HasRewardedAvaiable(); }
void admobShow() {
  if (auto* a = admob()) a->ShowRewardedAds();
}
void admobLoad() {
  if (auto* a = admob()) a->LoadRewardBasedVideo();
}
AppLovinClient& lovin() { return AdNetworks::current().appLovin(); }
VideoNetworkClient& video() { return AdNetworks::current().video(); }
}  // namespace

// The dispatcher started last is the one requesters reach.
void WatchRewardedVideoAd_KQ::start() { instance = Handle<WatchRewardedVideoAd_KQ>(this); }

void WatchRewardedVideoAd_KQ::tellCallBackObject(const char* message) {
  // A requester that is gone by the time the outcome arrives simply gets no message.
  if (SceneObject* o = callBackObject->get()) o->sendMessage(message);
}

bool WatchRewardedVideoAd_KQ::videosOffered() { return AssignAdIds_KQ::adsActive(); }

bool WatchRewardedVideoAd_KQ::noNetwork() { return !Device::current().reachability().reachable(); }

void WatchRewardedVideoAd_KQ::CallRewardedAd() {
  try {
    // The refusals in this method only show a toast; the callback object is sent nothing.
    if (!videosOffered()) {
      toast("Sorry,No Video Ad Available.");
      return;
    }
    if (noNetwork()) {
      toast("Sorry,No Internet Connection");
      return;
    }
    CheckInternetConnectivity_KQ* check = CheckInternetConnectivity_KQ::_instance->get();
    if (!check) return;  // no check to ask: no video, and nothing more to say
    // The answer arrives later, when this dispatcher may be gone, so the callback holds a handle
    // and not the bare pointer.
    Handle<WatchRewardedVideoAd_KQ> self(this);
    check->CheckInternetConnection([self](bool resp, PingResult p) {
      if (auto* d = self.get()) d->InternetResponce(resp, std::move(p));
    });
  } catch (...) {}
}

void WatchRewardedVideoAd_KQ::InternetResponce(bool resp, PingResult) {
  if (resp) {
    CallToRewardedAd();
    return;
  }
  toast("Sorry, Internet Seems to be slow.");
  // On a slow connection only AdMob is tried: a loaded video is shown, otherwise one is loaded for
  // a later tap and the request ends.
  if (admobLoaded())
    admobShow();
  else
    admobLoad();
}

void WatchRewardedVideoAd_KQ::CallToRewardedAd() {
  AssignAdIds_KQ* config = AssignAdIds_KQ::instance->get();
  int fallback = config ? config->rewarded_ads_sequence : 0;
  // A stored order wins over the configured one. With 2 stored, AppLovin goes first whatever the
  // config says; with nothing stored and no config object the order is 0, AdMob first.
  rewardedAdsSequence = Device::current().store().getInt("rewarded_ads_sequence", fallback);
  switch (rewardedAdsSequence) {
    case 0:
      CallRewardedAdPerAdmobe();
      break;
    case 1:
      CallRewardedAdPerVideoNetwork();
      break;
    case 2:
      CallRewardedAdPerLovin();
      break;
    case 3:
      CallRewardedAdIronSource();
      break;
    default:
      break;  // no network order: nothing happens
  }
}

void WatchRewardedVideoAd_KQ::fail() {
  // The requester reacts to the message before this toast is shown.
  tellCallBackObject(kRewardedVideoFailed);
  toast("Sorry,No Video Available");
}

void WatchRewardedVideoAd_KQ::showVideoNetwork() {
  Handle<WatchRewardedVideoAd_KQ> self(this);
  // This network reports through the callback given here, while AppLovin's payout arrives through
  // its own listener.
  video().show(kRewardedPlacement, [self](ShowResult r) {
    if (auto* d = self.get()) d->AdCallbackhanler(r);
  });
}

void WatchRewardedVideoAd_KQ::CallRewardedAdPerAdmobe() {
  try {
    // Checked again because this order is also registered as an op and can be called without
    // CallRewardedAd.
    if (noNetwork()) {
      toast("Sorry,No Internet Connection");
      return;
    }
    if (admobLoaded()) {
      admobShow();
      return;
    }
    // The load serves a later request; this one moves on to the video network and then to
    // AppLovin.
    admobLoad();
    if (video().isReady(kRewardedPlacement)) {
      showVideoNetwork();
    } else if (lovin().IsIncentInterstitialReady()) {
      lovin().ShowRewardedInterstitial();
    } else {
      // No network has a video ready, and a load just started cannot serve this request, so it
      // fails now.
      lovin().LoadRewardedInterstitial();
      fail();
    }
  } catch (...) {}
}

void WatchRewardedVideoAd_KQ::CallRewardedAdPerVideoNetwork() {
  try {
    if (noNetwork()) {
      toast("Sorry,No Internet Connection");
      return;
    }
    // Here the video network goes first, then AdMob, then AppLovin.
    if (video().isReady(kRewardedPlacement)) {
      showVideoNetwork();
      return;
    }
    if (admobLoaded()) {
      admobShow();
      return;
    }
    admobLoad();
    if (lovin().IsIncentInterstitialReady()) {
      lovin().ShowRewardedInterstitial();
    } else {
      lovin().LoadRewardedInterstitial();
      fail();
    }
  } catch (...) {}
}

// Has no order of its own, so sequence 3 behaves exactly like sequence 1.
void WatchRewardedVideoAd_KQ::CallRewardedAdIronSource() { CallRewardedAdPerVideoNetwork(); }

void WatchRewardedVideoAd_KQ::CallRewardedAdPerLovin() {
  try {
    if (noNetwork()) {
      toast("Sorry,No Internet Connection");
      return;
    }
    if (lovin().IsIncentInterstitialReady()) {
      lovin().ShowRewardedInterstitial();
      return;
    }
    // AppLovin came first and was empty, so it is refilled before the video network and AdMob are
    // tried in turn.
    lovin().LoadRewardedInterstitial();
    if (video().isReady(kRewardedPlacement)) {
      showVideoNetwork();
    } else if (admobLoaded()) {
      admobShow();
    } else {
      admobLoad();
      fail();
    }
  } catch (...) {}
}

void WatchRewardedVideoAd_KQ::AdCallbackhanler(ShowResult result) {
  try {
    switch (result) {
      case ShowResult::Failed:
        tellCallBackObject(kRewardedVideoFailed);
        toast("Rewarded Ad Failed");
        break;
      // A skipped video neither pays nor counts as failed: the requester hears nothing, so its
      // popup stays open.
      case ShowResult::Skipped:
        log::info("Ad Skipped");
        break;
      case ShowResult::Finished:
        log::info("Ad Finished. Rewarding player...");
        tellCallBackObject(kVideoWatches);
        break;
    }
  } catch (...) {}
}

void WatchRewardedVideoAd_KQ::describe(TypeBuilder<WatchRewardedVideoAd_KQ>& t) {
  using W = WatchRewardedVideoAd_KQ;
  // CallToRewardedAd overwrites this field on each request, so a value set beforehand does not
  // choose the order.
  t.field("rewardedAdsSequence", &W::rewardedAdsSequence)
      .op("CallRewardedAd", &W::CallRewardedAd)
      .op("CallToRewardedAd", &W::CallToRewardedAd)
      .op("CallRewardedAdPerAdmobe", &W::CallRewardedAdPerAdmobe)
      .op("CallRewardedAdPerLovin", &W::CallRewardedAdPerLovin)
      .op("CallRewardedAdIronSource", &W::CallRewardedAdIronSource);
}

}  // namespace nook
