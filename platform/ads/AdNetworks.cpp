/*
 * Keeps one client for each ad network of the running engine. The first call to current() makes
 * the holder with simulated clients and stores it in a slot that belongs to the run. Every setter
 * goes through one helper that refuses null, which is why the accessors can dereference without a
 * check.
 */
#include "platform/ads/AdNetworks.h"

#include <stdexcept>

#include "platform/ads/SimulatedAdMob.h"
#include "platform/ads/SimulatedAppLovin.h"
#include "platform/ads/SimulatedChartboost.h"
#include "platform/ads/SimulatedVideoNetwork.h"
#include "platform/scene/Engine.h"

namespace nook {

namespace {
RunStatic<std::shared_ptr<AdNetworks>> gNetworks;

template <class T>
void replace(std::unique_ptr<T>& slot, std::unique_ptr<T> client, const char* what) {
  if (!client) throw std::invalid_argument(std::string("AdNetworks::") + what + " needs a client");
  // The old client is destroyed here, so a reference taken earlier from an accessor must not be
  // used again.
  slot = std::move(client);
}
}  // namespace

AdNetworks::AdNetworks()
    : video_(std::make_unique<SimulatedVideoNetwork>()),
      admob_(std::make_unique<SimulatedAdMob>()),
      appLovin_(std::make_unique<SimulatedAppLovin>()),
      chartboost_(std::make_unique<SimulatedChartboost>()) {}
// Defined here because unique_ptr needs the complete client types to delete them.
AdNetworks::~AdNetworks() = default;

AdNetworks& AdNetworks::current() {
  Engine::current();  // throws when no engine runs: the clients belong to a run
  auto& slot = gNetworks.get();
  if (!slot) slot = std::make_shared<AdNetworks>();
  return *slot;
}

void AdNetworks::setVideo(std::unique_ptr<VideoNetworkClient> c) {
  replace(video_, std::move(c), "setVideo");
}
void AdNetworks::setAdMob(std::unique_ptr<AdMobClient> c) { replace(admob_, std::move(c), "setAdMob"); }
void AdNetworks::setAppLovin(std::unique_ptr<AppLovinClient> c) {
  replace(appLovin_, std::move(c), "setAppLovin");
}
void AdNetworks::setChartboost(std::unique_ptr<ChartboostClient> c) {
  replace(chartboost_, std::move(c), "setChartboost");
}

}  // namespace nook
