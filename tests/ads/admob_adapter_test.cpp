// The AdMob adapter and the ad configuration's banner operations, on the simulated AdMob client.
#include "tests/ads/AdTest.h"

using namespace nook;
using namespace nook::test;

namespace {
// Ads on, as the adapter asks AdMob for nothing while they are off.
class Adapter : public AdTest {
 protected:
  // The base set-up comes first, since remote() writes through the current device's data
  // directory. The tests create the ad layer later, so the adapter finds ads switched on when it
  // starts.
  void SetUp() override {
    AdTest::SetUp();
    remote(R"({"showAds": true})");
  }
};

// One row of the banner test: the configured number, the size AdMob should be asked for, and
// whether the drawn banner spans the screen.
struct BannerCase {
  int bannerType;
  AdSize size;
  bool fullWidth;
};
}  // namespace

TEST_F(Adapter, SetUpLoadsTheRewardedVideoAndTheInterstitialWithTheConfiguredIds) {
  createAdLayer();
  EXPECT_EQ(IntitializeAdmobAds_KQ::_instance->get(), adapter);
  // The whole call list is compared, so order counts: the interstitial is created before it is
  // loaded. The fixture's load delay of 500 s keeps both loads pending.
  EXPECT_EQ(admob().calls(),
            (std::vector<std::string>{"rewarded.load unit-rewarded", "interstitial.create unit-inter",
                                      "interstitial.load unit-inter"}));
  // showBanner 0: no banner at all, and the configuration's banner operations do nothing.
  EXPECT_EQ(IntitializeAdmobAds_KQ::bannerView.get(), nullptr);
  config->ShowBanner();
  config->HideBanner();
  config->RequestBanner();
  config->DestoryBanner();
  // count() matches the start of a call, so "banner" covers creating, loading and showing at once.
  EXPECT_EQ(admob().count("banner"), 0);
  // A child audience is part of the client's set-up.
  EXPECT_TRUE(admob().audience().childDirected);
  EXPECT_TRUE(admob().audience().underAgeOfConsent);
  EXPECT_EQ(admob().audience().maxContentRating, "G");
}

TEST_F(Adapter, BannerTypeOneIsTheStandardSizeAndAnyOtherTheSmartOne) {
  const BannerCase cases[] = {{1, AdSize::Banner, false},
                              {2, AdSize::SmartBanner, true},
                              {0, AdSize::SmartBanner, true},
                              {7, AdSize::SmartBanner, true}};
  // Each case gets a fresh engine, so request 0 and the single drawn banner belong to this case
  // alone. The number 7 is cast to the enum to cover a value with no special treatment.
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(c.bannerType);
    restartEngine();
    // Set after the restart and before the layer exists, as the loads start with the layer. At 0.5
    // s the banner is still pending for the checks below and is drawn within the 0.6 s run.
    engine->settings().set("ads.sim.loadDelay", 0.5);
    createAdLayer(ShowBannerEnum::showBanner, static_cast<BannerType>(c.bannerType));
    ASSERT_EQ(admob().bannerRequests().size(), 1u);
    EXPECT_EQ(admob().bannerRequests()[0].size, c.size);
    EXPECT_EQ(admob().bannerRequests()[0].unitId, "unit-banner");
    EXPECT_EQ(admob().bannerRequests()[0].position, AdPosition::Bottom);
    EXPECT_TRUE(screen().banners().empty());  // drawn once it has loaded
    // Drops the lines of earlier cases, so the count of 2 below is this run's own.
    log::clearCaptured();
    runFor(0.6);
    ASSERT_EQ(screen().banners().size(), 1u);
    EXPECT_TRUE(screen().banners()[0].visible);
    EXPECT_EQ(screen().banners()[0].fullWidth, c.fullWidth);
    EXPECT_EQ(loggedCount("HandleAdLoaded event received"), 2u);  // the banner and the interstitial
  }
}

TEST_F(Adapter, TheConfigurationShowsHidesAndDestroysTheHeldBanner) {
  engine->settings().set("ads.sim.loadDelay", 0.1);
  createAdLayer(ShowBannerEnum::showBanner);
  // Outlasts the 0.1 s load, so there is a drawn banner to hide and show.
  runFor(0.2);
  ASSERT_EQ(screen().banners().size(), 1u);
  config->HideBanner();
  EXPECT_FALSE(screen().banners()[0].visible);
  config->ShowBanner();
  EXPECT_TRUE(screen().banners()[0].visible);
  config->RequestBanner();  // held: shown, not made again
  EXPECT_EQ(admob().count("banner.create"), 1);

  // Destroying removes the banner from the screen but leaves it held. As one is still held,
  // RequestBanner makes no replacement and the create count stays at 1.
  config->DestoryBanner();
  EXPECT_TRUE(screen().banners().empty());
  EXPECT_NE(IntitializeAdmobAds_KQ::bannerView.get(), nullptr);  // still held, destroyed
  config->ShowBanner();
  config->RequestBanner();
  config->HideBanner();
  EXPECT_TRUE(screen().banners().empty());
  EXPECT_EQ(admob().count("banner.create"), 1);
  EXPECT_EQ(admob().count("banner.show"), 3);  // before the destroy: the set-up's, ShowBanner, RequestBanner
}

TEST_F(Adapter, WithShowBannerOffAHeldBannerIsDestroyedByShowAndHide) {
  engine->settings().set("ads.sim.loadDelay", 0.1);
  // The operations are called by name, so one body covers both. Each needs a new engine because
  // the first destroys the banner.
  for (const char* op : {"ShowBanner", "HideBanner"}) {
    SCOPED_TRACE(op);
    restartEngine();
    engine->settings().set("ads.sim.loadDelay", 0.1);
    createAdLayer(ShowBannerEnum::showBanner);
    runFor(0.2);
    // Switched off only after the banner was made and drawn, which is how a banner can be held
    // while none is wanted.
    config->showBanner = ShowBannerEnum::hideBanner;
    config->RequestBanner();  // wants no banner: nothing
    ASSERT_EQ(screen().banners().size(), 1u);
    EXPECT_TRUE(config->call(op));
    EXPECT_TRUE(screen().banners().empty());
    EXPECT_TRUE(IntitializeAdmobAds_KQ::bannerView.get()->destroyed());
  }
}

// The layer starts with banners off, so nothing is held when the setting is turned on. The request
// then creates, loads and shows one banner, and show is called without waiting for the load.
TEST_F(Adapter, ARequestedBannerWithoutOneHeldComesFromTheAdapter) {
  createAdLayer(ShowBannerEnum::hideBanner);
  config->showBanner = ShowBannerEnum::showBanner;
  config->RequestBanner();
  EXPECT_EQ(admob().count("banner.create unit-banner"), 1);
  EXPECT_EQ(admob().count("banner.load"), 1);
  EXPECT_EQ(admob().count("banner.show"), 1);
}

// A check that finds nothing loaded also asks for a load, even with one pending: 1 from the set-up
// plus 2 checks makes 3. Once an interstitial is ready, the check only answers and the count stays
// at 3.
TEST_F(Adapter, TwoAvailabilityChecksWhileNothingIsLoadedMakeTwoLoads) {
  createAdLayer();
  EXPECT_FALSE(adapter->HasAdmobInterstialAvaible());
  EXPECT_FALSE(adapter->HasAdmobInterstialAvaible());
  EXPECT_EQ(admob().count("interstitial.load"), 3);  // the set-up's and one per check
  admob().setInterstitialLoaded(true);
  EXPECT_TRUE(adapter->HasAdmobInterstialAvaible());
  EXPECT_EQ(admob().count("interstitial.load"), 3);
}

TEST_F(Adapter, AClosedInterstitialIsLoadedAgainBeforeItsLogLine) {
  createAdLayer();
  admob().setInterstitialLoaded(true);
  adapter->ShowAdmobInterstialAd();
  step();
  ASSERT_NE(screen().card(), nullptr);
  EXPECT_EQ(screen().card()->network, "AdMob");
  EXPECT_EQ(screen().card()->unitId, "unit-inter");
  EXPECT_TRUE(logged("HandleAdOpened event received"));
  log::clearCaptured();
  // Forgets the set-up's calls, so the list compared below holds just what closing the card
  // caused.
  admob().clearCalls();
  runFor(2.1);  // headless: the card closes by itself
  EXPECT_EQ(screen().card(), nullptr);
  EXPECT_EQ(admob().calls(), std::vector<std::string>{"interstitial.load unit-inter"});
  EXPECT_TRUE(logged("HandleAdClosed event received"));
}

// The requester notes the number of rewarded loads at the moment it hears the message.
// "VideoWatches@1" therefore proves the payout came before the next request, which afterwards
// brings the count to 2.
TEST_F(Adapter, APaidOutVideoReachesTheCallbackObjectBeforeTheNextVideoIsRequested) {
  createAdLayer();
  AdRequester* lock = createRequester();
  admob().setRewardedLoaded(true);
  adapter->ShowRewardedAds();
  runFor(2.1);
  EXPECT_EQ(lock->heard, std::vector<std::string>{"VideoWatches@1"});  // one load so far: the set-up's
  EXPECT_EQ(AdRequester::loads(), 2);
  EXPECT_TRUE(logged("HandleRewardBasedVideoRewarded event received for 10 coins"));
  for (const char* line :
       {"HandleRewardBasedVideoOpened event received", "HandleRewardBasedVideoStarted event received",
        "HandleRewardBasedVideoClosed event received"})
    EXPECT_TRUE(logged(line)) << line;
}

// Both adapters share one rewarded video, so handlers registered by each could pay out twice. The
// requester and the log must each show a single reward for one video watched.
TEST_F(Adapter, ASecondSetUpDoesNotDoubleThePayout) {
  createAdLayer();
  auto* second = engine->createObject("NextScene")->addComponent<IntitializeAdmobAds_KQ>();
  step();
  EXPECT_EQ(IntitializeAdmobAds_KQ::_instance->get(), second);
  EXPECT_EQ(admob().count("rewarded.load"), 2);
  EXPECT_EQ(admob().count("interstitial.create"), 2);  // a new interstitial, the old one kept
  AdRequester* lock = createRequester();
  admob().setRewardedLoaded(true);
  second->ShowRewardedAds();
  runFor(2.1);
  EXPECT_EQ(lock->heard.size(), 1u);
  EXPECT_EQ(loggedCount("HandleRewardBasedVideoRewarded event received for 10 coins"), 1u);

  // Even once the second one's scene is gone, the shared video still pays out once.
  second->gameObject()->destroy();
  // Lets the destruction take effect before the first adapter shows the next video. Two messages
  // in total then mean one for each video.
  step();
  admob().setRewardedLoaded(true);
  adapter->ShowRewardedAds();
  runFor(2.1);
  EXPECT_EQ(lock->heard.size(), 2u);
}

// Every load fails after 0.2 s, within each 0.3 s run. The first run has no requester and still
// shows one toast; the interstitial fails too but adds none. With a requester in place, the second
// rewarded failure sends it one message and brings the toasts to 2.
TEST_F(Adapter, ARewardedLoadFailureShowsTheToastEvenWithNobodyWaiting) {
  engine->settings().set("ads.sim.fill", "nofill");
  engine->settings().set("ads.sim.loadDelay", 0.2);
  createAdLayer();
  runFor(0.3);
  EXPECT_EQ(toasts(), std::vector<std::string>{"Rewarded Ad Failed"});
  EXPECT_TRUE(logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill (simulated)"));
  EXPECT_TRUE(
      logged("HandleFailedToReceiveAd event received with message: No fill (simulated)"));  // interstitial

  AdRequester* lock = createRequester();
  adapter->LoadRewardBasedVideo();
  runFor(0.3);
  EXPECT_EQ(lock->heard, std::vector<std::string>{"RewardedVideoFailed"});
  EXPECT_EQ(toasts().size(), 2u);
}

// The adapter stands alone on its object, with no configuration created before it. It must give up
// quietly: no instance, no error lines in the log, and an availability question that can still be
// asked and is answered with false.
TEST_F(Adapter, WithoutAnAdConfigurationTheSetUpStopsAndLeavesNoInstance) {
  auto* alone = engine->createObject("Alone")->addComponent<IntitializeAdmobAds_KQ>();
  step();
  EXPECT_EQ(IntitializeAdmobAds_KQ::_instance->get(), nullptr);
  EXPECT_FALSE(alone->HasRewardedAvaiable());
  for (auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}
