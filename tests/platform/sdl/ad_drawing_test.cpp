// The simulated ads as the front end draws them: banner strips over the game, the card over all.
#include "platform/ads/AdScreen.h"
#include "tests/platform/sdl/HeadlessFrontEnd.h"

using namespace nook;
using namespace nook::test;

namespace {
class AdDrawing : public HeadlessFrontEndTest {};
}  // namespace

TEST_F(AdDrawing, ABannerStripAtItsPlaceAndTheCardAboveEverything) {
  AdScreen& ads = AdScreen::current();
  int banner = ads.addBanner("AdMob banner", AdPosition::Bottom, true);
  ads.setBannerVisible(banner, true);
  frames();
  Picture withBanner = lastFrame();
  EXPECT_GT(shareNear(withBanner, 0, 990, 1920, 1080, {0.16f, 0.45f, 0.85f, 1}, 0.1f),
            0.6);  // under the label
  EXPECT_LT(shareNear(withBanner, 0, 0, 1920, 900, {0.16f, 0.45f, 0.85f, 1}, 0.05f), 0.01);

  ASSERT_TRUE(
      ads.present({"Video network", "Rewarded video", "rewardedVideo", true}, AdCardEnd::Completed, {}));
  frames();
  Picture card = lastFrame();
  EXPECT_GT(shareNear(card, 0, 0, 300, 200, {0.07f, 0.08f, 0.13f, 1}), 0.95);            // the card's ground
  EXPECT_GT(shareNear(card, 1750, 30, 1890, 170, {0.85f, 0.25f, 0.25f, 1}, 0.1f), 0.6);  // close, with its X
  EXPECT_GT(shareNear(card, 1630, 910, 1930 - 10, 1030, {0.3f, 0.32f, 0.4f, 1}, 0.1f), 0.6);  // skip
  EXPECT_LT(shareNear(card, 0, 990, 1920, 1080, {0.16f, 0.45f, 0.85f, 1}, 0.05f),
            0.01);  // the banner is under it
  // "TEST AD" in the art kit's yellow, across the middle.
  EXPECT_GT(shareNear(card, 400, 220, 1520, 420, {1.0f, 0.82f, 0.2f, 1}, 0.1f), 0.05);
}
