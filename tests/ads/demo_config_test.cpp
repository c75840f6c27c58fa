// The shipped configuration keeps ads off; the demo configuration runs the ad flow on the
// simulated networks, still without traffic.
#include "core/DragAndDropVantor.h"
#include "platform/base/Settings.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "tests/ads/AdTest.h"

using namespace nook;
using namespace nook::test;

namespace {

// Starts the engine on the default settings plus any files a derived fixture lists in extra,
// merged in order after the default. A merge that reports an error stops the setup before the
// engine starts.
class Configured : public EngineTest {
 protected:
  void SetUp() override {
    // Registered before any scene or object is created, so the type is known by name from the
    // start.
    TypeRegistry::instance().add<AdRequester>("AdRequester");
    ASSERT_EQ(options.settings.mergeFile(sourcePath("content/config/default.json"), false), "");
    for (const auto& f : extra) ASSERT_EQ(options.settings.mergeFile(sourcePath(f), false), "");
    EngineTest::SetUp();
  }
  void load(const std::string& scene) { ASSERT_TRUE(engine->loadSceneNow(scene).empty()) << scene; }
  // A rewarded request as a lock makes it, from a dispatcher in the current scene.
  AdRequester* requestVideo() {
    auto* d = engine->createObject("Dispatcher")->addComponent<WatchRewardedVideoAd_KQ>();
    auto* r = engine->createObject("Lock")->addComponent<AdRequester>();
    step();
    // The receiver is a static handle and must be set before the call below, since the call itself
    // does not say who asked.
    WatchRewardedVideoAd_KQ::callBackObject = r->objectRef();
    d->CallRewardedAd();
    return r;
  }
  std::vector<std::string> extra;
};

class Shipped : public Configured {};
class Demo : public Configured {
 protected:
  void SetUp() override {
    // Has to be filled before the base SetUp, which reads the list while building the settings.
    extra = {"content/config/ads-demo.json"};
    Configured::SetUp();
  }
};

}  // namespace

TEST_F(Shipped, AdsStayOffAndNothingIsSent) {
  load("0.Splash");
  runFor(3.5);
  EXPECT_FALSE(Device::current().remoteConfig().has("showAds"));
  EXPECT_EQ(IntitializeAdmobAds_KQ::bannerView.get(), nullptr);
  AdRequester* lock = requestVideo();
  runFor(3.0);
  std::vector<std::string> toasts;
  for (auto& t : Toasts::current().shown()) toasts.push_back(t.text);
  // Comparing the whole list also proves that the refusal is shown once and that no other toast
  // appears.
  EXPECT_EQ(toasts, std::vector<std::string>{"Sorry,No Video Ad Available."});
  // The requester gets no message when there is no video, so a lock cannot mistake the refusal for
  // a reward.
  EXPECT_TRUE(lock->heard.empty());
  EXPECT_EQ(AdScreen::current().card(), nullptr);
  EXPECT_FALSE(Device::current().remoteConfig().fetching());
  EXPECT_EQ(Device::current().remoteConfig().url(), "");
}

TEST_F(Demo, TheWholeRewardedFlowRunsOnTheSimulatedNetworks) {
  load("0.Splash");
  runFor(3.5);  // the ads have loaded, the menu is open
  EXPECT_TRUE(Device::current().remoteConfig().getBool("showAds", false));
  EXPECT_EQ(Device::current().remoteConfig().url(), "");
  EXPECT_EQ(Device::current().store().getInt("rewarded_ads_sequence", -1), 1);  // copied by the update
  AdRequester* lock = requestVideo();
  step(3);
  ASSERT_NE(AdScreen::current().card(), nullptr);
  EXPECT_EQ(AdScreen::current().card()->network, "Video network");  // sequence 1: the video network first
  runFor(2.5);
  EXPECT_EQ(AdScreen::current().card(), nullptr);
  ASSERT_EQ(lock->heard.size(), 1u);
  // rfind with position 0 tests for a prefix: the message must begin with this word, and what
  // follows it is not checked.
  EXPECT_EQ(lock->heard[0].rfind("VideoWatches", 0), 0u);
  EXPECT_TRUE(Toasts::current().shown().empty());
}

TEST_F(Demo, TheBannerTheUpdateStoredShowsFromTheNextLaunch) {
  load("0.Splash");
  runFor(3.5);
  // The update has stored the flag by now, yet this launch still shows no banner. The stored value
  // takes effect in the next launch, which works because the restart keeps the store.
  EXPECT_TRUE(AdScreen::current().banners().empty());
  EXPECT_EQ(Device::current().store().getInt("show_banner", -1), 1);
  restartEngine();  // the next launch, same data
  load("0.Splash");
  runFor(1.5);
  ASSERT_EQ(AdScreen::current().banners().size(), 1u);
  EXPECT_TRUE(AdScreen::current().banners()[0].visible);
}

TEST_F(Demo, ADropInOneRoomLeadsToATestCardWhenTheNextRoomOpens) {
  load("0.Splash");
  runFor(3.5);
  // Loads the room, drags one object to its target and expects the drop to raise showAd. The steps
  // between press, move and release let the input be handled in separate frames.
  auto visitAndDrop = [&] {
    load("Playroom");
    step(2);
    auto& input = *InputSystem::current();
    input.press({-850.0f, 150.0f});  // the glass
    step(2);
    input.move({-140.0f, -250.0f});
    step(3);
    input.release();
    step(3);
    EXPECT_TRUE(DragAndDropVantor::showAd.get());
  };
  visitAndDrop();
  visitAndDrop();  // the run's first occasion: counted, nothing shown
  EXPECT_EQ(AdScreen::current().card(), nullptr);
  // Two loads have happened but only the second followed a drop, so the counter is 1. The third
  // load below makes it 2, and that occasion may show a card.
  EXPECT_EQ(AssignAdIds_KQ::adsCounter.get(), 1);
  load("Playroom");
  step(4);
  ASSERT_NE(AdScreen::current().card(), nullptr);
  EXPECT_EQ(AdScreen::current().card()->network, "AppLovin");  // the game-end order starts with AppLovin
  runFor(2.5);
  EXPECT_EQ(AdScreen::current().card(), nullptr);
}

TEST_F(Demo, TheBoatsLockOpensAfterThreeVideos) {
  load("0.Splash");
  runFor(3.5);
  load("Playroom");
  step(2);
  auto& input = *InputSystem::current();
  // Press and release are each followed by a frame, so the tap is not collapsed into a single
  // input update.
  auto tap = [&](glm::vec2 p) {
    input.press(p);
    step();
    input.release();
    step();
  };
  for (int video = 1; video <= 3; ++video) {
    SCOPED_TRACE(video);
    // Checked at the start of each round, so the lock must survive videos one and two, and the
    // collider under it must stay disabled until the third is done.
    ASSERT_NE(engine->find("PlayroomBoatLock"), nullptr);
    EXPECT_FALSE(engine->find("Boat")->getComponent<BoxCollider2D>()->enabled());
    tap({-700.0f, -380.0f});  // the lock: its popup
    tap({120.0f, -150.0f});   // watch
    step(2);
    ASSERT_NE(AdScreen::current().card(), nullptr);
    // The wait is needed twice over: an open card would cover the next tap, and the next round
    // needs a loaded video.
    runFor(2.5);  // the card closes; the video network loads its next one meanwhile
  }
  EXPECT_EQ(engine->find("PlayroomBoatLock"), nullptr);
  EXPECT_TRUE(engine->find("Boat")->getComponent<BoxCollider2D>()->enabled());
  // No toast over the whole run means that none of the three requests was refused for lack of a
  // video.
  EXPECT_TRUE(Toasts::current().shown().empty());
}
