#pragma once
// The listeners of the Chartboost and AppLovin clients, and the loading panel that hides itself.
// The two listeners live on the object the splash keeps, so events sent by name always find them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ads/AssignAdIds_KQ.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

// Subscribed to the Chartboost client's delegate events while enabled; pauses the game's audio
// while a Chartboost interstitial is on screen.
class ChartBoostListeners_KQ : public Component {
 public:
  void onEnable() override;
  void onDisable() override;

  void didFailToLoadInterstitial(const std::string& location, const std::string& error);
  void didDismissInterstitial(const std::string& location);
  void didCloseInterstitial(const std::string& location);
  void didClickInterstitial(const std::string& location);
  void didCacheInterstitial(const std::string& location);
  bool shouldDisplayInterstitial(const std::string& location);
  void didDisplayInterstitial(const std::string& location);
  void didFailToLoadMoreApps(const std::string& location, const std::string& error);
  void didDismissMoreApps(const std::string& location);
  void didCloseMoreApps(const std::string& location);
  void didClickMoreApps(const std::string& location);
  void didCacheMoreApps(const std::string& location);
  bool shouldDisplayMoreApps(const std::string& location);
  void didDisplayMoreApps(const std::string& location);
  void didFailToRecordClick(const std::string& location, const std::string& error);
  void didFailToLoadRewardedVideo(const std::string& location, const std::string& error);
  void didDismissRewardedVideo(const std::string& location);
  void didCloseRewardedVideo(const std::string& location);
  void didClickRewardedVideo(const std::string& location);
  void didCacheRewardedVideo(const std::string& location);
  bool shouldDisplayRewardedVideo(const std::string& location);
  void didCompleteRewardedVideo(const std::string& location, int reward);
  void didDisplayRewardedVideo(const std::string& location);
  void didCacheInPlay(const std::string& location);
  void didFailToLoadInPlay(const std::string& location, const std::string& error);
  void didPauseClickForConfirmation();

  static void describe(TypeBuilder<ChartBoostListeners_KQ>&) {}

 private:
  void pauseAudio(bool paused);
  std::vector<std::pair<int, uint64_t>> subscriptions_;  // event index, token
  bool pausedAudio_ = false;
};

// Sets up the AppLovin client (when it starts with ads on, or on the first frame ads are on) and
// answers its text events.
class IntiizeLovin_KQ : public Component {
 public:
  void start() override;
  void update() override;
  void onAppLovinEventReceived(std::string ev);

  static void describe(TypeBuilder<IntiizeLovin_KQ>& t);

 private:
  void setUpClient();
  AdsSetUp setUp_;
};

// The loading panel: hidden when it starts.
class LoadScreenWithNativeAd_KQ : public Component {
 public:
  void start() override;
  static void describe(TypeBuilder<LoadScreenWithNativeAd_KQ>&) {}
};

}  // namespace nook
