#pragma once
// One ICMP echo to an IPv4 address, on a worker thread. Uses an unprivileged ICMP datagram socket;
// falls back to a raw socket where the process may open one. The result arrives as a Pending.
#include "platform/base/Pending.h"

#include <memory>
#include <string>

namespace nook {

class Settings;

struct PingResult {
  bool ok = false;    // an echo reply arrived in time
  int time = -1;      // round trip in whole milliseconds, -1 unless ok
  double rttMs = -1;  // the same, unrounded
  std::string address;
  std::string error;  // "" when ok
};

struct PingOptions {
  int timeoutMs = 2000;       // "net.pingTimeoutMs": no reply by then fails the ping
  bool allowDatagram = true;  // "net.pingDatagram"
  bool allowRaw = true;       // "net.pingRaw": raw socket fallback (needs CAP_NET_RAW)
  // "net.pingSimulatedMs": when 0 or more, nothing is sent and every ping answers at once with
  // this round trip (the ad demo's stand-in for the network).
  int simulatedMs = -1;

  static PingOptions fromSettings(const Settings& settings);
  // What a ping answers when simulated: at once, ok, with `simulatedMs` as its round trip.
  PingResult simulatedAnswer(const std::string& address) const;
};

class Pinger {
 public:
  explicit Pinger(PingOptions options = {});
  ~Pinger();  // shutdown()
  Pinger(const Pinger&) = delete;
  Pinger& operator=(const Pinger&) = delete;

  // `address` is a dotted IPv4 address ("127.0.0.1"); anything else fails at once.
  Pending<PingResult> ping(const std::string& address);

  // Pings in flight end at once with an error; later pings fail at once.
  void shutdown();

  const PingOptions& options() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nook
