/*
 * Checks that the "net.forceReachable" setting overrides the network state and that, with no
 * force, the answer is the one fromInterfaces() gives. The force is taken from the settings when a
 * Reachability is built and can be changed later with setForce().
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/net/Reachability.h"

using namespace nook;

TEST(Reachability, TheSettingForcesTheAnswer) {
  struct Case {
    const char* value;
    Reachability::Force force;
  };
  for (Case c :
       {Case{"reachable", Reachability::Force::Reachable},
        Case{"unreachable", Reachability::Force::Unreachable}, Case{"", Reachability::Force::None}}) {
    Settings s;
    s.set("net.forceReachable", c.value);
    Reachability r(s);
    EXPECT_EQ(r.force(), c.force) << c.value;
  }
  Settings s;
  s.set("net.forceReachable", "reachable");
  EXPECT_EQ(Reachability(s).current(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_TRUE(Reachability(s).reachable());
  s.set("net.forceReachable", "unreachable");
  EXPECT_EQ(Reachability(s).current(), NetworkReachability::NotReachable);
  EXPECT_FALSE(Reachability(s).reachable());
}

TEST(Reachability, UnforcedItIsTheInterfacesAnswer) {
  Reachability r;
  // Compared with fromInterfaces() and not with a fixed value, because the machine running the
  // test may or may not have a network.
  EXPECT_EQ(r.current(), Reachability::fromInterfaces());
  r.setForce(Reachability::Force::Unreachable);
  EXPECT_FALSE(r.reachable());
  // Dropping the force brings back the interfaces' answer; the forced one is not remembered.
  r.setForce(Reachability::Force::None);
  EXPECT_EQ(r.current(), Reachability::fromInterfaces());
}

TEST(Reachability, AnUnknownSettingIsReportedAndIgnored) {
  // Clears earlier messages first, so that contains() below can only match a warning logged by
  // this test.
  log::clearCaptured();
  Settings s;
  s.set("net.forceReachable", "always");
  Reachability r(s);
  EXPECT_EQ(r.force(), Reachability::Force::None);
  EXPECT_TRUE(log::contains(LogLevel::Warning,
                            "settings: \"net.forceReachable\" is \"always\"; expected \"\", \"reachable\" or "
                            "\"unreachable\"; using the interfaces"));
}
