/*
 * Lets a text setting override the machine's own answer about the network. The setting is read
 * once, in the constructor; afterwards only setForce() changes the override. Without one,
 * current() queries the interfaces afresh on each call.
 */
#include "platform/net/Reachability.h"

#include "platform/base/Log.h"
#include "platform/base/Settings.h"

namespace nook {

Reachability::Reachability(const Settings& settings) : force_(Force::None) {
  std::string value = settings.getString("net.forceReachable", "");
  if (value == "reachable") {
    force_ = Force::Reachable;
  } else if (value == "unreachable") {
    force_ = Force::Unreachable;
  } else if (!value.empty()) {
    log::warn("settings: \"net.forceReachable\" is \"" + value +
              "\"; expected \"\", \"reachable\" or \"unreachable\"; using the interfaces");
  }
}

NetworkReachability Reachability::current() const {
  switch (force_) {
    case Force::Reachable:
      // A forced yes counts as a local network, not as mobile data.
      return NetworkReachability::ReachableViaLocalAreaNetwork;
    case Force::Unreachable:
      return NetworkReachability::NotReachable;
    case Force::None:
      break;
  }
  return fromInterfaces();
}

}  // namespace nook
