#pragma once
// Whether the device reports a network: any interface that is up, running, not loopback and has an
// IPv4 or IPv6 address. The setting "net.forceReachable" ("reachable" / "unreachable") overrides it.
#include <string>

namespace nook {

class Settings;

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,  // only mobile-data interfaces (wwan*, ppp*) are up
  ReachableViaLocalAreaNetwork = 2,
};

class Reachability {
 public:
  enum class Force { None, Reachable, Unreachable };

  explicit Reachability(Force force = Force::None) : force_(force) {}
  // Reads "net.forceReachable"; an unknown value is logged and ignored.
  explicit Reachability(const Settings& settings);

  NetworkReachability current() const;
  bool reachable() const { return current() != NetworkReachability::NotReachable; }

  void setForce(Force force) { force_ = force; }
  Force force() const { return force_; }

  // The machine's own answer, ignoring the override.
  static NetworkReachability fromInterfaces();

 private:
  Force force_;
};

}  // namespace nook
