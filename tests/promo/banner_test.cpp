// The animated and the still promotion banner against a loopback server: what they show, their
// rotations, the store action on the button, a busy GIF load, and the cases that leave them hidden.
#include <filesystem>
#include <map>

#include "platform/base/Settings.h"
#include "platform/input/InputSystem.h"
#include "platform/media/GifPlayer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Rect.h"
#include "promo/GifCrossPromotionUtils_KQ.h"
#include "promo/NativeAdsUtils.h"
#include "tests/promo/PromoTest.h"
#include "tests/support/PictureFiles.h"

namespace nook::test {
namespace {

// Steps the two rotating banners frame by frame and reads colours back, so a test can tell whose
// picture is up. Each app is given its own colour, and the first pixel shown is compared with the
// colour mapped to the handler's current id, which ties picture, id and store link together. The
// order of the set-up counts: showAds and adLayer come before a banner is made, and the server's
// routes are in place before frames are stepped. Later fixtures extend the first one: one starts
// from a cache on disk, the other loads the shipped scenes instead of building objects by hand.
const Color kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kRed{1, 0, 0, 1};

// Exact comparison works because the test colours use only 0 and 1: bytes 0, 255, 0, 255 divide
// back to green's 0, 1, 0, 1. A sprite without pixels gives transparent black, which equals none
// of the three colours.
Color firstPixel(const SpriteRef& s) {
  if (!s || !s->pixels) return {0, 0, 0, 0};
  const auto& p = s->pixels->rgba;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

class Banners : public PromoTest {
 protected:
  std::string link(const std::string& id) { return "https://store.test/store/apps/details?id=" + id; }

  // Serves `desc` and, for each app, a picture of its colour made by `picture`.
  void serveApps(const std::string& desc, const std::map<std::string, Color>& apps, bool gif) {
    server.serve("/desc.json", desc, "application/json");
    // A GIF's first frame has the app's colour and its second is red, so the app is recognised by
    // frame 0 alone.
    for (const auto& [id, color] : apps)
      server.serve("/img/" + id, gif ? makeGif(6, 3, {{color, 10}, {kRed, 10}}) : makePng(6, 3, color),
                   gif ? "image/gif" : "image/png");
  }
  // The animated banner with a GIF player on its image.
  GifCrossPromotionHandler_KQ* animated(bool splash = false, bool withPlayer = true) {
    // gifBanner has to run first, since it sets promoObject, on which the image and the player are
    // then put. With withPlayer false the handler's player field stays as gifBanner left it.
    GifCrossPromotionHandler_KQ* h = gifBanner(splash);
    promoObject->addComponent<Image>();
    if (withPlayer) h->m_uniGifImage = promoObject->addComponent<GifPlayer>();
    return h;
  }
  // The still banner: "Still" with its "Picture" and "Play".
  NativeAdsHandler* still() {
    // The handler sits on the root and the image on a child, so the picture can be hidden without
    // switching off the handler's own object.
    SceneObject* root = engine->createObject("Still");
    auto* h = root->addComponent<NativeAdsHandler>();
    h->logOn = true;
    SceneObject* pic = engine->createObject("Picture", root);
    picture = ObjectRef(pic);
    h->PromoImage = pic->addComponent<Image>();
    h->PlayBtn = engine->createObject("Play", root)->addComponent<Button>();
    return h;
  }
  // Reads the player's frame 0 and not what is on screen, as the animation may have moved on to
  // its red frame. The handler must have a player; one that has loaded nothing gives transparent
  // black.
  Color shownColor(GifCrossPromotionHandler_KQ* h) {
    const auto& frames = h->m_uniGifImage->frames();
    return frames.empty() ? Color{0, 0, 0, 0} : firstPixel(frames[0]);
  }
  // Matches a fragment, so an error that ends in a path or a reason is found by its fixed part.
  // Lines of other levels do not count.
  bool loggedError(const std::string& part) {
    for (auto& l : log::captured())
      if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
    return false;
  }
};

// Four turns over two eligible apps mean that at least one picture comes round again, so the
// single hit per picture at the end shows that later turns used the file on disk.
TEST_F(Banners, TheAnimatedBannerShowsAnotherAppsGifAndRotatesEveryThirtySeconds) {
  showAds(true);
  adLayer();
  const std::map<std::string, Color> apps = {{kOwnId, kRed}, {"com.maker.farm", kGreen}, {"com.maker.zoo", kBlue}};
  serveApps(descriptor(3, {kOwnId, "com.maker.farm", "com.maker.zoo"}), apps, true);
  GifCrossPromotionHandler_KQ* h = animated();
  step();
  EXPECT_FALSE(shown(promoObject));  // hidden until the first GIF is in

  for (int turn = 0; turn < 4; ++turn) {
    SCOPED_TRACE(turn);
    ASSERT_TRUE(stepUntil([&] { return shown(promoObject); }));
    // The handler's randomNumberofApps selects the cache file, so the path the player should hold
    // can be worked out from it.
    const std::string path = GifCrossPromotionUtils_KQ::GetGifImagePath(h->randomNumberofApps);
    EXPECT_EQ(h->m_uniGifImage->loadedPath(), path);
    EXPECT_NE(h->id, kOwnId);
    EXPECT_EQ(shownColor(h), apps.at(h->id)) << h->id;
    EXPECT_TRUE(h->m_uniGifImage->playing());
    // The flag is set while a GIF load runs. Left set after the banner shows, it would make the
    // next rotation's load be ignored.
    EXPECT_FALSE(h->m_mutex);
    EXPECT_TRUE(log::contains(LogLevel::Info, "Image Path " + path));
    // The button opens the shown app's page, once per tap.
    const size_t before = opened().size();
    EXPECT_TRUE(h->PlayBtn->click());
    // The record of opened addresses grows over the turns, so the count is compared with the one
    // before the tap: 0 to 1 on the first turn, 3 to 4 on the last.
    ASSERT_EQ(opened().size(), before + 1);
    EXPECT_EQ(opened().back(), link(h->id));

    // Two seconds before the rotation the banner must still be up, and soon after it must go. The
    // two checks bound the interval from both sides.
    runFor(h->kRotationSeconds - 2.0);
    EXPECT_TRUE(shown(promoObject));
    ASSERT_TRUE(stepUntil([&] { return !shown(promoObject); }, 200));  // hidden for the reload
  }
  // One descriptor download in the run, and every picture fetched once: the cache serves the rest.
  EXPECT_EQ(server.hits("/desc.json"), 1);
  EXPECT_EQ(server.hits("/img/com.maker.farm"), 1);
  EXPECT_EQ(server.hits("/img/com.maker.zoo"), 1);
  // The running app's picture is on offer as well, so its zero hits come from the handler leaving
  // that entry out.
  EXPECT_EQ(server.hits("/img/" + std::string(kOwnId)), 0);
}

// With one candidate the rotation has to pick com.maker.farm again. Had the second load gone
// through, the path would be that of Other.gif and the colour blue.
TEST_F(Banners, WithOneOtherAppTheSameGifComesBackAndABusyLoadIsIgnored) {
  showAds(true);
  adLayer();
  serveApps(descriptor(1, {kOwnId, "com.maker.farm"}), {{"com.maker.farm", kGreen}}, true);
  // The file really exists, so a missing picture cannot be the reason why the second load has no
  // effect.
  write("Other.gif", makeGif(2, 2, {{kBlue}}));
  GifCrossPromotionHandler_KQ* h = animated();
  step();
  ASSERT_TRUE(stepUntil([&] { return shown(promoObject); }));
  const std::string first = h->m_uniGifImage->loadedPath();

  runFor(h->kRotationSeconds - 1.0);
  // stepUntil checks after each step, so the wait ends on the frame that hides the banner.
  // Stepping further could let the load finish and clear the flag asserted next.
  ASSERT_TRUE(stepUntil([&] { return !shown(promoObject); }, 200));
  ASSERT_TRUE(h->m_mutex);  // the rotation's load is running
  const std::string other = Device::current().data().pathOf("Other.gif");
  h->LoadGifImage(other);
  // The path is logged even though the load is then ignored, so this proves the call was made, and
  // the checks below prove it changed nothing.
  EXPECT_TRUE(log::contains(LogLevel::Info, "Image Path " + other));
  ASSERT_TRUE(stepUntil([&] { return shown(promoObject); }));
  EXPECT_EQ(h->m_uniGifImage->loadedPath(), first);
  EXPECT_EQ(shownColor(h), kGreen);
  EXPECT_EQ(h->id, "com.maker.farm");
  EXPECT_FALSE(h->m_mutex);
}

TEST_F(Banners, NothingIsShownWithNoOtherAppNoPlayerOrOnTheSplash) {
  struct Case {
    const char* what;
    std::vector<std::string> ids;
    bool splash, player;
    bool loadsAGif, bindsTheButton;
  };
  const Case cases[] = {
      {"only the running app listed", {kOwnId}, false, true, false, false},
      {"the splash instance, which leaves its image as it is", {kOwnId, "com.maker.farm"}, true, true, false, false},
      {"no GIF player", {kOwnId, "com.maker.farm"}, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restartEngine();
    for (const auto& file : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove_all(file);
    log::clearCaptured();
    showAds(true);
    adLayer();
    serveApps(descriptor(1, c.ids), {{"com.maker.farm", kGreen}}, true);
    const int descriptors = server.hits("/desc.json"), pictures = server.hits("/img/com.maker.farm");
    GifCrossPromotionHandler_KQ* h = animated(c.splash, c.player);
    ASSERT_TRUE(stepUntil([&] {
      return exists("Tavrin_GifData.json") && server.hits("/img/com.maker.farm") - pictures == (c.ids.size() > 1) &&
             exists("NativeGifAds_0.gif") == (c.ids.size() > 1);  // kept once decoded
    }));
    runFor(2 * h->kRotationSeconds + 1.0);
    EXPECT_EQ(shown(promoObject), c.splash);
    EXPECT_TRUE(shown(bannerObject));
    if (c.player) {
      EXPECT_EQ(h->m_uniGifImage->frameCount(), 0);
    }
    bool imagePath = false;
    for (auto& l : log::captured()) imagePath |= l.text.starts_with("Image Path ");
    EXPECT_EQ(imagePath, c.loadsAGif);
    EXPECT_EQ(h->PlayBtn->click() && !opened().empty(), c.bindsTheButton);
    EXPECT_EQ(server.hits("/desc.json") - descriptors, 1);
  }
}

// A cache of version 1 listing one app whose green GIF is on disk.
class CachedBanner : public Banners {
 protected:
  // The base SetUp comes first, since writing files needs the device it starts. The picture's
  // number is the entry's place in the list, so a1 owns file 0; its route is left unserved here.
  void SetUp() override {
    Banners::SetUp();
    showAds(true);
    adLayer();
    write("Tavrin_GifData.json", descriptor(1, {"a1"}));
    write("NativeGifAds_0.gif", makeGif(6, 3, {{kGreen}}));
  }
};

TEST_F(CachedBanner, AGifThatCannotBeFetchedAgainLeavesTheBannerAway) {
  server.serve("/desc.json", descriptor(1, {"a1"}), "application/json");  // not newer; no picture served
  GifCrossPromotionHandler_KQ* h = animated();
  step();
  ASSERT_TRUE(stepUntil([&] { return shown(promoObject); }));
  EXPECT_EQ(shownColor(h), kGreen);
  EXPECT_EQ(server.hits("/img/a1"), 0);  // the cached picture is used as it is

  Device::current().data().remove("NativeGifAds_0.gif");
  runFor(h->kRotationSeconds - 1.0);
  ASSERT_TRUE(stepUntil([&] { return !shown(promoObject); }, 200));
  ASSERT_TRUE(stepUntil([&] { return loggedError("GifPlayer on \"Promo\": cannot use the picture "); }));
  EXPECT_TRUE(loggedError("NativeAds: WWW error: "));
  EXPECT_TRUE(log::contains(LogLevel::Error, "NativeAds: Failded to load image"));
  // Nothing to show: the banner stays away for the turn rather than show what it held, and the
  // transparent button in its place opens nothing.
  runFor(h->kRotationSeconds - 2.0);
  EXPECT_FALSE(shown(promoObject));
  EXPECT_FALSE(h->m_mutex);
  const size_t before = opened().size();
  h->PlayBtn->click();
  EXPECT_EQ(opened().size(), before);
}

TEST_F(CachedBanner, ACachedGifThatDoesNotDecodeIsDroppedAndFetchedAgain) {
  // Broken LZW data that once brought the game down at every start.
  write("NativeGifAds_0.gif", std::string("GIF89a\x80\x02\xa0\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x80\x02\xa0"
                                          "\x00\x00\x04\x0b\x00\x00\x00\x6d\xa8\x59\xd7\x47\x49\x46\x38\x00", 37));
  serveApps(descriptor(1, {"a1"}), {{"a1", kBlue}}, true);
  GifCrossPromotionHandler_KQ* h = animated();
  ASSERT_TRUE(stepUntil([&] { return !exists("NativeGifAds_0.gif"); }));
  EXPECT_TRUE(loggedError("NativeAds: cannot use the picture " + GifCrossPromotionUtils_KQ::GetGifImagePath(0) +
                          ": a broken GIF file ("));
  EXPECT_TRUE(loggedError("; removed from the cache"));
  EXPECT_FALSE(shown(promoObject));
  // The next turn fetches it again, and the banner shows it.
  runFor(h->kRotationSeconds);
  ASSERT_TRUE(stepUntil([&] { return shown(promoObject); }));
  EXPECT_EQ(shownColor(h), kBlue);
  EXPECT_EQ(server.hits("/img/a1"), 1);
}

TEST_F(CachedBanner, AHigherVersionBringsTheNewListsGifOnTheBanner) {
  serveApps(descriptor(2, {"b1"}), {{"b1", kBlue}}, true);
  GifCrossPromotionHandler_KQ* h = animated();
  step();
  ASSERT_TRUE(stepUntil([&] { return shown(promoObject); }));
  // Being visible is not enough, as the cached green GIF may be up first. Only b1's picture is
  // blue.
  ASSERT_TRUE(stepUntil([&] { return shownColor(h) == kBlue; }));
  EXPECT_EQ(h->id, "b1");
  EXPECT_TRUE(h->PlayBtn->click());
  EXPECT_EQ(opened().back(), link("b1"));
  EXPECT_EQ(server.hits("/desc.json"), 1);
}

TEST_F(Banners, TheStillBannerShowsAPictureAtOnceAndMovesOnEveryTenSeconds) {
  showAds(true);
  adLayer();
  const std::map<std::string, Color> apps = {{"s1", kGreen}, {"s2", kBlue}};
  const std::string desc = descriptor(4, {"s1", "s2"});
  write("Tavrin_NativeAds.json", desc);
  write("NativeAds_0.png", makePng(6, 3, kGreen));
  write("NativeAds_1.png", makePng(6, 3, kBlue));
  serveApps(desc, apps, false);  // the same version: nothing changes
  NativeAdsHandler* h = still();
  ASSERT_TRUE(stepUntil([&] { return shown(picture); }));  // from the cache, once decoded on the worker
  Image& image = *h->PromoImage;
  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE(turn);
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->width, 6);
    EXPECT_EQ(firstPixel(image.sprite), apps.at(h->id)) << h->id;
    EXPECT_TRUE(h->PlayBtn->click());
    EXPECT_EQ(opened().back(), link(h->id));
    const SpriteRef before = image.sprite;
    runFor(h->kRotationSeconds);
    EXPECT_TRUE(shown(picture));  // never hidden between pictures
    ASSERT_TRUE(stepUntil([&] { return image.sprite != before; }));
  }
  EXPECT_TRUE(stepUntilLogged("NativeAds: Downloaded version is not new."));

  // A picture that turned bad (then dropped from the cache), or went missing and cannot be fetched:
  // nothing to show, so the banner goes away rather than keep another app's picture up.
  struct Case {
    const char* what;
    const char* bytes;  // null: removed, and the server has none
    const char* error;
  };
  for (const Case& c : {Case{"bad", "<html>moved</html>", "; removed from the cache"},
                        Case{"missing", nullptr, "NativeAds: Failded to load image"}}) {
    SCOPED_TRACE(c.what);
    log::clearCaptured();
    for (int i = 0; i < 2; ++i) {
      const std::string name = "NativeAds_" + std::to_string(i) + ".png";
      if (c.bytes)
        write(name, c.bytes);
      else
        Device::current().data().remove(name);
    }
    if (!c.bytes)
      for (const char* path : {"/img/s1", "/img/s2"})
        server.route(path, [](LoopbackHttpServer::Connection& conn) { conn.respond(404, "gone"); });
    const SpriteRef before = image.sprite;
    runFor(h->kRotationSeconds);
    ASSERT_TRUE(stepUntil([&] { return loggedError(c.error) && !shown(picture); }));
    EXPECT_EQ(image.sprite, before);
    if (c.bytes) {
      EXPECT_TRUE(loggedError("NativeAds: cannot use the picture "));
      EXPECT_FALSE(exists("NativeAds_" + std::to_string(h->randomNumberofApps) + ".png"));
    }
  }
}

}  // namespace
}  // namespace nook::test

namespace nook::test {
namespace {

// The shipped menu and selection, their descriptor address on the loopback server.
class BannerScenes : public Banners {
 protected:
  void SetUp() override {
    // The shipped file is merged first, so the entries PromoTest sets afterwards replace its
    // values, and both are in place when the engine starts.
    ASSERT_EQ(options.settings.mergeFile(sourcePath("content/config/default.json"), false), "");
    Banners::SetUp();
    Device::current().store().setInt("privacy", 1);
    adLayer();  // as the splash leaves it, kept across the scene loads
  }
  // Looked up anew on each call, since the objects belong to the loaded scene and a test loads two
  // in turn.
  SceneObject* find(const std::string& path) {
    SceneObject* canvas = engine->find("Canvas");
    return canvas ? canvas->findChild(path) : nullptr;
  }
  bool shownAt(const std::string& path) {
    SceneObject* o = find(path);
    return o && o->activeInHierarchy();
  }
  // Press and release are a step apart, so they fall into different frames; the two steps after
  // them let the tap take effect.
  void tap(const std::string& path) {
    SceneObject* o = find(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path;
    InputSystem::current()->press(worldToCanvas(o->position()));
    step();
    InputSystem::current()->release();
    step(2);
  }
};

TEST_F(BannerScenes, TheMenuAndTheSelectionShowAnotherAppsGifWhoseTapOpensItsPage) {
  showAds(true);
  const std::map<std::string, Color> apps = {{"org.maker.one", kGreen}, {"org.maker.two", kBlue}};
  serveApps(descriptor(1, {"com.nookville.town", "org.maker.one", "org.maker.two"}), apps, true);
  for (const char* scene : {"1.MainMenu", "2.Selection"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(engine->loadSceneNow(scene).empty());
    step();
    EXPECT_TRUE(shownAt("PromoBanner"));
    EXPECT_FALSE(shownAt("PromoBanner/PromoImage"));  // until its GIF is in
    ASSERT_TRUE(stepUntil([&] { return shownAt("PromoBanner/PromoImage"); }));
    auto* h = find("PromoBanner")->getComponent<GifCrossPromotionHandler_KQ>();
    ASSERT_TRUE(h);
    // The map has no entry for com.nookville.town, so a banner showing the game itself would make
    // apps.at throw.
    EXPECT_EQ(shownColor(h), apps.at(h->id)) << h->id;
    tap("PromoBanner/PlayBtn");
    ASSERT_FALSE(opened().empty());
    EXPECT_EQ(opened().back(), link(h->id));
  }
  EXPECT_EQ(server.hits("/desc.json"), 1);  // the selection's banner starts from the menu's cache
}

// Descriptor and picture are both on offer, so the zero requests come from showAds being off.
TEST_F(BannerScenes, WithTheShippedSettingsTheBannersAreAwayAndNothingIsAsked) {
  showAds(false);
  serveApps(descriptor(1, {"org.maker.one"}), {{"org.maker.one", kGreen}}, true);
  for (const char* scene : {"1.MainMenu", "2.Selection"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(engine->loadSceneNow(scene).empty());
    runFor(1.0);
    EXPECT_FALSE(shownAt("PromoBanner"));
  }
  EXPECT_EQ(server.hits("/desc.json"), 0);
  EXPECT_FALSE(exists("Tavrin_GifData.json"));
}

}  // namespace
}  // namespace nook::test
