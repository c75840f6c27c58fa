// The desktop's answer to "is there a network": the machine's interfaces.
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace nook {

NetworkReachability Reachability::fromInterfaces() {
  ifaddrs* list = nullptr;
  // A failed query counts as having no network.
  if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool local = false;
  bool carrier = false;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // The system may list an interface without an address, so the pointer is tested before its
    // family is read.
    if (!a->ifa_addr || !a->ifa_name) continue;
    int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = a->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
    // Compares prefixes only: "wwan0" and "ppp1" count as mobile data, "wlan0" as local.
    if (std::strncmp(a->ifa_name, "wwan", 4) == 0 || std::strncmp(a->ifa_name, "ppp", 3) == 0) {
      carrier = true;
    } else {
      local = true;
    }
  }
  ::freeifaddrs(list);
  // Local wins when both kinds are up, whatever their order in the list.
  if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkReachability::NotReachable;
}

}  // namespace nook
