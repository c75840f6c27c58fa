/*
 * Answers whether a network is available, from a forced setting if there is one, otherwise from a
 * fresh look at the system's interfaces on each call. No packets are sent, so an interface that is
 * up counts even if nothing beyond it responds.
 */
#include "platform/net/Reachability.h"

#include "platform/base/Log.h"
#include "platform/base/Settings.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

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

// A forced "reachable" reports the local network kind, not mobile data.
NetworkReachability Reachability::current() const {
  switch (force_) {
    case Force::Reachable:
      return NetworkReachability::ReachableViaLocalAreaNetwork;
    case Force::Unreachable:
      return NetworkReachability::NotReachable;
    case Force::None:
      break;
  }
  return fromInterfaces();
}

NetworkReachability Reachability::fromInterfaces() {
  ifaddrs* list = nullptr;
  // A failed query counts as no network, and there is no list to free.
  if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool local = false;
  bool carrier = false;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // An interface without an address can be listed with a null ifa_addr.
    if (!a->ifa_addr || !a->ifa_name) continue;
    int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = a->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
    // Matches by prefix: "wwan0" and "ppp0" are mobile data, while other names such as "eth0" are
    // local.
    if (std::strncmp(a->ifa_name, "wwan", 4) == 0 || std::strncmp(a->ifa_name, "ppp", 3) == 0) {
      carrier = true;
    } else {
      local = true;
    }
  }
  ::freeifaddrs(list);
  // Local wins when both kinds are up.
  if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkReachability::NotReachable;
}

}  // namespace nook
