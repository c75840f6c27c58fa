// The interstitial caller: the occasion trigger with its gates and counter, the connectivity
// branch, Chartboost first when promoted, and the four network orders.
#include "ads/AdsCaller_KQ.h"

#include <limits>

#include "tests/ads/AdTest.h"

using namespace nook;
using namespace nook::test;

namespace {

// Fixture with ads on and the ad layer already created. Most tests put adsCounter at 1 first,
// because the run's first occasion never shows an ad and the next one can.
class Caller : public AdTest {
 protected:
  void SetUp() override {
    AdTest::SetUp();
    // Remote values come before the layer that reads them. The call lists are cleared last, so
    // what the layer asks for during its own set-up is not taken for the caller's doing.
    remote(R"({"showAds": true})");
    createAdLayer();
    clearCalls();
  }
  void clearCalls() {
    for (SimulatedClient* c :
         std::initializer_list<SimulatedClient*>{&admob(), &lovin(), &video(), &chartboost()})
      c->clearCalls();
  }
  // An inactive caller object, as a room has one.
  AdsCaller_KQ* makeCaller(Adspref type = Adspref::GameEnd, bool splash = false) {
    SceneObject* o = engine->createObject("AdsCaller");
    o->setActive(false);
    auto* c = o->addComponent<AdsCaller_KQ>();
    c->AdsType = type;
    c->isSplash = splash;
    return c;
  }
  // Enables the caller's object, then lets the check answer.
  void enable(AdsCaller_KQ* c) {
    // Switched off first so that switching on is a real change even when the object is already
    // active; a test can thus enable the same caller several times.
    c->gameObject()->setActive(false);
    c->gameObject()->setActive(true);
    step(3);
  }
  // Makes each network able to show at once, so whatever appears was chosen by order alone. Tests
  // that compare call lists clear them after this.
  void allReady() {
    admob().setInterstitialLoaded(true);
    lovin().setInterstitialReady(true);
    video().initialize("k");
    video().setReady("", true);
    chartboost().setCached(AdsCaller_KQ::kChartboostLocation, true);
  }
  // The pointer leads into the card's own string, so compare it at once and do not keep it past
  // the next step.
  const char* shown() { return screen().card() ? screen().card()->network.c_str() : "nothing"; }
};

}  // namespace

TEST_F(Caller, WithAdsOffEnablingOnlyCounts) {
  remote(R"({"showAds": false})");
  // SetUp() started with ads on, so the engine and the layer are made anew under the new value.
  restartEngine();
  createAdLayer();
  allReady();
  AdsCaller_KQ* c = makeCaller();
  // More than one enabling is needed: the first would show nothing with ads on either.
  for (int i = 1; i <= 3; ++i) {
    enable(c);
    EXPECT_EQ(AssignAdIds_KQ::adsCounter.get(), i);
  }
  EXPECT_STREQ(shown(), "nothing");
  EXPECT_EQ(admob().count("interstitial.show"), 0);
}

TEST_F(Caller, TheFirstOccasionOfTheRunCountsAndChecksNothing) {
  allReady();
  AdsCaller_KQ* c = makeCaller();
  enable(c);
  EXPECT_EQ(AssignAdIds_KQ::adsCounter.get(), 1);
  EXPECT_STREQ(shown(), "nothing");
  // No connectivity check was even started, so the counter gate comes before it.
  EXPECT_FALSE(check->busy);
  enable(c);
  EXPECT_EQ(AssignAdIds_KQ::adsCounter.get(), 2);
  EXPECT_STREQ(shown(), "AdMob");  // sequence 0 by default
}

TEST_F(Caller, ASplashCallerChangesNothing) {
  allReady();
  // At 1, an ordinary caller would show an ad at this enabling, so showing nothing is due to the
  // splash flag.
  AssignAdIds_KQ::adsCounter = 1;
  AdsCaller_KQ* c = makeCaller(Adspref::Menu, true);
  enable(c);
  EXPECT_EQ(AssignAdIds_KQ::adsCounter.get(), 1);
  EXPECT_STREQ(shown(), "nothing");
}

TEST_F(Caller, TheOccasionCountStopsAtTheTopInsteadOfWrapping) {
  // One below the top: the first enabling reaches the maximum and the next two must leave it
  // there.
  AssignAdIds_KQ::adsCounter = std::numeric_limits<int32_t>::max() - 1;
  AdsCaller_KQ* c = makeCaller();
  for (int i = 0; i < 3; ++i) enable(c);
  EXPECT_EQ(AssignAdIds_KQ::adsCounter.get(), std::numeric_limits<int32_t>::max());
}

TEST_F(Caller, WithoutANetworkItCountsButAsksNobody) {
  options.settings.set("net.forceReachable", "unreachable");
  restartEngine();
  remote(R"({"showAds": true})");
  createAdLayer();
  allReady();
  AssignAdIds_KQ::adsCounter = 1;
  enable(makeCaller());
  EXPECT_EQ(AssignAdIds_KQ::adsCounter.get(), 2);
  EXPECT_STREQ(shown(), "nothing");
}

TEST_F(Caller, AnIndexOutsideTheTableShowsNothingEvenWithEveryNetworkReady) {
  // One index above the four orders and one below. Chartboost is emptied for each, so it cannot
  // fill the gap.
  for (int index : {7, -1}) {
    SCOPED_TRACE(index);
    allReady();
    chartboost().setCached(AdsCaller_KQ::kChartboostLocation, false);
    store().setInt("menu_ads_sequence", index);
    AssignAdIds_KQ::adsCounter = 1;
    clearCalls();
    enable(makeCaller(Adspref::Menu));
    EXPECT_STREQ(shown(), "nothing");
    // Empty lists mean that no load was requested either, not just that nothing was shown.
    EXPECT_TRUE(admob().calls().empty());
    EXPECT_TRUE(lovin().calls().empty());
    EXPECT_TRUE(video().calls().empty());
  }
}

TEST_F(Caller, EachOccasionReadsItsOwnSequenceAndEachOrderShowsTheFirstReadyNetwork) {
  struct Case {
    Adspref occasion;
    const char* key;
    int sequence;
    bool admob, lovin, video;
    const char* shown;
  };
  // Read together, the rows give the orders. 0: AdMob, AppLovin, video. 1: video, AdMob, AppLovin.
  // 2: AppLovin, AdMob, video. 3: AdMob, video, AppLovin. Each order has three rows, which take
  // away the leading network one at a time.
  const Case cases[] = {
      {Adspref::Menu, "menu_ads_sequence", 0, true, true, true, "AdMob"},
      {Adspref::Menu, "menu_ads_sequence", 0, false, true, true, "AppLovin"},
      {Adspref::Menu, "menu_ads_sequence", 0, false, false, true, "Video network"},
      {Adspref::Selection, "selection_ads_sequence", 1, true, true, true, "Video network"},
      {Adspref::Selection, "selection_ads_sequence", 1, true, true, false, "AdMob"},
      {Adspref::Selection, "selection_ads_sequence", 1, false, true, false, "AppLovin"},
      {Adspref::GameEnd, "gameEnd_ads_sequence", 2, true, true, true, "AppLovin"},
      {Adspref::GameEnd, "gameEnd_ads_sequence", 2, true, false, true, "AdMob"},
      {Adspref::GameEnd, "gameEnd_ads_sequence", 2, false, false, true, "Video network"},
      {Adspref::GamePause, "pause_ads_sequence", 3, true, true, true, "AdMob"},
      {Adspref::GamePause, "pause_ads_sequence", 3, false, true, true, "Video network"},
      {Adspref::GamePause, "pause_ads_sequence", 3, false, true, false, "AppLovin"},
  };
  video().initialize("k");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.shown);
    for (const char* key :
         {"menu_ads_sequence", "selection_ads_sequence", "gameEnd_ads_sequence", "pause_ads_sequence"})
      store().setInt(key, 9);  // only the occasion's own key leads anywhere
    store().setInt(c.key, c.sequence);
    admob().setInterstitialLoaded(c.admob);
    lovin().setInterstitialReady(c.lovin);
    video().setReady("", c.video);
    AssignAdIds_KQ::adsCounter = 1;
    enable(makeCaller(c.occasion));
    EXPECT_STREQ(shown(), c.shown);
    // Lets the shown card close, or the next case could read this one's card as its result.
    runFor(2.1);
  }
}

TEST_F(Caller, SequenceTwoWithNothingLoadedAsksAppLovinAndAdMobThenShowsTheReadyVideo) {
  video().initialize("k");
  video().setReady("", true);
  store().setInt("gameEnd_ads_sequence", 2);
  AssignAdIds_KQ::adsCounter = 1;
  clearCalls();
  enable(makeCaller(Adspref::GameEnd));
  // The lists are exact. A network that is not ready is asked to load for next time while the
  // order moves on, and the readiness questions do not appear in these lists.
  EXPECT_EQ(lovin().calls(), std::vector<std::string>{"PreloadInterstitial"});
  EXPECT_EQ(admob().calls(), std::vector<std::string>{"interstitial.load unit-inter"});
  EXPECT_EQ(video().calls(), std::vector<std::string>{"show video"});
  EXPECT_STREQ(shown(), "Video network");
}

TEST_F(Caller, ASlowCheckShowsOnlyALoadedAdMobInterstitial) {
  // Slow enough to take the caller's other branch, in which the networks behind AdMob are not
  // tried although both are ready.
  options.settings.set("net.pingSimulatedMs", 150);
  restartEngine();
  remote(R"({"showAds": true})");
  createAdLayer();
  lovin().setInterstitialReady(true);
  video().initialize("k");
  video().setReady("", true);
  AssignAdIds_KQ::adsCounter = 1;
  AdsCaller_KQ* c = makeCaller(Adspref::GameEnd);
  enable(c);
  EXPECT_STREQ(shown(), "nothing");  // AdMob had nothing: it is asked to load, nothing else
  admob().setInterstitialLoaded(true);
  enable(c);
  EXPECT_STREQ(shown(), "AdMob");
}

TEST_F(Caller, APromotedChartboostInterstitialGoesFirstOrIsCachedForNextTime) {
  config->CB_Promotion = true;
  allReady();
  AssignAdIds_KQ::adsCounter = 1;
  // Cleared after allReady(), so the lists hold only what the occasion itself caused.
  clearCalls();
  enable(makeCaller());
  EXPECT_STREQ(shown(), "Chartboost");
  EXPECT_EQ(chartboost().calls(), std::vector<std::string>{"showInterstitial MainMenuEnd"});
  EXPECT_TRUE(admob().calls().empty());
  EXPECT_TRUE(lovin().calls().empty());
  runFor(2.1);

  clearCalls();  // the shown one is used up: cache one and run the order
  enable(makeCaller());
  // With nothing cached at the location, the promotion asks for a new one and the same occasion
  // falls through to the normal order, so it still shows an ad.
  EXPECT_EQ(chartboost().calls(), std::vector<std::string>{"cacheInterstitial MainMenuEnd"});
  EXPECT_STREQ(shown(), "AdMob");
}

TEST_F(Caller, TheConfigurationForwardsToItsCallerWithoutCounting) {
  allReady();
  AdsCaller_KQ* c = makeCaller();
  config->adCaller = Handle<Component>(c);
  // The counter is 0 here, at which an occasion would show nothing. The forwarded call skips both
  // the count and that gate but still waits for the connectivity check, hence the steps.
  config->CallInterstitialAd();
  step(3);
  EXPECT_EQ(AssignAdIds_KQ::adsCounter.get(), 0);
  EXPECT_STREQ(shown(), "AdMob");
}

TEST_F(Caller, ACallerGoneBeforeTheAnswerShowsNothing) {
  // Turns the simulated answer off, so that the check goes through the ping function replaced
  // below.
  options.settings.set("net.pingSimulatedMs", -1);
  restartEngine();
  remote(R"({"showAds": true})");
  createAdLayer();
  allReady();
  // A real check against an address that never answers in time: the caller leaves first.
  CheckInternetConnectivity_KQ::pingFunction = [](const std::string&) { return Pending<PingResult>(); };
  AssignAdIds_KQ::adsCounter = 1;
  AdsCaller_KQ* c = makeCaller();
  enable(c);
  EXPECT_TRUE(check->busy);
  c->gameObject()->destroy();
  // Long enough for the check to give up. It must clear busy although its asker is gone, or later
  // checks would find it occupied.
  runFor(5.0);
  EXPECT_FALSE(check->busy);
  EXPECT_STREQ(shown(), "nothing");
  for (auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}
