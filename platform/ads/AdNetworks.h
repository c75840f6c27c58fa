#pragma once
// The ad network clients of one run. Made on first use with the simulated clients; a platform build
// or a test puts its own client in place before the game asks for it.
#include <memory>

namespace nook {

class VideoNetworkClient;
class AdMobClient;
class AppLovinClient;
class ChartboostClient;

class AdNetworks {
 public:
  AdNetworks();
  ~AdNetworks();
  AdNetworks(const AdNetworks&) = delete;
  AdNetworks& operator=(const AdNetworks&) = delete;

  // The running engine's clients; a new engine starts with fresh ones.
  static AdNetworks& current();

  VideoNetworkClient& video() { return *video_; }
  AdMobClient& admob() { return *admob_; }
  AppLovinClient& appLovin() { return *appLovin_; }
  ChartboostClient& chartboost() { return *chartboost_; }
  void setVideo(std::unique_ptr<VideoNetworkClient> client);
  void setAdMob(std::unique_ptr<AdMobClient> client);
  void setAppLovin(std::unique_ptr<AppLovinClient> client);
  void setChartboost(std::unique_ptr<ChartboostClient> client);

 private:
  std::unique_ptr<VideoNetworkClient> video_;
  std::unique_ptr<AdMobClient> admob_;
  std::unique_ptr<AppLovinClient> appLovin_;
  std::unique_ptr<ChartboostClient> chartboost_;
};

}  // namespace nook
