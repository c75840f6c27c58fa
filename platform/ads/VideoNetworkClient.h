#pragma once
// The video ad network as the ad components see it. Only the operations the game calls are here;
// each platform (or the desktop simulation) supplies an implementation.
#include <functional>
#include <string>

#include "platform/ads/AdEvent.h"

namespace nook {

enum class ShowResult { Failed, Skipped, Finished };

class VideoNetworkClient {
 public:
  using ResultCallback = std::function<void(ShowResult)>;
  // The placement used when none is named.
  static constexpr const char* kDefaultPlacement = "video";

  virtual ~VideoNetworkClient() = default;

  // Starts the network's SDK with the game key of this app.
  virtual void initialize(const std::string& gameKey) = 0;
  virtual bool isInitialized() const = 0;
  virtual const AdAudience& audience() const = 0;
  // Whether an ad is ready on the placement ("" is the default one).
  virtual bool isReady(const std::string& placement = "") const = 0;
  // Shows the placement; `result` (if any) is called once when it ends.
  virtual void show(const std::string& placement = "", ResultCallback result = {}) = 0;
};

}  // namespace nook
