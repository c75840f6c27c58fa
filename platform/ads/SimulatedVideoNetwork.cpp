#include "platform/ads/SimulatedVideoNetwork.h"

namespace nook {

void SimulatedVideoNetwork::initialize(const std::string& gameKey) {
  initializations_.push_back(gameKey);
  gameKey_ = gameKey;
  initialized_ = true;
}

}  // namespace nook
