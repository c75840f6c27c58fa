// The promotion handlers against a loopback server: the first download, the cache, the version rule,
// "showAds", the splash instance, the store links and lists that change while a pass waits.
#include "promo/StoreLink.h"
#include "tests/promo/PromoTest.h"
#include "tests/support/PictureFiles.h"

namespace nook::test {
namespace {

using namespace std::chrono_literals;

class PromoHandlers : public PromoTest {
 protected:
  // Expected links are built here in full, so a change in the path, the query name or the id makes
  // a comparison fail.
  std::string link(const std::string& id) { return "https://store.test/store/apps/details?id=" + id; }
};

// The game's own id stands first among three listed apps. Two picture files, numbered 0 and 1, and
// no request for the own picture show that the own entry is left out before the pictures are
// numbered.
TEST_F(PromoHandlers, AFirstRunDownloadsOnceFillsTheCacheAndShowsAnotherApp) {
  showAds(true);
  adLayer();
  const std::vector<std::string> ids = {kOwnId, "com.maker.farm", "com.maker.zoo"};
  const std::string desc = descriptor(3, ids);
  serve(desc, ids, kPng);
  SelfCrossPromotionHandler* h = window();
  step();
  EXPECT_FALSE(shown(picture));  // hidden until a pass shows it
  ASSERT_TRUE(stepUntil([&] { return shown(picture); }));

  EXPECT_EQ(server.hits("/desc.json"), 1);
  EXPECT_EQ(read("Tavrin_SelfCrossPromo.json"), desc);  // exactly as downloaded
  EXPECT_EQ(read("SelfCrossPromo_0.png"), kPng);
  EXPECT_EQ(read("SelfCrossPromo_1.png"), kPng);
  EXPECT_FALSE(exists("SelfCrossPromo_2.png"));
  EXPECT_EQ(server.hits("/img/" + std::string(kOwnId)), 0);
  EXPECT_NE(h->id, kOwnId);
  EXPECT_TRUE(h->id == "com.maker.farm" || h->id == "com.maker.zoo") << h->id;
  ASSERT_TRUE(h->PromoImage->sprite);  // the downloaded picture, decoded
  // Two pixels is the width of kPng, so the sprite comes from the served file.
  EXPECT_EQ(h->PromoImage->sprite->width, 2);
  for (const char* line : {"SelfCrossPromo: Descriptor downloaded", "SelfCrossPromo: First time file load"})
    EXPECT_TRUE(log::contains(LogLevel::Info, line)) << line;
  EXPECT_TRUE(log::contains("SelfCrossPromo: data path: " + Device::current().data().pathOf("Tavrin_SelfCrossPromo.json")));

  // Both buttons open the shown app's page, and nothing else.
  EXPECT_TRUE(h->PlayBtn->click());
  EXPECT_TRUE(h->OkBtn->click());
  // One click on each button gives two entries, both for the id the window holds at that moment.
  // The pick between farm and zoo varies, so the expected link is taken from h->id.
  EXPECT_EQ(opened(), std::vector<std::string>(2, link(h->id)));

  // A second window of this run shows from the cache (once decoded) and asks nothing more.
  h->object().setActive(false);
  SelfCrossPromotionHandler* second = window();
  ASSERT_TRUE(stepUntil([&] { return second->PromoImage->gameObject()->activeSelf(); }));
  // A repeated request would need time to arrive. Without these two seconds the unchanged counts
  // below would prove nothing.
  runFor(2.0);
  EXPECT_EQ(server.hits("/desc.json"), 1);
  EXPECT_EQ(server.hits("/img/com.maker.farm"), 1);
}

// A cache of version 5 with five apps and their pictures.
class PromoCached : public PromoHandlers {
 protected:
  // Five ids in version 5 are the starting point. The tests built on this fixture offer either the
  // same version or version 6 with three apps.
  const std::vector<std::string> oldIds = {"a1", "a2", "a3", "a4", "a5"};
  void SetUp() override {
    PromoHandlers::SetUp();
    showAds(true);
    adLayer();
    // The descriptor and pictures have to be on disk before window() is called, because the
    // handler decides between cache and first download when it starts.
    write("Tavrin_SelfCrossPromo.json", descriptor(5, oldIds));
    for (int i = 0; i < 5; ++i) write("SelfCrossPromo_" + std::to_string(i) + ".png", oldPicture(i));
  }
  // The width tells the index: picture 0 is 3 pixels wide and picture 4 is 7. None is 2 wide like
  // kPng, so an old picture cannot be taken for a downloaded one.
  static std::string oldPicture(int i) { return makePng(3 + i, 1, Color{0.2f, 0.4f, 0.6f, 1}); }
};

// Version 5 is offered against a cached version 5. Equal counts as not newer, so neither the list
// nor the pictures may change, though the served list names another app.
TEST_F(PromoCached, ShowsAtOnceAndKeepsItsCacheWhenTheDownloadIsNotNewer) {
  const std::string cached = read("Tavrin_SelfCrossPromo.json");
  serve(descriptor(5, {"b1"}), {"b1"}, kPng);
  SelfCrossPromotionHandler* h = window();
  ASSERT_TRUE(stepUntil([&] { return shown(picture); }));  // once the cached picture is decoded
  // The picture has to belong to the app that was picked: index 2, for instance, must give a
  // sprite 5 pixels wide.
  EXPECT_EQ(h->PromoImage->sprite->width, 3 + h->randomNumberofApps);
  // The cached picture can appear before the download has been compared. Waiting for this line
  // makes sure the file checks below run after the decision, not before it.
  ASSERT_TRUE(stepUntilLogged("SelfCrossPromo: Downloaded version is not new."));
  runFor(1.0);
  EXPECT_EQ(server.hits("/desc.json"), 1);
  EXPECT_EQ(read("Tavrin_SelfCrossPromo.json"), cached);
  EXPECT_EQ(read("SelfCrossPromo_4.png"), oldPicture(4));
  EXPECT_EQ(server.hits("/img/b1"), 0);
  EXPECT_EQ(h->_currentDesc->Version, 5);
}

// Version 6 beats the cached 5 and has three apps instead of five. Files 3 and 4 must go, and
// files 0 to 2 must be fetched again because their apps have changed.
TEST_F(PromoCached, AHigherVersionReplacesItDropsThePicturesPastItsCountAndFetchesTheRestAgain) {
  const std::vector<std::string> ids = {"c1", "c2", "c3"};
  const std::string newer = descriptor(6, ids);
  serve(newer, ids, kPng);
  SelfCrossPromotionHandler* h = window();
  // No old picture has the bytes of kPng, so this wait can end only with the new download,
  // although a file of this name exists from the start.
  ASSERT_TRUE(stepUntil([&] { return read("SelfCrossPromo_2.png") == kPng; }));
  // Shown (and bound) once the new list's picture is decoded: kPng is 2 pixels wide, the old ones more.
  stepUntil([&] { return h->id.starts_with("c") && h->PromoImage->sprite && h->PromoImage->sprite->width == 2; });
  EXPECT_EQ(read("Tavrin_SelfCrossPromo.json"), newer);
  EXPECT_FALSE(exists("SelfCrossPromo_3.png"));
  EXPECT_FALSE(exists("SelfCrossPromo_4.png"));
  for (const auto& id : ids) EXPECT_EQ(server.hits("/img/" + id), 1) << id;  // although files 0..2 existed
  EXPECT_EQ(read("SelfCrossPromo_0.png"), kPng);
  EXPECT_TRUE(h->id.starts_with("c")) << h->id;  // the window was filled again from the new list
  EXPECT_TRUE(h->PlayBtn->click());
  // The last link opened is compared, which must follow the id bound from the new list and not one
  // of the old ids.
  EXPECT_EQ(opened().back(), link(h->id));
  EXPECT_EQ(server.hits("/desc.json"), 1);
}

TEST_F(PromoHandlers, TheBannerStaysAwayWithoutShowAdsOrANetwork) {
  struct Case {
    bool showAds, testing, reachable;
    bool bannerActive;
    // Requests for the descriptor made in this row alone, counted as a difference from the
    // server's total.
    int requests;
  };
  const Case cases[] = {
      {false, false, true, false, 0},  // the whole banner goes, nothing is asked
      {false, true, true, true, 1},    // testing in the editor shows ads anyway
      {true, false, false, true, 0},   // no network and no cache: nothing happens in this run
      {true, false, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.showAds << c.testing << c.reachable);
    restart();
    showAds(c.showAds);
    // The reachability is forced both ways, so the result does not depend on the network of the
    // machine that runs the test.
    Device::current().reachability().setForce(c.reachable ? Reachability::Force::Reachable
                                                          : Reachability::Force::Unreachable);
    serve(descriptor(1, {"g1"}), {"g1"}, kGif);
    int before = server.hits("/desc.json");
    adLayer(c.testing);
    gifBanner();
    // The result is left unchecked on purpose. In the two rows that expect no request the
    // condition never comes true, and the wait simply runs to its limit of 200.
    stepUntil([&] { return server.hits("/desc.json") > before; }, 200);
    EXPECT_EQ(shown(bannerObject), c.bannerActive);
    EXPECT_EQ(server.hits("/desc.json") - before, c.requests);
    EXPECT_FALSE(shown(promoObject));
  }
}

// The splash instance does the downloading half of the work: it stores the descriptor and both
// pictures but binds no button and picks no app.
TEST_F(PromoHandlers, TheSplashInstanceFillsTheCacheAndShowsNothing) {
  showAds(true);
  adLayer();
  const std::vector<std::string> ids = {"s1", "s2"};
  serve(descriptor(2, ids), ids, kGif);
  GifCrossPromotionHandler_KQ* h = gifBanner(true);
  ASSERT_TRUE(stepUntil([&] { return exists("NativeGifAds_1.gif"); }));
  // A turn of the banner takes 30 seconds, so 40 seconds include at least one. A rotation that
  // fetched again would raise the counts below.
  runFor(40.0);
  EXPECT_EQ(read("NativeGifAds_0.gif"), kGif);
  EXPECT_TRUE(exists("Tavrin_GifData.json"));
  EXPECT_TRUE(log::contains("Gif Ads: Descriptor downloaded"));
  EXPECT_TRUE(log::contains("NativeAds: First time file load"));
  // No listener and an empty id together show that the window was never filled, which a hidden
  // picture alone would not prove.
  EXPECT_EQ(h->PlayBtn->listenerCount(), 0u);
  EXPECT_EQ(h->id, "");
  EXPECT_EQ(server.hits("/desc.json"), 1);
  EXPECT_EQ(server.hits("/img/s1"), 1);  // no rotation downloads anything again
}

TEST_F(PromoHandlers, FailuresAreReportedWithTheHandlersPrefix) {
  showAds(true);
  adLayer();
  server.serve("/desc.json", descriptor(1, {"n1"}), "application/json");
  // The descriptor arrives properly and only its picture answers 404, so the failure is reported
  // by the picture's download and not by the descriptor's.
  server.route("/img/n1", [](LoopbackHttpServer::Connection& c) { c.respond(404, "gone"); });
  auto* h = engine->createObject("Still")->addComponent<NativeAdsHandler>();
  // This handler is added to a bare object instead of coming from a fixture helper, so its logging
  // is switched on here.
  h->logOn = true;
  ASSERT_TRUE(stepUntilLogged("NativeAds: Failded to load image"));
  bool wwwError = false;
  // The text after the prefix depends on the transfer error, so only the level and the start of
  // the line are compared.
  for (const auto& line : log::captured())
    wwwError |= line.level == LogLevel::Error && line.text.starts_with("NativeAds: WWW error: ");
  EXPECT_TRUE(wwwError);
  EXPECT_FALSE(exists("NativeAds_0.png"));

  // A download that is not a descriptor leaves the cache as it was.
  restart();
  showAds(true);
  adLayer();
  // This transfer succeeds and fails later, in the parser, which is a different path from the 404
  // above.
  server.serve("/desc.json", "<html>oops</html>", "text/html");
  window();
  ASSERT_TRUE(stepUntilLogged("SelfCrossPromo: Error parsing downloaded descriptor file"));
  EXPECT_TRUE(log::contains(LogLevel::Error, "SelfCrossPromo: Json parse error"));
  // A stored page would block the download in the next run, since an unparseable cache is neither
  // replaced nor asked for again.
  EXPECT_FALSE(exists("Tavrin_SelfCrossPromo.json"));
}

TEST_F(PromoHandlers, APictureThatDoesNotDecodeWholeIsNeverCached) {
  const std::string png = makePng(4, 4, Color{0, 1, 0, 1});
  struct Case {
    const char* what;
    std::string bytes;
    // The reason expected after the picture's address in the log. It is matched as a prefix, so
    // the real line may go on after it.
    const char* error;
  };
  // The GIF without a frame contains zero bytes, so its length of 14 is passed explicitly; without
  // it the string would end at the first zero. In the last row a 4 x 4 frame is put on a 2 x 2
  // screen.
  const Case cases[] = {
      {"a page", "<!DOCTYPE html><html><body>moved</body></html>", "not a PNG or GIF file"},
      {"a PNG cut to 40 bytes", png.substr(0, 40), "cannot decode the PNG"},
      {"a GIF with a trailer and no frame", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00\x3b", 14),
       "a broken GIF file (no frame)"},
      {"a GIF whose frame reaches past its screen", withGifScreenSize(makeGif(4, 4, {{Color{1, 0, 0, 1}}}), 2, 2),
       "frame 1 reaches 4 x 4, beyond the picture's 2 x 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    showAds(true);
    adLayer();
    server.serve("/desc.json", descriptor(1, {"h1"}), "application/json");
    // The bytes are served as image/png in each row, so the refusal has to come from reading the
    // content and not from the declared type.
    server.serve("/img/h1", c.bytes, "image/png");
    SelfCrossPromotionHandler* h = window();
    auto placeholder = std::make_shared<SpriteAsset>();
    // A sprite known by its pointer is put in first. Finding the same pointer afterwards shows
    // that the handler did not assign anything, not even an empty sprite.
    h->PromoImage->sprite = placeholder;
    ASSERT_TRUE(stepUntilLogged("SelfCrossPromo: Failded to load image"));
    bool refused = false;
    for (auto& l : log::captured())
      refused |= l.level == LogLevel::Error &&
                 l.text.starts_with("SelfCrossPromo: refused the picture from " + server.url("/img/h1") + ": " + c.error);
    EXPECT_TRUE(refused) << c.error;
    runFor(1.0);
    EXPECT_FALSE(exists("SelfCrossPromo_0.png"));
    // Nothing to show: the picture stays away and the buttons keep what they had.
    EXPECT_FALSE(shown(picture));
    EXPECT_EQ(h->PromoImage->sprite, placeholder);
    // The button still accepts the click, but no link is opened because no app was bound to it.
    EXPECT_TRUE(h->OkBtn->click());
    EXPECT_TRUE(opened().empty());
  }

  // A newer list whose picture has become a page keeps the good one cached before.
  restart();
  showAds(true);
  adLayer();
  write("SelfCrossPromo_0.png", kPng);
  // The app keeps its id h1 across versions, so the file on disk still belongs to it and a failed
  // download must not remove it.
  server.serve("/desc.json", descriptor(2, {"h1"}), "application/json");
  window();
  ASSERT_TRUE(stepUntil([&] { return log::count("SelfCrossPromo: Failded to load image") == 1; }));
  EXPECT_EQ(read("SelfCrossPromo_0.png"), kPng);
}

// A cache file that exists but cannot be parsed is not treated as a first run: the descriptor is
// not requested, and the broken file is left as it is.
TEST_F(PromoHandlers, AnUnparseableCacheShowsNothingAndStaysForTheRun) {
  showAds(true);
  adLayer();
  write("Tavrin_SelfCrossPromo.json", "{broken");
  serve(descriptor(1, {"u1"}), {"u1"}, kPng);
  window();
  runFor(2.0);
  EXPECT_TRUE(log::contains(LogLevel::Error, "SelfCrossPromo: desciptor is NULL"));
  EXPECT_FALSE(shown(picture));
  EXPECT_EQ(server.hits("/desc.json"), 0);
  EXPECT_EQ(read("Tavrin_SelfCrossPromo.json"), "{broken");
}

TEST_F(PromoHandlers, AnAppWithAnUnsafeIdGetsInertButtons) {
  showAds(true);
  adLayer();
  // The descriptor is written out by hand so that the picture has the plain address /img/x while
  // the id alone carries the unsafe characters.
  server.serve("/desc.json",
               R"({"Version": 1, "AppsList-Android": [{"IconUrl": ")" + server.url("/img/x") +
                   R"(", "Id": "com.evil&id=other/../x"}]})",
               "application/json");
  server.serve("/img/x", kPng, "image/png");
  SelfCrossPromotionHandler* h = window();
  ASSERT_TRUE(stepUntil([&] { return shown(picture); }));
  // The id is kept exactly as it was read. The refusal comes later, when a link is to be made from
  // it, so the picture is still shown.
  EXPECT_EQ(h->id, "com.evil&id=other/../x");
  EXPECT_TRUE(h->PlayBtn->click());
  EXPECT_TRUE(h->OkBtn->click());
  EXPECT_TRUE(opened().empty());
}

TEST(PromoStoreLink, OnlyPlainApplicationIdsMakeALink) {
  // Letters, digits, dots and underscores pass. An empty id, a leading dash, a line break and a
  // non-ASCII letter fail, and so does a percent escape, which could otherwise bring a refused
  // character back in.
  const std::pair<std::string, bool> ids[] = {
      {"com.maker.farm", true}, {"Game_2.x", true},   {"", false},        {"a&b", false},
      {"a/b", false},           {"a b", false},       {"a?id=b", false},  {"caf\xc3\xa9", false},
      {"a%26b", false},         {"a#b", false},       {"a\nb", false},    {"-dash", false},
  };
  for (const auto& [id, valid] : ids) EXPECT_EQ(isStoreAppId(id), valid) << id;
}

TEST_F(PromoHandlers, TheLinkIsTheStoresDetailsPageOfTheIdUnchanged) {
  EXPECT_EQ(promoStoreLink(std::string("com.maker.Farm_2")), "https://store.test/store/apps/details?id=com.maker.Farm_2");
  // An empty string stands for "no link", both for an id that is refused and for one that is
  // absent.
  EXPECT_EQ(promoStoreLink(std::string("a&b")), "");
  EXPECT_EQ(promoStoreLink(std::nullopt), "");
}

// A pass is caught halfway through a list of three when a list of one replaces it. It must not go
// on with the old positions or write a picture past the end of the new list.
TEST_F(PromoHandlers, AListThatShrinksWhileAPassWaitsIsReadAfresh) {
  showAds(true);
  adLayer();
  write("Tavrin_SelfCrossPromo.json", descriptor(1, {"l1", "l2", "l3"}));
  // The server offers the same version as the cache, so its answer changes nothing. The
  // replacement comes from the direct call further down, at a known moment.
  server.serve("/desc.json", descriptor(1, {"l1"}), "application/json");
  server.serve("/img/l1", kPng, "image/png");
  server.route("/img/l2", [](LoopbackHttpServer::Connection& c) {
    // Holding the answer back for 300 ms keeps the pass waiting at the second picture while the
    // list is exchanged.
    c.wait(300ms);
    c.respond(200, kPng, "image/png");
  });
  // A GIF for z and a PNG for l1 make the content of file 0 tell which list wrote it, whatever its
  // file extension says.
  server.serve("/img/z", kGif, "image/gif");
  SelfCrossPromotionHandler* h = window();
  ASSERT_TRUE(stepUntil([&] { return server.hits("/img/l2") == 1; }));
  // A newer list with one app arrives while the pass waits for the second picture.
  h->startCoroutine(h->updateMoreAppsPage(descriptor(2, {"z"})), "update");
  ASSERT_TRUE(stepUntil([&] { return read("SelfCrossPromo_0.png") == kGif && h->id == "z"; }));
  runFor(1.0);
  stepUntil([&] { return false; }, 400);  // the stalled picture arrives meanwhile
  EXPECT_FALSE(exists("SelfCrossPromo_1.png"));
  // The old pass would have gone on to l3 after l2. No request for it means the pass noticed the
  // new list.
  EXPECT_EQ(server.hits("/img/l3"), 0);
  EXPECT_EQ(read("SelfCrossPromo_0.png"), kGif);
  EXPECT_EQ(h->_currentDesc->Items.size(), 1u);
}

}  // namespace
}  // namespace nook::test
