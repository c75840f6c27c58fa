#pragma once
// Desktop stand-in for the Chartboost client: interstitials cached per location after the delay,
// shown as test cards, with the delegate events in the client's order.
#include <set>

#include "platform/ads/ChartboostClient.h"
#include "platform/ads/SimulatedClient.h"

namespace nook {

class SimulatedChartboost : public ChartboostClient, public SimulatedClient {
 public:
  SimulatedChartboost();

  const AdAudience& audience() const override { return audienceOf(); }
  bool hasInterstitial(const std::string& location) const override { return cached_.count(location) > 0; }
  void showInterstitial(const std::string& location) override;
  void cacheInterstitial(const std::string& location) override;

  // Test API: an interstitial cached at `location` or not, at once.
  void setCached(const std::string& location, bool cached);

 private:
  std::set<std::string> cached_;
};

}  // namespace nook
