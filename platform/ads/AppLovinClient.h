#pragma once
// The AppLovin client as the ad components see it. Its events are texts ("LOADEDINTER",
// "HIDDENINTER", "LOADFAILED", "REWARDAPPROVEDINFO|amount|currency", ...) sent by name, as the
// message "onAppLovinEventReceived", to the scene object registered with SetUnityAdListener.
#include <string>

#include "platform/ads/AdEvent.h"

namespace nook {

class AppLovinClient {
 public:
  static constexpr const char* kEventOperation = "onAppLovinEventReceived";

  virtual ~AppLovinClient() = default;
  virtual const AdAudience& audience() const = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void InitializeSdk() = 0;
  virtual void SetUnityAdListener(const std::string& objectName) = 0;
  virtual void PreloadInterstitial() = 0;
  virtual bool HasPreloadedInterstitial() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual void LoadRewardedInterstitial() = 0;
  virtual bool IsIncentInterstitialReady() const = 0;
  virtual void ShowRewardedInterstitial() = 0;
};

}  // namespace nook
