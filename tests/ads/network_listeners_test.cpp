// The Chartboost and AppLovin listeners on the object the splash keeps, and the loading panel.
#include "ads/NetworkListeners.h"
#include "platform/audio/AudioSystem.h"
#include "tests/ads/AdTest.h"

using namespace nook;
using namespace nook::test;

namespace {

// Puts both listeners on the object that carries the ad config, feeds them events from the test
// SDKs, and checks what they do in return: SDK calls, log lines, the audio pause, and messages to
// the waiting requester. Set-up order matters: ads go on before the ad layer is made, the key is
// set before the AppLovin listener is added, and a step lets both start. The recorded calls are
// cleared last, so a test sees just the calls it causes.
class Listeners : public AdTest {
 protected:
  void SetUp() override {
    AdTest::SetUp();
    remote(R"({"showAds": true})");  // AppLovin is set up only with ads on
    createAdLayer();
    AssignAdIds_KQ::_lovinid = "lovin-key";
    chartboostListener = config->gameObject()->addComponent<ChartBoostListeners_KQ>();
    lovinListener = config->gameObject()->addComponent<IntiizeLovin_KQ>();
    step();
    lock = createRequester();
    lovin().clearCalls();
  }
  bool audioPaused() { return engine->system<AudioSystem>()->paused(); }

  ChartBoostListeners_KQ* chartboostListener = nullptr;
  IntiizeLovin_KQ* lovinListener = nullptr;
  AdRequester* lock = nullptr;
};

struct EventCase {
  const char* event;
  // Compared as a whole list, so order counts and an empty one means that the event must cause no
  // SDK call.
  std::vector<std::string> calls;
  // How many messages the requester hears for this one event.
  size_t payouts;
};

}  // namespace

TEST_F(Listeners, AppLovinIsSetUpWithTheKeyInForceAndSendsItsEventsToTheKeptObject) {
  // SetUp has already cleared the calls of its own start-up, so a new engine is needed to see the
  // sequence from SetSdkKey on.
  restartEngine();
  createAdLayer();
  AssignAdIds_KQ::_lovinid = "lovin-key";
  config->gameObject()->addComponent<IntiizeLovin_KQ>();
  step();
  EXPECT_EQ(lovin().calls(),
            (std::vector<std::string>{"SetSdkKey lovin-key", "InitializeSdk", "LoadRewardedInterstitial",
                                      "SetUnityAdListener AdsManager", "PreloadInterstitial"}));
  // Across a scene load the listener is still found by its name.
  ASSERT_TRUE(engine->loadSceneNow("2.Selection").empty());
  step();
  // The requester from SetUp was made before the engine restarted, so the payout needs a new one
  // to land on.
  lock = createRequester();
  lovin().deliver("REWARDAPPROVEDINFO|10|coins");
  EXPECT_EQ(lock->heard.size(), 1u);
}

TEST_F(Listeners, AppLovinTextEvents) {
  // A reward needs all three parts between the bars: the name, a numeric amount and a currency. A
  // malformed one neither pays nor reloads, so "REWARDAPPROVEDINFO|ten|coins" expects no calls and
  // 0 payouts.
  const EventCase cases[] = {
      {"REWARDAPPROVEDINFO|10|coins", {"LoadRewardedInterstitial"}, 1},
      {"REWARDAPPROVEDINFO|2.5|coins", {"LoadRewardedInterstitial"}, 1},  // decimal amounts count
      {"REWARDAPPROVEDINFO|ten|coins", {}, 0},
      {"REWARDAPPROVEDINFO|10", {}, 0},  // the currency is missing
      {"REWARDAPPROVEDINFO||coins", {}, 0},
      {"HIDDENINTER", {"PreloadInterstitial"}, 0},
      {"LOADEDINTER", {}, 0},
      {"LOADFAILED", {"LoadRewardedInterstitial"}, 0},
      {"LOADFAILED ", {}, 0},  // exactly that text only
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.event);
    // The rows share one fixture. Without clearing both records, the second row would find two
    // payouts and two reloads.
    lovin().clearCalls();
    lock->heard.clear();
    lovin().deliver(c.event);
    EXPECT_EQ(lovin().calls(), c.calls);
    EXPECT_EQ(lock->heard.size(), c.payouts);
  }
}

TEST_F(Listeners, ARewardWithNobodyWaitingStillReloads) {
  // The requester object still exists but is no longer the one to call back. The reload must not
  // depend on the payout finding somebody.
  WatchRewardedVideoAd_KQ::callBackObject = ObjectRef();
  lovin().deliver("REWARDAPPROVEDINFO|10|coins");
  EXPECT_EQ(lovin().calls(), std::vector<std::string>{"LoadRewardedInterstitial"});
  EXPECT_TRUE(lock->heard.empty());
}

TEST_F(Listeners, AnAppLovinRewardedVideoPaysOutOnceThroughTheListener) {
  lovin().setRewardedReady(true);
  lovin().ShowRewardedInterstitial();
  // Long enough for the video to end by itself. Five events go out, but just the approved reward
  // may reach the requester, hence one message.
  runFor(2.1);
  EXPECT_EQ(lock->heard.size(), 1u);
  EXPECT_EQ(lovin().sentEvents(),
            (std::vector<std::string>{"DISPLAYEDREWARDED", "VIDEOBEGAN", "VIDEOSTOPPED",
                                      "REWARDAPPROVEDINFO|10|coins", "HIDDENREWARDED"}));
}

TEST_F(Listeners, TheAudioIsPausedWhileAChartboostInterstitialShows) {
  engine->settings().set(AdScreen::kAutoCloseSetting, 0.0);  // the child closes it
  chartboost().setCached("MainMenuEnd", true);
  chartboost().showInterstitial("MainMenuEnd");
  // The question is asked inside showInterstitial itself, while the display event is checked after
  // the next step.
  EXPECT_TRUE(logged("shouldDisplayInterstitial: MainMenuEnd"));
  step();
  EXPECT_TRUE(logged("didDisplayInterstitial: MainMenuEnd"));
  EXPECT_TRUE(audioPaused());
  // The pause has to last as long as the ad, not just for the frame that reported it.
  runFor(1.0);
  EXPECT_TRUE(audioPaused());
  screen().close();
  // No step lies between closing and this check: the closing events give the audio back at once.
  EXPECT_FALSE(audioPaused());
  EXPECT_TRUE(logged("didCloseInterstitial: MainMenuEnd"));
  EXPECT_TRUE(logged("didDismissInterstitial: MainMenuEnd"));
}

TEST_F(Listeners, AListenerDisabledWhileItHeldTheAudioGivesItBackAndHearsNoMore) {
  // Raised by hand with no ad on screen, so no closing event will follow. Disabling the listener
  // is the one thing here that can release the audio.
  chartboost().didDisplayInterstitial.raise("test", "MainMenuEnd");
  EXPECT_TRUE(audioPaused());
  chartboostListener->setEnabled(false);
  EXPECT_FALSE(audioPaused());
  // Start from an empty log, so that an empty log afterwards proves that neither raise reached a
  // handler.
  log::clearCaptured();
  chartboost().didDisplayInterstitial.raise("test", "MainMenuEnd");
  chartboost().didCacheInterstitial.raise("test", "MainMenuEnd");
  EXPECT_FALSE(audioPaused());
  EXPECT_TRUE(log::captured().empty());
  // This is a callback that returns an answer, not an event. Disabling the listener must leave it
  // unset, as the handlers are unsubscribed.
  EXPECT_FALSE(chartboost().shouldDisplayInterstitial);

  chartboostListener->setEnabled(true);  // subscribed again, once
  chartboost().didCacheInterstitial.raise("test", "L");
  // Counted rather than just looked for: a second subscription left over from the first enabling
  // would log the line twice.
  EXPECT_EQ(loggedCount("didCacheInterstitial: L"), 1u);
}

TEST_F(Listeners, EveryChartboostEventIsLoggedWithItsText) {
  ChartboostClient& cb = chartboost();
  cb.didFailToLoadInterstitial.raise("t", "L", "NO_AD_FOUND");
  cb.didClickInterstitial.raise("t", "L");
  cb.didFailToLoadMoreApps.raise("t", "L", "INTERNAL");
  cb.didDismissMoreApps.raise("t", "L");
  cb.didCloseMoreApps.raise("t", "L");
  cb.didClickMoreApps.raise("t", "L");
  cb.didCacheMoreApps.raise("t", "L");
  cb.didDisplayMoreApps.raise("t", "L");
  cb.didFailToRecordClick.raise("t", "L", "E");
  cb.didFailToLoadRewardedVideo.raise("t", "L", "E");
  cb.didDismissRewardedVideo.raise("t", "L");
  cb.didCloseRewardedVideo.raise("t", "L");
  cb.didClickRewardedVideo.raise("t", "L");
  cb.didCacheRewardedVideo.raise("t", "L");
  // Completion carries a number where the failures carry text; the 5 must turn up in the logged
  // line.
  cb.didCompleteRewardedVideo.raise("t", "L", 5);
  cb.didDisplayRewardedVideo.raise("t", "L");
  cb.didCacheInPlay.raise("t", "L");
  cb.didFailToLoadInPlay.raise("t", "L", "E");
  cb.didPauseClickForConfirmation.raise("t");
  // These two need an answer as well as a log line: the listener must say yes.
  EXPECT_TRUE(cb.shouldDisplayMoreApps("L"));
  EXPECT_TRUE(cb.shouldDisplayRewardedVideo("L"));
  // The wording differs from event to event, for example "at location L" beside "at location: L",
  // so copy a changed text exactly.
  for (const char* line : {"didFailToLoadInterstitial: NO_AD_FOUND at location L",
                           "didClickInterstitial: L",
                           "didFailToLoadMoreApps: INTERNAL at location: L",
                           "didDismissMoreApps at location: L",
                           "didCloseMoreApps at location: L",
                           "didClickMoreApps at location: L",
                           "didCacheMoreApps at location: L",
                           "didDisplayMoreApps: L",
                           "didFailToRecordClick: E at location: L",
                           "didFailToLoadRewardedVideo: E at location L",
                           "didDismissRewardedVideo: L",
                           "didCloseRewardedVideo: L",
                           "didClickRewardedVideo: L",
                           "didCacheRewardedVideo: L",
                           "didCompleteRewardedVideo: reward 5 at location L",
                           "didDisplayRewardedVideo: L",
                           "didCacheInPlay called: L",
                           "didFailToLoadInPlay: E at location: L",
                           "didPauseClickForConfirmation called",
                           "shouldDisplayMoreApps at location: L",
                           "shouldDisplayRewardedVideo: L"})
    EXPECT_TRUE(logged(line)) << line;
  EXPECT_TRUE(lock->heard.empty());  // a Chartboost completion pays nothing
  // The displays of more apps and of the rewarded video were raised after their closing events, so
  // a pause by either would still hold here. Neither may pause the audio.
  EXPECT_FALSE(audioPaused());
}

TEST_F(Listeners, TheLoadingPanelHidesItselfWhenItStarts) {
  SceneObject* panel = engine->createObject("LoadingPanel");
  panel->addComponent<LoadScreenWithNativeAd_KQ>();
  // Adding the component is not enough to hide the panel; that happens when it starts, in the next
  // step.
  EXPECT_TRUE(panel->activeSelf());
  step();
  EXPECT_FALSE(panel->activeSelf());
}
