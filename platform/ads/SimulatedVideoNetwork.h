#pragma once
// Desktop stand-in for the video ad network: makes no traffic and records what it was asked. After
// initialize, the placements "video" and "rewardedVideo" load after the delay (when they fill) and
// load again after each show.
#include <map>
#include <string>
#include <vector>

#include "platform/ads/SimulatedClient.h"
#include "platform/ads/VideoNetworkClient.h"

namespace nook {

class SimulatedVideoNetwork : public VideoNetworkClient, public SimulatedClient {
 public:
  static constexpr const char* kRewardedPlacement = "rewardedVideo";

  SimulatedVideoNetwork();

  void initialize(const std::string& gameKey) override;
  bool isInitialized() const override { return initialized_; }
  const AdAudience& audience() const override { return audienceOf(); }
  bool isReady(const std::string& placement = "") const override;
  void show(const std::string& placement = "", ResultCallback result = {}) override;

  // The game keys of every initialize call, in order.
  const std::vector<std::string>& initializations() const { return initializations_; }
  // The key of the latest initialize call ("" before the first).
  const std::string& gameKey() const { return gameKey_; }
  // Test API: a placement ready or not, at once.
  void setReady(const std::string& placement, bool ready);

 private:
  static std::string name(const std::string& placement);
  void load(const std::string& placement);

  bool initialized_ = false;
  std::string gameKey_;
  std::vector<std::string> initializations_;
  std::map<std::string, bool> ready_;
};

}  // namespace nook
