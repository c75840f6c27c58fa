// The ad screen the simulated networks draw on: cards, their outcomes, the audio pause, banners,
// and events on later frames.
#include <gtest/gtest.h>

#include "platform/ads/AdScreen.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {
class Screen : public EngineTest {
 protected:
  AdScreen& ads() { return AdScreen::current(); }
  // A failed ASSERT leaves only this helper, not the test that called it. The headless argument is
  // the outcome reported when the card closes by itself.
  void present(bool rewarded, AdCardEnd headless = AdCardEnd::Completed) {
    ASSERT_TRUE(ads().present({"Video network", rewarded ? "Rewarded video" : "Video", "p", rewarded},
                              headless, [this](AdCardEnd how) { ended.push_back(how); }));
  }
  // Press and release each get a frame of their own, so one tap advances the game by two frames.
  void tap(glm::vec2 canvas) {
    InputSystem::current()->press(canvas);
    step();
    InputSystem::current()->release();
    step();
  }
  std::vector<AdCardEnd> ended;
};
}  // namespace

TEST_F(Screen, ARewardedCardEndsByHowItWasLeft) {
  engine->settings().set(AdScreen::kAutoCloseSetting, -1.0);  // as in a window: only the player closes it
  struct Case {
    const char* name;
    double watch;
    int how;  // 0 close button, 1 skip button, 2 back key
    AdCardEnd end;
  };
  // The countdown is 5 s. After 1.0 s every way out counts as Skipped; after 5.5 s both buttons
  // give Completed.
  const Case cases[] = {{"ClosedEarly", 1.0, 0, AdCardEnd::Skipped},
                        {"SkippedEarly", 1.0, 1, AdCardEnd::Skipped},
                        {"BackEarly", 1.0, 2, AdCardEnd::Skipped},
                        {"ClosedAfterTheCountdown", 5.5, 0, AdCardEnd::Completed},
                        {"DoneAfterTheCountdown", 5.5, 1, AdCardEnd::Completed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ended.clear();
    present(true);
    runFor(c.watch);
    ASSERT_NE(ads().card(), nullptr);
    // With 1.0 s watched about 4 s are left; with 5.5 s the max turns -0.5 into 0. The tolerance
    // leaves room for time moving in whole frames.
    EXPECT_NEAR(ads().secondsLeft(), std::max(0.0, 5.0 - c.watch), 0.05);
    if (c.how == 0) tap(AdScreen::closeButton().centre);
    if (c.how == 1) tap(AdScreen::skipButton().centre);
    if (c.how == 2) {
      InputSystem::current()->releaseKey("back");
      step();
    }
    EXPECT_EQ(ads().card(), nullptr);
    // Comparing the whole list also catches a callback that runs twice for one card.
    EXPECT_EQ(ended, std::vector<AdCardEnd>{c.end});
  }
}

TEST_F(Screen, ATapOutsideTheButtonsChangesNothingAndAnInterstitialHasNoSkip) {
  engine->settings().set(AdScreen::kAutoCloseSetting, -1.0);
  present(false);
  tap({0.0f, 0.0f});
  tap(AdScreen::skipButton().centre);
  EXPECT_NE(ads().card(), nullptr);
  EXPECT_FALSE(ads().present({"AdMob", "Interstitial", "u", false}, AdCardEnd::Closed, {}));  // one at a time
  tap(AdScreen::closeButton().centre);
  EXPECT_EQ(ended, std::vector<AdCardEnd>{AdCardEnd::Closed});
}

TEST_F(Screen, HeadlessTheCardClosesByItselfAsTheClientSaid) {
  present(true, AdCardEnd::Skipped);
  // Without the auto-close override the card stays up for about 2 s: still there at 1.9 s, gone by
  // 2.1 s.
  runFor(1.9);
  EXPECT_NE(ads().card(), nullptr);
  runFor(0.2);
  EXPECT_EQ(ads().card(), nullptr);
  EXPECT_EQ(ended, std::vector<AdCardEnd>{AdCardEnd::Skipped});
}

TEST_F(Screen, TheGamesAudioIsPausedUnderTheCardAndComesBackAsItWas) {
  auto& audio = *engine->system<AudioSystem>();
  // If the game had already paused its audio, closing the card must not resume it, so both
  // starting states are tried.
  for (bool pausedBefore : {false, true}) {
    audio.setPaused(pausedBefore);
    present(false);
    EXPECT_TRUE(audio.paused());
    runFor(2.1);
    EXPECT_EQ(ads().card(), nullptr);
    EXPECT_EQ(audio.paused(), pausedBefore);
  }
}

TEST_F(Screen, LaterCallsRunOnALaterFrameInDueOrder) {
  std::vector<int> ran;
  // The call due last is added first, so the result shows sorting by due time. The two with delay
  // 0 keep the order they were added in, and even they do not run inside later().
  ads().later(0.1, [&] { ran.push_back(3); });
  ads().later(0.0, [&] { ran.push_back(1); });
  ads().later(0.0, [&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  runFor(0.1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(Screen, BannersSitAtTheirPositionAndSmartOnesSpanTheWidth) {
  int standard = ads().addBanner("a", AdPosition::BottomLeft, false);
  int smart = ads().addBanner("b", AdPosition::Top, true);
  ASSERT_EQ(ads().banners().size(), 2u);
  AdRect s = AdScreen::bannerRect(ads().banners()[0]);
  // The canvas is 1920 by 1080 with its origin in the middle. Bottom left therefore puts the
  // centre at x = -960 + 320 = -640 and y = -540 + 50 = -490.
  EXPECT_EQ(s.size, glm::vec2(640.0f, 100.0f));
  EXPECT_EQ(s.centre, glm::vec2(-640.0f, -490.0f));
  AdRect w = AdScreen::bannerRect(ads().banners()[1]);
  EXPECT_EQ(w.size, glm::vec2(1920.0f, 100.0f));
  EXPECT_EQ(w.centre, glm::vec2(0.0f, 490.0f));
  // A new banner starts hidden and appears only once it is shown through the id addBanner()
  // returned.
  EXPECT_FALSE(ads().banners()[0].visible);
  ads().setBannerVisible(standard, true);
  EXPECT_TRUE(ads().banners()[0].visible);
  ads().removeBanner(smart);
  EXPECT_EQ(ads().banners().size(), 1u);
}
