#pragma once
// The video ad network as the ad components see it. Only the operations the game calls are here;
// each platform (or the desktop simulation) supplies an implementation.
#include <string>

namespace nook {

class VideoNetworkClient {
 public:
  virtual ~VideoNetworkClient() = default;

  // Starts the network's SDK with the game key of this app.
  virtual void initialize(const std::string& gameKey) = 0;
  virtual bool isInitialized() const = 0;
};

}  // namespace nook
