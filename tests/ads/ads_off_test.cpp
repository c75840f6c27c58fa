// The shipped game has ads off: a whole run through every shipped scene asks no ad network anything,
// not even to start, and shows nothing about ads. When a remote update turns ads on, the networks are
// set up then, once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AssignAdIds_KQ.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/SimulatedAdMob.h"
#include "platform/ads/SimulatedAppLovin.h"
#include "platform/ads/SimulatedChartboost.h"
#include "platform/ads/SimulatedVideoNetwork.h"
#include "platform/base/Settings.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Device.h"
#include "platform/services/Random.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/Toasts.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

using CallLog = std::shared_ptr<std::vector<std::string>>;

// Each client below writes every call made on it, questions included, to the shared log and then
// hands the call to the simulated client.
class Recorder {
 public:
  // The log comes in by value and is moved into the member. The fixture keeps its own shared_ptr
  // to the same vector, so it can still read the entries after the ad layer has taken ownership of
  // the client.
  explicit Recorder(CallLog log) : log_(std::move(log)) {}

 protected:
  // Const, since the questions such as isReady() are const and must be logged too. Only the vector
  // behind the pointer grows; the recorder itself does not change.
  void note(std::string c) const { log_->push_back(std::move(c)); }

 private:
  CallLog log_;
};

// Private inheritance keeps note() out of what callers of the client see. The inherited
// constructor takes the log, while sim_ is default constructed. Each override notes the call
// before forwarding it, so even an attempt that fails inside the simulation leaves its entry.
class RecordingVideo : public VideoNetworkClient, private Recorder {
 public:
  using Recorder::Recorder;
  void initialize(const std::string& key) override {
    // The key is part of the entry, so a test can count one exact key or, with the bare prefix,
    // initialization with whatever key.
    note("video.initialize " + key);
    sim_.initialize(key);
  }
  bool isInitialized() const override {
    note("video.isInitialized");
    return sim_.isInitialized();
  }
  const AdAudience& audience() const override {
    note("video.audience");
    return sim_.audience();
  }
  bool isReady(const std::string& p) const override {
    note("video.isReady " + p);
    return sim_.isReady(p);
  }
  void show(const std::string& p, ResultCallback r) override {
    note("video.show " + p);
    sim_.show(p, std::move(r));
  }

 private:
  SimulatedVideoNetwork sim_;
};

// Only calls on the client itself are logged. The banner, interstitial and rewarded objects come
// straight from sim_, so a load or show made on one of them later leaves no entry here. Obtaining
// the object does, and that is what the tests count.
class RecordingAdMob : public AdMobClient, private Recorder {
 public:
  using Recorder::Recorder;
  const AdAudience& audience() const override {
    note("admob.audience");
    return sim_.audience();
  }
  std::shared_ptr<AdMobBannerView> CreateBanner(const std::string& unit, AdSize size,
                                                AdPosition at) override {
    note("admob.CreateBanner " + unit);
    return sim_.CreateBanner(unit, size, at);
  }
  std::shared_ptr<AdMobInterstitialAd> CreateInterstitial(const std::string& unit) override {
    note("admob.CreateInterstitial " + unit);
    return sim_.CreateInterstitial(unit);
  }
  AdMobRewardedVideo& RewardBasedVideo() override {
    note("admob.RewardBasedVideo");
    return sim_.RewardBasedVideo();
  }

 private:
  SimulatedAdMob sim_;
};

class RecordingAppLovin : public AppLovinClient, private Recorder {
 public:
  using Recorder::Recorder;
  const AdAudience& audience() const override {
    note("lovin.audience");
    return sim_.audience();
  }
  void SetSdkKey(const std::string& key) override {
    // Unlike the video client's entry, this one leaves the key out, so a test can count that a key
    // was set but not which.
    note("lovin.SetSdkKey");
    sim_.SetSdkKey(key);
  }
  void InitializeSdk() override {
    note("lovin.InitializeSdk");
    sim_.InitializeSdk();
  }
  void SetUnityAdListener(const std::string& o) override {
    note("lovin.SetUnityAdListener");
    sim_.SetUnityAdListener(o);
  }
  void PreloadInterstitial() override {
    note("lovin.PreloadInterstitial");
    sim_.PreloadInterstitial();
  }
  bool HasPreloadedInterstitial() const override {
    note("lovin.HasPreloadedInterstitial");
    return sim_.HasPreloadedInterstitial();
  }
  void ShowInterstitial() override {
    note("lovin.ShowInterstitial");
    sim_.ShowInterstitial();
  }
  void LoadRewardedInterstitial() override {
    note("lovin.LoadRewardedInterstitial");
    sim_.LoadRewardedInterstitial();
  }
  bool IsIncentInterstitialReady() const override {
    note("lovin.IsIncentInterstitialReady");
    return sim_.IsIncentInterstitialReady();
  }
  void ShowRewardedInterstitial() override {
    note("lovin.ShowRewardedInterstitial");
    sim_.ShowRewardedInterstitial();
  }

 private:
  SimulatedAppLovin sim_;
};

// The entries carry the location, so a failing comparison prints which one was asked for.
class RecordingChartboost : public ChartboostClient, private Recorder {
 public:
  using Recorder::Recorder;
  const AdAudience& audience() const override {
    note("chartboost.audience");
    return sim_.audience();
  }
  bool hasInterstitial(const std::string& at) const override {
    note("chartboost.hasInterstitial " + at);
    return sim_.hasInterstitial(at);
  }
  void showInterstitial(const std::string& at) override {
    note("chartboost.showInterstitial " + at);
    sim_.showInterstitial(at);
  }
  void cacheInterstitial(const std::string& at) override {
    note("chartboost.cacheInterstitial " + at);
    sim_.cacheInterstitial(at);
  }

 private:
  SimulatedChartboost sim_;
};

// Fixture that runs the engine with the shipped configuration and a recording client in place of
// each of the four networks. The clients and the fixture share one log, which the tests read
// through calls or count().
class AdsOff : public EngineTest {
 protected:
  void SetUp() override {
    // An empty string means the merge succeeded. The file goes in first so that the two settings
    // below override it, and all of it before the base SetUp() starts the engine.
    ASSERT_EQ(options.settings.mergeFile(sourcePath("content/config/default.json"), false), "");
    // Were anything asked, every load would fail and say so.
    options.settings.set("ads.sim.fill", "error");
    // Short enough that a load, had one started, would fail well within the seconds each test runs
    // on.
    options.settings.set("ads.sim.loadDelay", 0.1);
    EngineTest::SetUp();
    // The recorders go in after the engine exists but before launch() loads the first scene, so
    // what the scenes ask ends up in the log.
    AdNetworks& networks = AdNetworks::current();
    networks.setVideo(std::make_unique<RecordingVideo>(calls));
    networks.setAdMob(std::make_unique<RecordingAdMob>(calls));
    networks.setAppLovin(std::make_unique<RecordingAppLovin>(calls));
    networks.setChartboost(std::make_unique<RecordingChartboost>(calls));
  }

  // The splash as the game starts, on to the main menu.
  void launch() {
    ASSERT_TRUE(engine->loadSceneNow("0.Splash").empty());
    runFor(4.0);
    ASSERT_EQ(engine->activeSceneName(), "1.MainMenu");
  }

  // Seeded taps and drags all over the scene, so props are dropped and the next scene's ad occasion
  // comes round.
  void play(Random& r, int frames) {
    // One gesture takes 2 + 6 + 4 = 12 steps, which is what f advances by. 240 frames therefore
    // give 20 drags. The limit is tested only between gestures, so 100 frames would give 9 drags
    // and 108 steps, and the pointer is never left pressed.
    InputSystem& input = *InputSystem::current();
    auto anywhere = [&r] { return glm::vec2{r.Range(-900.0f, 900.0f), r.Range(-500.0f, 500.0f)}; };
    for (int f = 0; f < frames;) {
      const glm::vec2 from = anywhere(), to = anywhere();
      input.press(from);
      step(2);
      for (int i = 1; i <= 6; ++i) {
        // Six equal parts of the way: i = 3 is the midpoint and i = 6 the end point, so the
        // release happens where the drag was aimed.
        input.move(from + (to - from) * (static_cast<float>(i) / 6.0f));
        step();
      }
      input.release();
      step(4);
      f += 12;
    }
  }

  // Counts entries that start with the prefix; rfind from position 0 can match nowhere else.
  // "video.initialize" matches "video.initialize nookville-video" but not "video.isInitialized".
  int count(const std::string& prefix) const {
    int n = 0;
    for (auto& c : *calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    for (auto& t : Toasts::current().shown()) out.push_back(t.text);
    return out;
  }

  CallLog calls = std::make_shared<std::vector<std::string>>();
};

}  // namespace

TEST_F(AdsOff, AWholeVisitOfEveryShippedSceneAsksNoAdNetworkAnything) {
  launch();
  // The fixed seed repeats the same gestures on each run. The generator lives outside the loop, so
  // each scene gets a different stretch of the sequence.
  Random r(7);
  int visited = 0;
  for (const std::string& scene : engine->loader().sceneNames()) {
    // launch() has already run the splash. Its calls are still in the log, so the first scene's
    // check covers them as well.
    if (scene == "0.Splash") continue;
    SCOPED_TRACE(scene);
    ASSERT_TRUE(engine->loadSceneNow(scene).empty());
    step(2);
    play(r, 240);
    runFor(3.0);  // past every delayed ad step (the settings update, a ping, a load)
    EXPECT_EQ(*calls, std::vector<std::string>{}) << "in " << engine->activeSceneName();
    // Emptied so that a call made in one scene is not reported again for the scenes after it.
    calls->clear();
    ++visited;
  }
  // Guards against an empty or shortened scene list, with which the loop would pass having checked
  // little.
  EXPECT_GE(visited, 11) << "every room, the menu and the selection";
  // Occasions are counted even with ads off, so this shows the silence was not for want of
  // occasions.
  EXPECT_GE(AssignAdIds_KQ::adsCounter.get(), 3) << "the rooms' ad occasions came round";
  EXPECT_EQ(toasts(), std::vector<std::string>{});
  EXPECT_EQ(AdScreen::current().card(), nullptr);
  EXPECT_TRUE(AdScreen::current().banners().empty());
}

TEST_F(AdsOff, WhenARemoteUpdateTurnsAdsOnTheNetworksAreSetUpThenOnce) {
  launch();
  // The log must be empty before the update, or the counts below could include calls made at
  // launch.
  ASSERT_EQ(*calls, std::vector<std::string>{});
  RemoteConfig& remote = Device::current().remoteConfig();

  ASSERT_EQ(remote.applyLocal(R"({"showAds": true})", "the test"), "");
  step(2);
  EXPECT_EQ(count("video.initialize nookville-video"), 1);
  EXPECT_EQ(count("lovin.InitializeSdk"), 1);
  EXPECT_EQ(count("lovin.LoadRewardedInterstitial"), 1);
  EXPECT_EQ(count("lovin.PreloadInterstitial"), 1);
  EXPECT_EQ(count("admob.RewardBasedVideo"), 1);
  EXPECT_EQ(count("admob.CreateInterstitial nookville-interstitial"), 1);
  EXPECT_EQ(count("admob.CreateBanner"), 0);  // the shipped configuration wants no banner

  // Off and on again, and on through other scenes: nothing is set up a second time.
  ASSERT_EQ(remote.applyLocal(R"({"showAds": false})", "the test"), "");
  // Gives the off value frames of its own before ads go on again; otherwise the two updates could
  // pass for no change.
  step(2);
  ASSERT_EQ(remote.applyLocal(R"({"showAds": true})", "the test"), "");
  ASSERT_TRUE(engine->loadSceneNow("2.Selection").empty());
  step(5);
  // The log was not cleared, so 1 is still the set-up from the first update. The bare prefix also
  // catches a second set-up under another key.
  EXPECT_EQ(count("video.initialize"), 1);
  EXPECT_EQ(count("lovin.InitializeSdk"), 1);
  EXPECT_EQ(count("admob.CreateInterstitial"), 1);
  // The one failed rewarded load says so now that ads are on.
  runFor(1.0);
  // Loads fail 0.1 seconds after they start, so one second covers it. The comparison is exact: a
  // second message would fail it too.
  EXPECT_EQ(toasts(), std::vector<std::string>{"Rewarded Ad Failed"});
}
