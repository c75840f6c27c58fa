// The banner on the sea rooms: shown on the beach, hidden under the water, through the ad
// configuration that the splash keeps across scenes.
#include "scenes/beach/BeachScene.h"
#include "tests/ads/AdTest.h"

using namespace nook;
using namespace nook::test;

namespace {

class SeaBanner : public AdTest {};

TEST_F(SeaBanner, TheBeachShowsTheBannerAndUnderTheWaterItIsHidden) {
  engine->settings().set("ads.sim.loadDelay", 0.1);
  remote(R"({"showAds": true})");  // no banner is asked for while ads are off
  createAdLayer(ShowBannerEnum::showBanner);
  runFor(0.2);
  ASSERT_EQ(screen().banners().size(), 1u);
  config->HideBanner();
  for (auto [scene, shown] : {std::pair{"7.Beach", true}, std::pair{"7.2.Underwater", false},
                              std::pair{"7.1.Surfing", false}, std::pair{"7.Beach", true}}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(engine->loadSceneNow(scene).empty());
    step(2);
    ASSERT_EQ(screen().banners().size(), 1u);
    EXPECT_EQ(screen().banners()[0].visible, shown);
  }
  EXPECT_EQ(admob().count("banner.create"), 1);
}

}  // namespace
