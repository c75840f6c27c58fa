// The ad layer as the shipped game starts it: on the object the splash creates and keeps.
#include <gtest/gtest.h>

#include "ads/AdsCaller_KQ.h"
#include "ads/AssignAdIds_KQ.h"
#include "core/DragAndDropVantor.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Device.h"
#include "platform/store/DataDirectory.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

// Nothing here calls a helper to build the ad layer: it has to come from loading the real splash
// scene, which is what these tests are about.
class ShippedAdLayer : public EngineTest {
 protected:
  void load(const std::string& scene) { ASSERT_TRUE(engine->loadSceneNow(scene).empty()) << scene; }
  KeyValueStore& store() { return Device::current().store(); }
};

}  // namespace

TEST_F(ShippedAdLayer, TheSplashCreatesTheAdConfigurationOnceAndItOutlivesEveryScene) {
  std::string error;
  // The cached settings must be on the device before the splash loads, so that the starting layer
  // finds them. The values 2 and 3 are then expected in the store, where a default of -1 would
  // show a missing key.
  ASSERT_TRUE(Device::current().data().write(RemoteConfig::kDefaultCacheFile,
                                             R"({"updateCounter": 2, "menu_ads_sequence": 3})", &error))
      << error;
  load("0.Splash");
  AssignAdIds_KQ* config = AssignAdIds_KQ::instance->get();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->gameObject()->name(), "AdsManager");
  EXPECT_EQ(config->gameObject()->scene(), &engine->persistentScene());
  EXPECT_EQ(config->showBanner, ShowBannerEnum::hideBanner);

  runFor(3.2);  // the menu opens, and the update copies the remote settings in
  EXPECT_EQ(engine->activeSceneName(), "1.MainMenu");
  EXPECT_EQ(AssignAdIds_KQ::instance->get(), config);
  EXPECT_EQ(store().getInt("updateCounter", -1), 2);
  EXPECT_EQ(store().getInt("menu_ads_sequence", -1), 3);

  for (const char* scene : {"2.Selection", "Playroom", "1.MainMenu"}) {
    load(scene);
    step();
    // The pointer is compared, not just tested for null: a second configuration made by a later
    // scene would differ from the first.
    EXPECT_EQ(AssignAdIds_KQ::instance->get(), config) << scene;
  }
  // Passing true includes inactive objects, so a switched-off duplicate would be counted too.
  EXPECT_EQ(engine->findObjectsOfType<AssignAdIds_KQ>(true).size(), 1u);
}

TEST_F(ShippedAdLayer, EveryRoomHasAnInterstitialCallerOnItsInactiveAdObjectAndTheMenusHaveNone) {
  int rooms = 0;
  for (const std::string& scene : engine->loader().sceneNames()) {
    SCOPED_TRACE(scene);
    load(scene);
    auto callers = engine->findObjectsOfType<AdsCaller_KQ>(true);
    auto* drag = engine->findObjectOfType<DragAndDropVantor>(true);
    // A scene counts as a room when it has a drag and drop object. The splash, the two menus and
    // scenes without one must not carry a caller, not even an inactive one.
    if (scene == "0.Splash" || scene == "1.MainMenu" || scene == "2.Selection" || !drag) {
      EXPECT_TRUE(callers.empty());
      continue;
    }
    ++rooms;
    ASSERT_EQ(callers.size(), 1u) << "a room's inactive AdsCaller object carries AdsCaller_KQ (AdsType 2)";
    // The room's drag object has to refer to this very caller object, since the reference is how
    // the inactive object can be reached.
    EXPECT_EQ(callers[0]->gameObject(), drag->adsCaller.get());
    EXPECT_FALSE(callers[0]->gameObject()->activeSelf());
    EXPECT_EQ(callers[0]->AdsType, Adspref::GameEnd);
    EXPECT_FALSE(callers[0]->isSplash);
  }
  // Without this the test would pass even if the loop had skipped every scene.
  EXPECT_GE(rooms, 1);
}
