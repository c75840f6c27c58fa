// The browser's answer to "is there a network": whether it says it is online.
#include "platform/net/Reachability.h"

extern "C" int nook_online();

namespace nook {

NetworkReachability Reachability::fromInterfaces() {
  return nook_online() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace nook
