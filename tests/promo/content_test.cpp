// Promotion in the shipped scenes: nothing at all with the shipped configuration; with ads on, the
// splash fills the caches, a room's home button shows the promotion window first, and the main menu's
// more-games button opens the more-apps list.
#include "platform/base/Settings.h"
#include "platform/input/InputSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "promo/ItemView.h"
#include "tests/promo/PromoTest.h"

namespace nook::test {
namespace {

// Plays the shipped scenes through simulated taps, with the shipped settings merged in and, unless
// adsOn is false, the descriptor links turned to the loopback server. Those links and adsOn have
// to be in place before the engine starts, and the remote "showAds" value before a scene creates
// the ad configuration. Tests then load a scene, step until downloads have arrived, tap objects by
// their path under Canvas, and look at the active scene, the cache files, the server's hit counts
// and the URLs recorded as opened.
class PromoContent : public PromoTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(options.settings.mergeFile(sourcePath("content/config/default.json"), false), "");
    if (adsOn) {
      // Set after the merge, so these addresses replace any that the shipped file gives.
      for (const char* key : {"links.nativeAdsLink", "links.loadingScreenLink"})
        options.settings.set(key, server.url("/desc.json"));
      options.settings.set("links.gifAdsDropboxLink", server.url("/gif.json"));  // the banner shows GIFs
    }
    PromoTest::SetUp();
    if (adsOn) showAds(true);
    Device::current().store().setInt("privacy", 1);
  }
  void load(const std::string& scene) {
    ASSERT_TRUE(engine->loadSceneNow(scene).empty()) << scene;
    step();
  }
  SceneObject* find(const std::string& path) {
    SceneObject* canvas = engine->find("Canvas");
    return canvas ? canvas->findChild(path) : nullptr;
  }
  void tap(const std::string& path) { tapOn(find(path), path); }
  // Press and release fall on separate frames, and the tap goes through the input system instead
  // of calling click(). A failed assertion leaves only this helper, and the test carries on.
  void tapOn(SceneObject* o, const std::string& what) {
    ASSERT_TRUE(o && o->activeInHierarchy()) << what;
    InputSystem::current()->press(worldToCanvas(o->position()));
    step();
    InputSystem::current()->release();
    step(2);
  }
  // A missing object and a hidden one both give false, so the tests also expect true for the same
  // window or panel once it is open.
  bool shownAt(const std::string& path) {
    SceneObject* o = find(path);
    return o && o->activeInHierarchy();
  }
  // Every handler's descriptor with two other apps and the game itself, pictures for all (GIFs for
  // the animated banner).
  void serveApps(const std::string& picture) {
    // The game's own entry comes first on purpose: the caches leave it out and number the other
    // two 0 and 1.
    const std::vector<std::string> ids = {"com.nookville.town", "org.maker.one", "org.maker.two"};
    serve(descriptor(1, ids), ids, picture);
    server.serve("/gif.json", descriptor(1, ids, "/gif/"), "application/json");
    for (const auto& id : ids) server.serve("/gif/" + id, kGif, "image/gif");
  }

  // Read during SetUp, so a derived fixture must change it before calling PromoContent::SetUp.
  bool adsOn = true;
};

class ShippedPromo : public PromoContent {
 protected:
  void SetUp() override {
    adsOn = false;
    PromoContent::SetUp();
  }
};

TEST_F(ShippedPromo, NothingIsAskedNothingIsStoredAndHomeGoesHome) {
  load("0.Splash");
  // Long enough for the splash to move on to the menu by itself.
  runFor(3.5);
  EXPECT_EQ(engine->activeSceneName(), "1.MainMenu");
  load("Playroom");
  runFor(1.0);
  tap("HomeButton");
  step();
  EXPECT_EQ(engine->activeSceneName(), "2.Selection");
  for (const char* f : {"Tavrin_GifData.json", "Tavrin_NativeAds.json", "Tavrin_SelfCrossPromo.json"})
    EXPECT_FALSE(exists(f)) << f;
}

TEST_F(PromoContent, TheSplashFillsEveryCacheAndShowsNothing) {
  serveApps(kPng);
  load("0.Splash");
  engine->find("Splash")->getComponent("Splash")->destroy();  // stay on the splash meanwhile
  // Index 1 is the last picture of each cache, as only two of the three listed apps get one.
  ASSERT_TRUE(stepUntil([&] {
    return exists("NativeGifAds_1.gif") && exists("NativeAds_1.png") && exists("SelfCrossPromo_1.png");
  }));
  for (const char* f : {"Tavrin_GifData.json", "Tavrin_NativeAds.json", "Tavrin_SelfCrossPromo.json"})
    EXPECT_TRUE(exists(f)) << f;
  EXPECT_FALSE(exists("SelfCrossPromo_2.png"));  // the game's own entry has no picture
  // Two requests for the shared descriptor and one for the GIF list, one for each cache.
  EXPECT_EQ(server.hits("/desc.json") + server.hits("/gif.json"), 3);
  EXPECT_EQ(server.hits("/img/com.nookville.town") + server.hits("/gif/com.nookville.town"), 0);
}

TEST_F(PromoContent, LeavingARoomShowsTheWindowFirst) {
  serveApps(kPng);
  load("0.Splash");  // the ad configuration, kept
  load("Playroom");
  SelfCrossPromotionHandler* h = engine->find("HomeButton")->getComponent<SelfCrossPromotionHandler>();
  ASSERT_TRUE(h);
  // Asks for activeSelf because the window around the picture is still closed, so
  // activeInHierarchy would stay false even with the picture ready.
  ASSERT_TRUE(stepUntil([&] { return h->PromoImage->gameObject()->activeSelf(); }));
  EXPECT_FALSE(shownAt("HomeButton/PromoWindow"));

  tap("HomeButton");
  EXPECT_EQ(engine->activeSceneName(), "Playroom");
  ASSERT_TRUE(shownAt("HomeButton/PromoWindow/Picture"));
  // The served PNG is 2 pixels wide.
  EXPECT_EQ(h->PromoImage->sprite->width, 2);  // the downloaded picture
  tap("HomeButton/PromoWindow/Get");
  tap("HomeButton/PromoWindow/Picture");
  const std::string page = "https://store.test/store/apps/details?id=" + h->id;
  // The button and the picture each open the page once, hence two equal entries.
  EXPECT_EQ(opened(), std::vector<std::string>(2, page));
  // Which app is picked may vary from run to run, so either passes, but never the game itself.
  EXPECT_TRUE(h->id == "org.maker.one" || h->id == "org.maker.two") << h->id;

  tap("HomeButton/PromoWindow/Next");
  step();
  EXPECT_EQ(engine->activeSceneName(), "2.Selection");
}

TEST_F(PromoContent, TheMoreGamesButtonOpensTheListOfTheOtherApps) {
  load("1.MainMenu");
  EXPECT_FALSE(shownAt("MoreAppsPanel"));
  tap("ShellButtons/MoreGames");
  ASSERT_TRUE(shownAt("MoreAppsPanel"));
  SceneObject* content = find("MoreAppsPanel/List/Content");
  ASSERT_EQ(content->childCount(), 3u);  // the game's own entry has no row
  std::vector<std::string> names;
  for (size_t i = 0; i < content->childCount(); ++i)
    names.push_back(content->child(i)->getComponent<ItemView>()->appName->text);
  EXPECT_EQ(names, (std::vector<std::string>{"Nook Farm", "Nook Bakery", "Nook Harbour"}));
  // Row 1 is "Nook Bakery", so its page is the one expected below.
  tapOn(content->child(1)->findChild("Get"), "the second row's button");
  EXPECT_EQ(opened(), std::vector<std::string>{"https://store.test/store/apps/details?id=org.nookville.bakery"});
  tap("MoreAppsPanel/Close");
  EXPECT_FALSE(shownAt("MoreAppsPanel"));
  tap("ShellButtons/MoreGames");
  // The panel was only hidden, so content is still valid; filling it again on opening would give 6
  // rows.
  EXPECT_EQ(content->childCount(), 3u);  // filled once
}

}  // namespace
}  // namespace nook::test
