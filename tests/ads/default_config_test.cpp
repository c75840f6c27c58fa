/*
 * Starts an engine on the shipped settings file and checks that the ad components neither fetch a
 * remote configuration nor get a ping answer. The settings are merged before the engine starts,
 * both ad components are then added, and five seconds of frames give any update time to run before
 * the state is read.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ads/AssignAdIds_KQ.h"
#include "ads/CheckInternetConnectivity_KQ.h"
#include "platform/base/Settings.h"
#include "platform/services/Device.h"
#include "platform/services/RemoteConfig.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

// The shipped settings, as the game starts with them.
class ShippedSettings : public EngineTest {
 protected:
  void SetUp() override {
    std::string error = options.settings.mergeFile(sourcePath("content/config/default.json"), false);
    ASSERT_EQ(error, "");
    EngineTest::SetUp();
  }
};

}  // namespace

TEST_F(ShippedSettings, NameNoRemoteAddressAndTheAdLayerSendsNothing) {
  // The fallback "?" differs from the expected value, so a key missing from the file fails here
  // instead of passing unnoticed.
  EXPECT_EQ(engine->settings().getString("remoteConfig.url", "?"), "");
  EXPECT_EQ(engine->settings().getString(CheckInternetConnectivity_KQ::kPingTargetSetting, "?"), "");

  engine->createObject("AdConfig")->addComponent<AssignAdIds_KQ>();
  auto* check = engine->createObject("Connectivity")->addComponent<CheckInternetConnectivity_KQ>();
  // Stays unset until the callback runs, which separates a check that never answered from one that
  // answered no.
  std::optional<bool> connected;
  std::string why;
  check->CheckInternetConnection([&connected, &why](bool ok, PingResult p) {
    connected = ok;
    why = p.error;
  });
  runFor(5.0);  // past the ad settings update

  ASSERT_TRUE(connected.has_value());
  EXPECT_FALSE(*connected);
  EXPECT_NE(why.find("no ping target set"), std::string::npos) << why;
  EXPECT_FALSE(Device::current().remoteConfig().fetching());
  EXPECT_EQ(Device::current().remoteConfig().url(), "");
}
