// The rewarded video dispatcher: its gates and toasts, the connectivity branch, the four network
// orders and the video network's results, on the simulated networks.
#include "tests/ads/AdTest.h"

using namespace nook;
using namespace nook::test;

namespace {

// Runs the dispatcher with ads on and a requester waiting, and with call lists and toasts emptied
// after set-up, so that whatever a test finds there comes from its own request.
class Dispatcher : public AdTest {
 protected:
  void SetUp() override {
    AdTest::SetUp();
    remote(R"({"showAds": true})");
    createAdLayer();
    dispatcher = createDispatcher();
    lock = createRequester();
    for (SimulatedClient* c : std::initializer_list<SimulatedClient*>{&admob(), &lovin(), &video()})
      c->clearCalls();
    video().initialize("k");  // both placements load after the (long) delay: not ready yet
    video().clearCalls();
    Toasts::current().clear();
  }
  void request(int sequence) {
    // The dispatcher takes its network order from the store on each call, so the order can be
    // changed between requests without creating it again.
    store().setInt("rewarded_ads_sequence", sequence);
    dispatcher->CallRewardedAd();
    step(3);  // the check answers at once
  }

  WatchRewardedVideoAd_KQ* dispatcher = nullptr;
  AdRequester* lock = nullptr;
};

// One setting of the gates. The last field says whether the request gets past them, which is seen
// from the order number having been read.
struct GateCase {
  const char* name;
  const char* remoteJson;
  bool testing;
  const char* reachable;
  std::vector<std::string> toasts;
  bool checked;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes. It must stay in the same namespace as GateCase.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class DispatcherGate : public Dispatcher, public ::testing::WithParamInterface<GateCase> {};

}  // namespace

TEST_P(DispatcherGate, ShowsItsToastAndGoesNoFurther) {
  const GateCase& c = GetParam();
  remote(c.remoteJson);  // the cached copy is read when first used: a new run
  restartEngine();
  // Set after the restart because it belongs to the new engine's settings, and before the request
  // because the connectivity check reads it.
  engine->settings().set("net.forceReachable", c.reachable);
  createAdLayer();
  config->TestingInEditor = c.testing;
  dispatcher = createDispatcher();
  lock = createRequester();
  Toasts::current().clear();
  store().setInt("rewarded_ads_sequence", 5);  // past the gates nothing more happens
  dispatcher->CallRewardedAd();
  step(3);
  EXPECT_EQ(toasts(), c.toasts);
  // The order number shows how far the request came. It is 0 while a gate stops the call, and
  // becomes the stored 5 once the gates are passed. Order 5 shows nothing, so no toast or ad can
  // blur the result.
  EXPECT_EQ(dispatcher->rewardedAdsSequence, c.checked ? 5 : 0);
  EXPECT_TRUE(lock->heard.empty());
}

// Testing mode opens the gate even with ads off, as the second case shows. The names also become
// test names, so they must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Gates, DispatcherGate,
    ::testing::Values(
        GateCase{
            "AdsOff", R"({"showAds": false})", false, "reachable", {"Sorry,No Video Ad Available."}, false},
        GateCase{"AdsOffButTesting", R"({"showAds": false})", true, "reachable", {}, true},
        GateCase{"NoNetwork",
                 R"({"showAds": true})",
                 false,
                 "unreachable",
                 {"Sorry,No Internet Connection"},
                 false},
        GateCase{"Open", R"({"showAds": true})", false, "reachable", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dispatcher, SequenceFiveDoesNothingAtAll) {
  // All three networks are ready, so if nothing shows, the order number is the only reason.
  video().setReady("rewardedVideo", true);
  admob().setRewardedLoaded(true);
  lovin().setRewardedReady(true);
  request(5);
  EXPECT_EQ(dispatcher->rewardedAdsSequence, 5);
  EXPECT_TRUE(toasts().empty());
  EXPECT_TRUE(admob().calls().empty());
  EXPECT_TRUE(video().calls().empty());
  EXPECT_TRUE(lovin().calls().empty());
  EXPECT_EQ(screen().card(), nullptr);
  runFor(3.0);
  EXPECT_TRUE(lock->heard.empty());
}

TEST_F(Dispatcher, SequenceZeroWithAdMobNotLoadedLoadsItAndShowsTheReadyVideo) {
  video().setReady("rewardedVideo", true);
  request(0);
  // AdMob comes first in order 0 but has nothing loaded: it is asked to load for a later request,
  // while this one moves on to the video network.
  EXPECT_EQ(admob().calls(), std::vector<std::string>{"rewarded.load unit-rewarded"});
  EXPECT_EQ(video().calls(), std::vector<std::string>{"show rewardedVideo"});
  ASSERT_NE(screen().card(), nullptr);
  EXPECT_EQ(screen().card()->network, "Video network");
  EXPECT_TRUE(screen().card()->rewarded);
  runFor(2.1);
  EXPECT_EQ(lock->heard.size(), 1u);
  // rfind with start position 0 can only match at the beginning, so this tests for a prefix and
  // allows text after the message name.
  EXPECT_EQ(lock->heard[0].rfind("VideoWatches", 0), 0u);
  EXPECT_TRUE(logged("Ad Finished. Rewarding player..."));
  EXPECT_TRUE(toasts().empty());
}

TEST_F(Dispatcher, SequenceTwoWithNothingReadyAsksBothToLoadAndFails) {
  request(2);
  // Order 2 tries AppLovin, the video network and then AdMob. With none ready, the two that load
  // on request are told to, and the requester hears of the failure so that it does not wait for a
  // payout.
  EXPECT_EQ(lovin().calls(), std::vector<std::string>{"LoadRewardedInterstitial"});
  EXPECT_EQ(admob().calls(), std::vector<std::string>{"rewarded.load unit-rewarded"});
  EXPECT_EQ(lock->heard, std::vector<std::string>{"RewardedVideoFailed"});
  EXPECT_EQ(toasts(), std::vector<std::string>{"Sorry,No Video Available"});
}

TEST_F(Dispatcher, EachOrderShowsTheFirstReadyNetwork) {
  struct OrderCase {
    int sequence;
    bool video, admob, lovin;
    const char* shown;
  };
  // Read a row as order, readiness of video, AdMob and AppLovin, then the winner. In {2, true,
  // true, false} AppLovin is first but not ready, so the video network shows although AdMob is
  // ready too. Orders 1 and 3 give the same results.
  const OrderCase cases[] = {
      {0, true, true, true, "AdMob"},      {0, true, false, true, "Video network"},
      {0, false, false, true, "AppLovin"}, {1, true, true, true, "Video network"},
      {1, false, true, true, "AdMob"},     {1, false, false, true, "AppLovin"},
      {2, true, true, true, "AppLovin"},   {2, true, true, false, "Video network"},
      {2, false, true, false, "AdMob"},    {3, true, true, true, "Video network"},
      {3, false, true, true, "AdMob"},     {3, false, false, true, "AppLovin"},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.sequence) + " " + c.shown);
    // All three states are set in each round, because what the previous round left behind would
    // otherwise decide this one.
    video().setReady("rewardedVideo", c.video);
    admob().setRewardedLoaded(c.admob);
    lovin().setRewardedReady(c.lovin);
    request(c.sequence);
    ASSERT_NE(screen().card(), nullptr);
    EXPECT_EQ(screen().card()->network, c.shown);
    // The card must have closed before the next round, or that round would find the old card on
    // the screen.
    runFor(2.1);
    // The shown name is wrapped in a std::string so that text is compared and not pointers.
    // AppLovin rows expect 0 messages because this fixture adds no AppLovin listener to pass the
    // reward on.
    EXPECT_EQ(lock->heard.size(), 0u + (c.shown == std::string("AppLovin") ? 0u : 1u))
        << "AppLovin pays out through its listener";
    lock->heard.clear();
  }
  EXPECT_TRUE(toasts().empty());
}

TEST_F(Dispatcher, ASkippedVideoSendsNothingAndAFailedOneSendsTheFailure) {
  video().behaviour().rewardedResult = ShowResult::Skipped;
  video().setReady("rewardedVideo", true);
  request(1);
  runFor(2.1);
  // A skip is neither a reward nor a failure: the requester hears nothing, and only the log tells
  // that it happened.
  EXPECT_TRUE(lock->heard.empty());
  EXPECT_TRUE(logged("Ad Skipped"));
  EXPECT_TRUE(toasts().empty());

  video().behaviour().rewardedResult = ShowResult::Failed;
  video().setReady("rewardedVideo", true);
  request(1);
  runFor(0.5);
  EXPECT_EQ(lock->heard, std::vector<std::string>{"RewardedVideoFailed"});
  EXPECT_EQ(toasts(), std::vector<std::string>{"Rewarded Ad Failed"});
}

TEST_F(Dispatcher, ASlowNetworkShowsTheToastAndFallsBackToAdMobOnly) {
  // The ping time goes into the options and takes effect with the restart, so the layer,
  // dispatcher and requester are built again afterwards.
  options.settings.set("net.pingSimulatedMs", 150);
  restartEngine();
  remote(R"({"showAds": true})");
  createAdLayer();
  dispatcher = createDispatcher();
  lock = createRequester();
  video().setReady("rewardedVideo", true);
  admob().clearCalls();
  request(1);
  EXPECT_EQ(toasts(), std::vector<std::string>{"Sorry, Internet Seems to be slow."});
  EXPECT_EQ(admob().calls(), std::vector<std::string>{"rewarded.load unit-rewarded"});
  // The video network is ready and comes first in order 1, yet it is not shown: on a slow
  // connection the stored order is ignored and only AdMob is tried. It first loads, then shows on
  // the second request.
  EXPECT_EQ(video().count("show"), 0);

  admob().setRewardedLoaded(true);
  request(1);
  EXPECT_EQ(admob().count("rewarded.show"), 1);
  runFor(2.1);
  EXPECT_EQ(lock->heard.size(), 1u);  // AdMob's own reward event pays out
}

TEST_F(Dispatcher, APayoutAfterTheRequesterLeftGoesNowhere) {
  video().setReady("rewardedVideo", true);
  request(1);
  // The requester goes while the video is still on screen, and the step lets its removal take
  // effect. The payout then has no receiver, which must pass without an error in the log.
  lock->gameObject()->destroy();
  step();
  runFor(2.1);
  EXPECT_TRUE(logged("Ad Finished. Rewarding player..."));
  for (auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}
