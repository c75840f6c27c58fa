#pragma once
// The AdMob adapter: owns the app's banner, interstitial and the shared rewarded video, loads them
// when it starts, answers and shows them for the interstitial and rewarded callers, reloads them
// after use and relays the rewarded video's outcome to the rewarded dispatcher's callback object.
// All its state is run-wide, so it outlives the scene that started it.
#include <memory>
#include <string>

#include "ads/AssignAdIds_KQ.h"
#include "platform/ads/AdMobClient.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace nook {

template <class T>
class TypeBuilder;

class IntitializeAdmobAds_KQ : public Component {
 public:
  static RunStatic<std::shared_ptr<AdMobBannerView>> bannerView;
  static RunStatic<std::shared_ptr<AdMobInterstitialAd>> interstitial;
  static RunStatic<AdMobRewardedVideo*> rewardBasedVideo;
  static RunStatic<Handle<IntitializeAdmobAds_KQ>> _instance;

  // The ads are requested when the component starts with ads on, or on the first frame ads are on.
  void start() override;
  void update() override;

  void CallRewardBasedVideo();
  void LoadRewardBasedVideo();
  static void reloadRewarded();  // what LoadRewardBasedVideo does, for the run-wide handlers
  void ShowRewardedAds();
  bool HasRewardedAvaiable();
  void RequestAdmobInterstitial();
  void LoadInterstitialAd();
  void ShowAdmobInterstialAd();
  bool HasAdmobInterstialAvaible();
  void RequestBanner();
  void DestoryBanner();
  void HideBanner();
  void ShowBanner();

  // Banner events.
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();
  // Interstitial events.
  void HandleOnAdLoadedIntersital();
  void HandleOnAdFailedToLoadIntersital(const std::string& message);
  void HandleOnAdOpenedIntersital();
  void HandleOnAdClosedIntersital();
  void HandleOnAdLeavingApplicationIntersital();
  // Rewarded video events. The shared rewarded video is subscribed once per run, so each of its
  // events is handled once however many set-ups ran; the handlers need no component.
  static void HandleRewardBasedVideoLoaded();
  static void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  static void HandleRewardBasedVideoOpened();
  static void HandleRewardBasedVideoStarted();
  static void HandleRewardBasedVideoClosed();
  static void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
  static void HandleRewardBasedVideoLeftApplication();

  // The amount as a decimal text: "10", "2.5".
  static std::string amountText(double amount);

  static void describe(TypeBuilder<IntitializeAdmobAds_KQ>& t);

 private:
  void setUp();
  AdsSetUp setUp_;

  template <class Ad>
  void subscribe(Ad& ad, bool isBanner);
};

}  // namespace nook
