#pragma once
// Desktop stand-in for the AppLovin client: preloads fill after the delay, shows test cards, and
// sends its text events by name to the registered listener object on a later frame.
#include "platform/ads/AppLovinClient.h"
#include "platform/ads/SimulatedClient.h"

namespace nook {

class SimulatedAppLovin : public AppLovinClient, public SimulatedClient {
 public:
  SimulatedAppLovin();

  const AdAudience& audience() const override { return audienceOf(); }
  void SetSdkKey(const std::string& key) override;
  void InitializeSdk() override;
  void SetUnityAdListener(const std::string& objectName) override;
  void PreloadInterstitial() override;
  bool HasPreloadedInterstitial() const override { return interstitialReady_; }
  void ShowInterstitial() override;
  void LoadRewardedInterstitial() override;
  bool IsIncentInterstitialReady() const override { return rewardedReady_; }
  void ShowRewardedInterstitial() override;

  // --- test API
  const std::string& sdkKey() const { return sdkKey_; }
  const std::string& listener() const { return listener_; }
  void setInterstitialReady(bool ready) { interstitialReady_ = ready; }
  void setRewardedReady(bool ready) { rewardedReady_ = ready; }
  // Sends an event text to the listener object now, as the client does.
  void deliver(const std::string& event);
  const std::vector<std::string>& sentEvents() const { return sent_; }

 private:
  void send(std::string event);

  std::string sdkKey_;
  std::string listener_;
  bool interstitialReady_ = false;
  bool rewardedReady_ = false;
  std::vector<std::string> sent_;
};

}  // namespace nook
