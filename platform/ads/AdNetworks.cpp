#include "platform/ads/AdNetworks.h"

#include <stdexcept>

#include "platform/ads/SimulatedVideoNetwork.h"
#include "platform/scene/Engine.h"

namespace nook {

namespace {
RunStatic<std::shared_ptr<AdNetworks>> gNetworks;
}

AdNetworks::AdNetworks() : video_(std::make_unique<SimulatedVideoNetwork>()) {}
AdNetworks::~AdNetworks() = default;

AdNetworks& AdNetworks::current() {
  Engine::current();  // throws when no engine runs: the clients belong to a run
  auto& slot = gNetworks.get();
  if (!slot) slot = std::make_shared<AdNetworks>();
  return *slot;
}

void AdNetworks::setVideo(std::unique_ptr<VideoNetworkClient> client) {
  if (!client) throw std::invalid_argument("AdNetworks::setVideo needs a client");
  video_ = std::move(client);
}

}  // namespace nook
