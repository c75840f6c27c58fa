/*
 * Checks which video client AdNetworks hands out. By default it is a simulated network that lists
 * the keys it was initialized with; a client set in its place receives the calls made through
 * video(). Both tests go through AdNetworks::current(), and a replacement lasts until the engine
 * restarts.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedVideoNetwork.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {
class AdClients : public EngineTest {};

class CountingVideo : public VideoNetworkClient {
 public:
  // The count lives in the test because ownership of the client moves to AdNetworks; the test's
  // int must outlive it.
  int* calls;
  explicit CountingVideo(int* c) : calls(c) {}
  void initialize(const std::string&) override { ++*calls; }
  bool isInitialized() const override { return *calls > 0; }
  const AdAudience& audience() const override { return audience_; }
  bool isReady(const std::string&) const override { return false; }
  void show(const std::string&, ResultCallback) override {}
  AdAudience audience_;
};
}  // namespace

TEST_F(AdClients, TheSimulatedVideoNetworkRecordsItsInitializations) {
  auto* video = dynamic_cast<SimulatedVideoNetwork*>(&AdNetworks::current().video());
  ASSERT_NE(video, nullptr);
  EXPECT_FALSE(video->isInitialized());
  video->initialize("key-1");
  video->initialize("key-2");
  EXPECT_TRUE(video->isInitialized());
  EXPECT_EQ(video->initializations(), (std::vector<std::string>{"key-1", "key-2"}));
  EXPECT_EQ(video->gameKey(), "key-2");
}

TEST_F(AdClients, EachRunStartsWithFreshClientsAndAReplacementServesItsRun) {
  int calls = 0;
  AdNetworks::current().setVideo(std::make_unique<CountingVideo>(&calls));
  AdNetworks::current().video().initialize("k");
  EXPECT_EQ(calls, 1);
  EXPECT_THROW(AdNetworks::current().setVideo(nullptr), std::invalid_argument);

  // The restart must drop the replacement: the cast shows the simulated type is back, and the
  // empty list shows it carries no earlier calls.
  restartEngine();
  auto* video = dynamic_cast<SimulatedVideoNetwork*>(&AdNetworks::current().video());
  ASSERT_NE(video, nullptr);
  EXPECT_TRUE(video->initializations().empty());
}
