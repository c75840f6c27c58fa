#pragma once
// What the simulated ad clients share: no traffic; fill, no-fill or an error, a load delay and the
// rewarded result from settings ("ads.sim.fill" = "fill" | "nofill" | "error", "ads.sim.loadDelay"
// in seconds (1), "ads.sim.rewardedResult" = "finished" | "skipped" | "failed"; each also per
// network as "ads.sim.<network>.<key>") and from the test API; every call recorded; events on a
// later frame through the ad screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/VideoNetworkClient.h"

namespace nook {

class Settings;

enum class AdFill { Fill, NoFill, Error };

struct SimulatedAdBehaviour {
  AdFill fill = AdFill::Fill;
  double loadDelay = 1.0;
  ShowResult rewardedResult = ShowResult::Finished;

  // `network`: "admob", "applovin", "chartboost" or "video".
  static SimulatedAdBehaviour fromSettings(const Settings& settings, const std::string& network);
};

class SimulatedClient {
 public:
  explicit SimulatedClient(std::string network);
  virtual ~SimulatedClient();

  // --- test API
  SimulatedAdBehaviour& behaviour() { return behaviour_; }
  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // How many recorded calls start with `prefix`.
  int count(const std::string& prefix) const;

  const AdAudience& audienceOf() const { return audience_; }
  // Expires when the client goes; what the client made checks it before calling back.
  std::weak_ptr<bool> aliveToken() const { return alive_; }

 protected:
  void record(std::string call);
  // Runs `f` on a later frame unless this client is gone by then.
  void later(double delaySeconds, std::function<void()> f);
  double loadDelay() const { return behaviour_.loadDelay; }
  bool fills() const { return behaviour_.fill == AdFill::Fill; }
  // The failure message of a load that did not fill.
  std::string loadFailure() const;
  // How a rewarded card that closes by itself ends.
  AdCardEnd headlessRewardedEnd() const;

  std::string network_;
  SimulatedAdBehaviour behaviour_;
  AdAudience audience_;

 private:
  std::vector<std::string> calls_;
  std::shared_ptr<bool> alive_;
};

}  // namespace nook
