#pragma once
// The ad network clients of one run. Made on first use with the simulated clients; a platform build
// or a test puts its own client in place before the game asks for it.
#include <memory>

namespace nook {

class VideoNetworkClient;

class AdNetworks {
 public:
  AdNetworks();
  ~AdNetworks();
  AdNetworks(const AdNetworks&) = delete;
  AdNetworks& operator=(const AdNetworks&) = delete;

  // The running engine's clients; a new engine starts with fresh ones.
  static AdNetworks& current();

  VideoNetworkClient& video() { return *video_; }
  void setVideo(std::unique_ptr<VideoNetworkClient> client);

 private:
  std::unique_ptr<VideoNetworkClient> video_;
};

}  // namespace nook
