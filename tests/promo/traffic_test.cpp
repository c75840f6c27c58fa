// What a promotion server can make the game fetch and keep: failing pictures asked for less and less
// and then no more, one fetch of each picture after a replacement, at most 50 apps read, a bounded
// cache, and no picture left under an app it does not belong to. Loopback server, engine clock.
#include <filesystem>

#include "tests/promo/PromoTest.h"
#include "tests/support/PictureFiles.h"

namespace nook::test {
namespace {

const Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

class PromoTraffic : public PromoTest {
 protected:
  void SetUp() override {
    // Quarter-second frames: minutes of promotion in a few thousand frames.
    options.frameTime = 0.25;
    PromoTest::SetUp();
    showAds(true);
    adLayer();
  }
  // Runs `seconds` of engine time, giving the loopback transfers and the image worker real time.
  void runNetworked(double seconds) {
    const double end = engine->time().time + seconds;
    while (engine->time().time < end) {
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  GifCrossPromotionHandler_KQ* animated() {
    GifCrossPromotionHandler_KQ* h = gifBanner();
    promoObject->addComponent<Image>();
    h->m_uniGifImage = promoObject->addComponent<GifPlayer>();
    return h;
  }
  bool loggedPart(LogLevel level, const std::string& part) {
    for (auto& l : log::captured())
      if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
  }
  uint64_t cacheBytes(const std::string& prefix) {
    uint64_t total = 0;
    for (auto& f : std::filesystem::directory_iterator(dataDir))
      if (f.path().filename().string().starts_with(prefix)) total += f.file_size();
    return total;
  }
};

TEST_F(PromoTraffic, AFailingPictureIsAskedForLessAndLessThenNoMore) {
  server.serve("/desc.json", descriptor(1, {"f1"}), "application/json");
  server.route("/img/f1", [](LoopbackHttpServer::Connection& c) { c.respond(500, "busy"); });
  animated();
  runNetworked(900.0);  // thirty turns of the banner
  EXPECT_EQ(server.hits("/img/f1"), 4);
  const std::string url = server.url("/img/f1");
  for (const char* wait : {"30 s", "60 s", "120 s"})
    EXPECT_TRUE(log::contains(LogLevel::Info, "NativeAds: the picture from " + url + " is asked for again in " + wait))
        << wait;
  EXPECT_TRUE(log::contains(LogLevel::Error,
                            "NativeAds: the picture from " + url + " failed 4 times; not asked for again in this run"));
  EXPECT_FALSE(shown(promoObject));
  EXPECT_EQ(server.hits("/desc.json"), 1);
}

TEST_F(PromoTraffic, AfterAReplacementEachPictureIsFetchedOnce) {
  write("Tavrin_GifData.json", descriptor(1, {"r1", "r2"}));
  write("NativeGifAds_0.gif", makeGif(4, 2, {{kRed}}));
  write("NativeGifAds_1.gif", makeGif(4, 2, {{kRed}}));
  serve(descriptor(2, {"r1", "r2"}), {}, "");
  for (const char* id : {"/img/r1", "/img/r2"}) server.serve(id, makeGif(4, 2, {{kGreen}}), "image/gif");
  animated();
  runNetworked(300.0);  // ten turns of both display passes
  EXPECT_TRUE(log::contains(LogLevel::Info, "Gif Ads: Descriptor downloaded"));
  EXPECT_EQ(server.hits("/img/r1"), 1);
  EXPECT_EQ(server.hits("/img/r2"), 1);
  EXPECT_EQ(server.hits("/desc.json"), 1);
}

TEST_F(PromoTraffic, OnlyTheFirstFiftyAppsAreReadAndTheCacheStaysBounded) {
  // 5000 apps, all with one picture.
  std::string list;
  for (int i = 0; i < 5000; ++i)
    list += std::string(i ? "," : "") + R"({"IconUrl": ")" + server.url("/img/p") + R"(", "Id": "app)" +
            std::to_string(i) + "\"}";
  server.serve("/desc.json", R"({"Version": 1, "AppsList-Android": [)" + list + "]}", "application/json");
  server.serve("/img/p", kPng, "image/png");
  SelfCrossPromotionHandler* h = window();
  ASSERT_TRUE(stepUntil([&] { return shown(picture); }));
  ASSERT_TRUE(h->_currentDesc);
  EXPECT_EQ(h->_currentDesc->Items.size(), 50u);
  EXPECT_EQ(h->_currentDesc->AppsCount, 50);
  EXPECT_TRUE(exists("SelfCrossPromo_49.png"));
  EXPECT_FALSE(exists("SelfCrossPromo_50.png"));
  EXPECT_EQ(server.hits("/img/p"), 50);
  EXPECT_TRUE(log::contains(LogLevel::Warning,
                            "SelfCrossPromo: the descriptor lists 5000 apps; only the first 50 are read"));

  // Twenty pictures of nearly 2 MB each: the cache keeps what fits in 32 MiB, and says so.
  restart();
  showAds(true);
  adLayer();
  std::vector<std::string> ids;
  for (int i = 0; i < 20; ++i) ids.push_back("big" + std::to_string(i));
  server.serve("/desc.json", descriptor(2, ids), "application/json");  // newer than the 5000
  const std::string big = makePng(800, 800, kGreen);
  for (const auto& id : ids) server.serve("/img/" + id, big, "image/png");
  window();
  // Seventeen fit; the last three are refused.
  ASSERT_TRUE(stepUntil([&] { return log::count("SelfCrossPromo: Failded to load image") == 3; }));
  EXPECT_LE(cacheBytes("SelfCrossPromo_"), uint64_t{32} << 20);
  EXPECT_GE(cacheBytes("SelfCrossPromo_"), uint64_t{30} << 20);
  EXPECT_TRUE(loggedPart(LogLevel::Error, " would take the cache past 32 MiB; not kept"));
}

TEST_F(PromoTraffic, AReplacedListDropsThePicturesOfAppsThatChanged) {
  // Version 1: A at 0, C at 1. Version 2: B at 0 (its picture cannot be had), C still at 1.
  write("Tavrin_SelfCrossPromo.json", descriptor(1, {"A", "C"}));
  write("SelfCrossPromo_0.png", makePng(3, 3, kRed));
  write("SelfCrossPromo_1.png", makePng(3, 3, kGreen));
  server.serve("/desc.json", descriptor(2, {"B", "C"}), "application/json");
  server.route("/img/B", [](LoopbackHttpServer::Connection& c) { c.respond(404, "gone"); });
  server.serve("/img/C", kPng, "image/png");
  SelfCrossPromotionHandler* h = window();
  ASSERT_TRUE(stepUntil([&] { return h->_currentDesc && h->_currentDesc->Version == 2 && read("SelfCrossPromo_1.png") == kPng; }));
  EXPECT_TRUE(log::contains(LogLevel::Error, "SelfCrossPromo: Failded to load image"));
  EXPECT_FALSE(exists("SelfCrossPromo_0.png"));  // A's picture is not B's

  // The next run shows B with nothing (no picture) and C with its own.
  for (int run = 0; run < 6; ++run) {
    restart();
    adLayer();
    SelfCrossPromotionHandler* next = window();
    ASSERT_TRUE(stepUntil([&] { return next->id == "B" || next->id == "C"; }));
    runNetworked(1.0);
    if (next->id == "B") {
      EXPECT_FALSE(shown(picture));
    } else {
      ASSERT_TRUE(shown(picture));
      EXPECT_EQ(next->PromoImage->sprite->width, 2);
    }
  }
}

}  // namespace
}  // namespace nook::test
