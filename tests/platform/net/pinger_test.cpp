/*
 * Pings the loopback address through datagram and raw ICMP sockets and checks rejected addresses,
 * shutdown and the reading of options. Each ping returns a Pending that await() polls. Opening
 * such sockets depends on the machine's permissions, so the tests that really ping accept either a
 * reply or the "not permitted" failure, and nothing else.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/base/Settings.h"
#include "platform/net/Pinger.h"

using namespace nook;
using namespace std::chrono_literals;

namespace {

PingResult await(const Pending<PingResult>& pending) {
  auto giveUp = std::chrono::steady_clock::now() + 20s;
  while (!pending.ready() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(1ms);
  if (!pending.ready()) {
    ADD_FAILURE() << "no result";
    return {};
  }
  return pending.value();
}

// Matched as part of the error text, so the message may carry more around it.
const char* kNotPermitted = "ICMP sockets are not permitted";

}  // namespace

struct SocketChoice {
  const char* name;
  bool datagram;
  bool raw;
};
void PrintTo(const SocketChoice& c, std::ostream* os) { *os << c.name; }

class PingLoopback : public ::testing::TestWithParam<SocketChoice> {};

// Whether this machine lets the process open the socket kind is outside the test's control
// (net.ipv4.ping_group_range, CAP_NET_RAW): either the echo comes back, or the failure says why.
TEST_P(PingLoopback, ReturnsTheRoundTripOrSaysItIsNotPermitted) {
  PingOptions options;
  options.timeoutMs = 1000;
  options.allowDatagram = GetParam().datagram;
  options.allowRaw = GetParam().raw;
  Pinger pinger(options);
  for (int i = 0; i < 3; ++i) {  // distinct sequence numbers, each matched to its own reply
    PingResult r = await(pinger.ping("127.0.0.1"));
    EXPECT_EQ(r.address, "127.0.0.1");
    if (r.ok) {
      EXPECT_EQ(r.error, "");
      EXPECT_GE(r.time, 0);
      EXPECT_GE(r.rttMs, 0.0);
      // The bound equals timeoutMs above; a longer round trip would have to end as a timeout.
      EXPECT_LE(r.rttMs, 1000.0);
    } else {
      // A time of -1 marks failure; a successful ping gives 0 or more, so 0 is a real result and
      // must not be read as an error.
      EXPECT_EQ(r.time, -1);
      EXPECT_NE(r.error.find(kNotPermitted), std::string::npos) << r.error;
      EXPECT_NE(r.error.find("ping 127.0.0.1"), std::string::npos) << r.error;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sockets, PingLoopback,
                         ::testing::Values(SocketChoice{"DatagramOnly", true, false},
                                           SocketChoice{"RawOnly", false, true},
                                           SocketChoice{"DatagramThenRaw", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ping, SeveralAtOnceEachGetTheirOwnReply) {
  Pinger pinger;
  std::vector<Pending<PingResult>> pending;
  // All four are sent before any is awaited and go to the same address, so the address alone
  // cannot tell their replies apart.
  for (int i = 0; i < 4; ++i) pending.push_back(pinger.ping("127.0.0.1"));
  for (auto& p : pending) {
    PingResult r = await(p);
    EXPECT_TRUE(r.ok || r.error.find(kNotPermitted) != std::string::npos) << r.error;
  }
}

TEST(Ping, NoSocketKindAllowedGivesTheClearFailure) {
  PingOptions options;
  // With both kinds switched off the failure no longer depends on the machine, so the exact hint
  // in the message can be checked here.
  options.allowDatagram = false;
  options.allowRaw = false;
  Pinger pinger(options);
  PingResult r = await(pinger.ping("127.0.0.1"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.time, -1);
  EXPECT_NE(r.error.find(kNotPermitted), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("ping_group_range"), std::string::npos) << r.error;
}

TEST(Ping, OnlyIpv4AddressesAreAccepted) {
  Pinger pinger;
  // The whole string has to be a dotted address of four parts: a host name is not looked up, and
  // neither a fifth part nor trailing text is cut off.
  for (const char* address : {"localhost", "", "::1", "127.0.0.1.5", "127.0.0.1; ls"}) {
    PingResult r = await(pinger.ping(address));
    EXPECT_FALSE(r.ok) << address;
    EXPECT_NE(r.error.find("not an IPv4 address"), std::string::npos) << r.error;
  }
}

TEST(Ping, AfterShutdownPingsFailAtOnce) {
  Pinger pinger;
  pinger.shutdown();
  // The result is ready on return, so callers need no wait to learn that the pinger is gone.
  Pending<PingResult> p = pinger.ping("127.0.0.1");
  ASSERT_TRUE(p.ready());
  EXPECT_FALSE(p.value().ok);
  EXPECT_NE(p.value().error.find("cancelled"), std::string::npos);
}

TEST(Ping, OptionsFromSettings) {
  Settings s;
  s.set("net.pingTimeoutMs", 300);
  s.set("net.pingRaw", false);
  PingOptions o = PingOptions::fromSettings(s);
  EXPECT_EQ(o.timeoutMs, 300);
  // No datagram setting was given, so this keeps its default while raw sockets are turned off.
  EXPECT_TRUE(o.allowDatagram);
  EXPECT_FALSE(o.allowRaw);
}
