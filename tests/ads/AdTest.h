#pragma once
// The ad layer on a test engine: the configuration, the connectivity check (pings answered at once
// with a chosen round trip), the simulated networks with loads that never finish by themselves
// (tests set what is ready), and a requester that records what it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AssignAdIds_KQ.h"
#include "ads/CheckInternetConnectivity_KQ.h"
#include "ads/IntitializeAdmobAds_KQ.h"
#include "ads/WatchRewardedVideoAd_KQ.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/SimulatedAdMob.h"
#include "platform/ads/SimulatedAppLovin.h"
#include "platform/ads/SimulatedChartboost.h"
#include "platform/ads/SimulatedVideoNetwork.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/Toasts.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/TestEngine.h"

namespace nook::test {

// Hears the dispatcher's messages; `heard` keeps them with the AdMob rewarded loads made so far.
class AdRequester : public Component {
 public:
  std::vector<std::string> heard;
  void VideoWatches() { heard.push_back("VideoWatches@" + std::to_string(loads())); }
  void RewardedVideoFailed() { heard.push_back("RewardedVideoFailed"); }
  static int loads() {
    return static_cast<SimulatedAdMob&>(AdNetworks::current().admob()).count("rewarded.load");
  }
  static void describe(TypeBuilder<AdRequester>& t) {
    t.op("VideoWatches", &AdRequester::VideoWatches)
        .op("RewardedVideoFailed", &AdRequester::RewardedVideoFailed);
  }
};

class AdTest : public EngineTest {
 protected:
  void SetUp() override {
    TypeRegistry::instance().add<AdRequester>("AdRequester");
    options.settings.set("ads.sim.loadDelay", 500.0);
    options.settings.set("net.forceReachable", "reachable");
    options.settings.set(CheckInternetConnectivity_KQ::kPingTargetSetting, "127.0.0.1");
    options.settings.set("net.pingSimulatedMs", 40);
    EngineTest::SetUp();
  }

  // What the remote configuration holds for this run (as a cached earlier fetch).
  void remote(const std::string& json) {
    std::string error;
    ASSERT_TRUE(Device::current().data().write(RemoteConfig::kDefaultCacheFile, json, &error)) << error;
  }

  // The ad layer as the splash creates it, started.
  void createAdLayer(ShowBannerEnum banner = ShowBannerEnum::hideBanner,
                     BannerType type = BannerType::Simple_Banner) {
    SceneObject* o = engine->createObject("AdsManager");
    o->setActive(false);
    config = o->addComponent<AssignAdIds_KQ>();
    config->admobBanner = "unit-banner";
    config->admobInterstial = "unit-inter";
    config->admobRewarded = "unit-rewarded";
    config->adsPosition = AdPosition::Bottom;
    config->showBanner = banner;
    config->bannerType = type;
    check = o->addComponent<CheckInternetConnectivity_KQ>();
    adapter = o->addComponent<IntitializeAdmobAds_KQ>();
    o->setActive(true);
    step();
  }
  WatchRewardedVideoAd_KQ* createDispatcher() {
    auto* d = engine->createObject("Dispatcher")->addComponent<WatchRewardedVideoAd_KQ>();
    step();
    return d;
  }
  AdRequester* createRequester(const std::string& name = "Lock") {
    auto* r = engine->createObject(name)->addComponent<AdRequester>();
    WatchRewardedVideoAd_KQ::callBackObject = r->objectRef();
    return r;
  }

  SimulatedAdMob& admob() { return static_cast<SimulatedAdMob&>(AdNetworks::current().admob()); }
  SimulatedAppLovin& lovin() { return static_cast<SimulatedAppLovin&>(AdNetworks::current().appLovin()); }
  SimulatedChartboost& chartboost() {
    return static_cast<SimulatedChartboost&>(AdNetworks::current().chartboost());
  }
  SimulatedVideoNetwork& video() {
    return static_cast<SimulatedVideoNetwork&>(AdNetworks::current().video());
  }
  AdScreen& screen() { return AdScreen::current(); }
  KeyValueStore& store() { return Device::current().store(); }
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (auto& t : Toasts::current().shown()) out.push_back(t.text);
    return out;
  }
  bool logged(const std::string& text) { return log::contains(text); }
  size_t loggedCount(const std::string& text) { return log::count(text); }

  AssignAdIds_KQ* config = nullptr;
  CheckInternetConnectivity_KQ* check = nullptr;
  IntitializeAdmobAds_KQ* adapter = nullptr;
};

}  // namespace nook::test
