#pragma once
// Desktop stand-in for the video ad network: makes no traffic and records what it was asked.
#include <string>
#include <vector>

#include "platform/ads/VideoNetworkClient.h"

namespace nook {

class SimulatedVideoNetwork : public VideoNetworkClient {
 public:
  void initialize(const std::string& gameKey) override;
  bool isInitialized() const override { return initialized_; }

  // The game keys of every initialize call, in order.
  const std::vector<std::string>& initializations() const { return initializations_; }
  // The key of the latest initialize call ("" before the first).
  const std::string& gameKey() const { return gameKey_; }

 private:
  bool initialized_ = false;
  std::string gameKey_;
  std::vector<std::string> initializations_;
};

}  // namespace nook
