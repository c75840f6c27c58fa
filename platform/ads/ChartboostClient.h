#pragma once
// The Chartboost client as the ad components see it: interstitials at named locations and the
// client's delegate events. The three "should display" events ask their handlers; the ad is shown
// only when every handler answers true.
#include <string>

#include "platform/ads/AdEvent.h"

namespace nook {

class ChartboostClient {
 public:
  virtual ~ChartboostClient() = default;
  virtual const AdAudience& audience() const = 0;
  virtual bool hasInterstitial(const std::string& location) const = 0;
  virtual void showInterstitial(const std::string& location) = 0;
  virtual void cacheInterstitial(const std::string& location) = 0;

  // Errors arrive as the client renders them ("NO_AD_FOUND", "INTERNAL", ...).
  AdEvent<std::string, std::string> didFailToLoadInterstitial;  // location, error
  AdEvent<std::string> didDismissInterstitial;
  AdEvent<std::string> didCloseInterstitial;
  AdEvent<std::string> didClickInterstitial;
  AdEvent<std::string> didCacheInterstitial;
  AdEvent<std::string> didDisplayInterstitial;
  AdEvent<std::string, std::string> didFailToLoadMoreApps;
  AdEvent<std::string> didDismissMoreApps;
  AdEvent<std::string> didCloseMoreApps;
  AdEvent<std::string> didClickMoreApps;
  AdEvent<std::string> didCacheMoreApps;
  AdEvent<std::string> didDisplayMoreApps;
  AdEvent<std::string, std::string> didFailToRecordClick;
  AdEvent<std::string, std::string> didFailToLoadRewardedVideo;
  AdEvent<std::string> didDismissRewardedVideo;
  AdEvent<std::string> didCloseRewardedVideo;
  AdEvent<std::string> didClickRewardedVideo;
  AdEvent<std::string> didCacheRewardedVideo;
  AdEvent<std::string, int> didCompleteRewardedVideo;  // location, reward
  AdEvent<std::string> didDisplayRewardedVideo;
  AdEvent<std::string> didCacheInPlay;
  AdEvent<std::string, std::string> didFailToLoadInPlay;
  AdEvent<> didPauseClickForConfirmation;

  // Asked before showing; the subscriber's answer decides.
  using Ask = std::function<bool(const std::string& location)>;
  Ask shouldDisplayInterstitial;
  Ask shouldDisplayMoreApps;
  Ask shouldDisplayRewardedVideo;
};

}  // namespace nook
