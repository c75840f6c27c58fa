#pragma once
// The AdMob client as the ad components see it: a banner, interstitials and the one shared
// rewarded video, each with the events the components subscribe to.
#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdPosition.h"

namespace nook {

// A fresh default request: no extras.
struct AdRequest {};

enum class AdSize { Banner, SmartBanner };

// Events every AdMob ad object raises.
struct AdMobAdEvents {
  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;  // the client's failure message
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;
};

class AdMobBannerView : public AdMobAdEvents {
 public:
  virtual ~AdMobBannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // A destroyed banner ignores every later call.
  virtual void Destroy() = 0;
  virtual bool destroyed() const = 0;
};

class AdMobInterstitialAd : public AdMobAdEvents {
 public:
  virtual ~AdMobInterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdMobRewardedVideo {
 public:
  virtual ~AdMobRewardedVideo() = default;
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  AdEvent<> OnAdLoaded;
  AdEvent<std::string> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdStarted;
  AdEvent<std::string, double> OnAdRewarded;  // reward type, amount
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;
};

class AdMobClient {
 public:
  virtual ~AdMobClient() = default;
  virtual const AdAudience& audience() const = 0;
  virtual std::shared_ptr<AdMobBannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                        AdPosition position) = 0;
  virtual std::shared_ptr<AdMobInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  // The client's single shared rewarded video.
  virtual AdMobRewardedVideo& RewardBasedVideo() = 0;
};

}  // namespace nook
