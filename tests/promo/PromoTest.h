#pragma once
// The promotion handlers on a test engine: a loopback server for the descriptors and pictures, the ad
// configuration pointing at it, "showAds" as an earlier remote fetch left it, and the URL opener
// recording without the parental gate.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ads/AssignAdIds_KQ.h"
#include "platform/base/Log.h"
#include "platform/media/ImageLoading.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AppServices.h"
#include "platform/services/Device.h"
#include "platform/services/ParentalGate.h"
#include "platform/services/RemoteConfig.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/store/DataDirectory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/GifCrossPromotionHandler_KQ.h"
#include "promo/NativeAdsHandler.h"
#include "promo/SelfCrossPromotionHandler.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEngine.h"

namespace nook::test {

// A 2 x 2 PNG and a 1 x 1 GIF.
inline const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06"
    "\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x12\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x84\x19\xa0"
    "\xf4\x7f\x00\x43\xce\x07\xf9\xfa\x81\x4a\xfd\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    75);
inline const std::string kGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00\x21\xf9\x04\x01\x00\x00\x00\x00\x2c\x00\x00"
    "\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
    43);

inline const char* kOwnId = "org.nookville.game";  // the running app's identifier

class PromoTest : public EngineTest {
 protected:
  void SetUp() override {
    options.settings.set("net.forceReachable", "reachable");
    options.settings.set(ParentalGate::kEnabledSetting, false);
    options.settings.set("links.storeHost", "store.test");
    EngineTest::SetUp();
    ImageLoading::current().setDecoder(std::make_shared<SdlImageDecoder>());
  }
  // A new run on the same data folder, decoding pictures as the front end does.
  void restart() {
    restartEngine();
    log::clearCaptured();
    ImageLoading::current().setDecoder(std::make_shared<SdlImageDecoder>());
  }

  // "showAds" as the remote configuration holds it for this run: cached for the next start, and in
  // force now too (the ad configuration reads the remote values as it is created).
  void showAds(bool on) {
    const char* json = on ? R"({"showAds": true})" : R"({"showAds": false})";
    write(RemoteConfig::kDefaultCacheFile, json);
    ASSERT_EQ(Device::current().remoteConfig().applyLocal(json, "the test"), "");
  }

  void write(const std::string& name, const std::string& bytes) {
    std::string error;
    ASSERT_TRUE(Device::current().data().write(name, bytes, &error)) << error;
  }
  std::string read(const std::string& name) {
    std::string out;
    Device::current().data().read(name, out);
    return out;
  }
  bool exists(const std::string& name) { return Device::current().data().exists(name); }

  // A descriptor listing `ids` in order; entry k's picture is served at <images><id> (/img/<id>).
  std::string descriptor(int version, const std::vector<std::string>& ids, const std::string& images = "/img/") {
    std::string list;
    for (const auto& id : ids) {
      if (!list.empty()) list += ",";
      list += R"({"AppTitle": "Game )" + id + R"(", "IconUrl": ")" + server.url(images + id) + R"(", "Id": ")" +
              id + R"("})";
    }
    return R"({"Version": )" + std::to_string(version) + R"(, "AppsList-Android": [)" + list + "]}";
  }
  // Serves `desc` at /desc.json and a picture for each id.
  void serve(const std::string& desc, const std::vector<std::string>& ids, const std::string& picture) {
    server.serve("/desc.json", desc, "application/json");
    for (const auto& id : ids) server.serve("/img/" + id, picture, "image/png");
  }

  // The ad configuration as the splash makes it, every descriptor address on the loopback server.
  AssignAdIds_KQ* adLayer(bool testing = false) {
    SceneObject* o = engine->createObject("AdsManager");
    o->setActive(false);
    auto* config = o->addComponent<AssignAdIds_KQ>();
    config->TestingInEditor = testing;
    config->gifAdsDropboxLink = config->nativeAdsLink = config->loadingScreenLink = server.url("/desc.json");
    o->setActive(true);
    return config;
  }

  // A promotion window: "Window" with "Picture", "Play" and "Ok".
  SelfCrossPromotionHandler* window(bool splash = false, bool logOn = true) {
    SceneObject* root = engine->createObject("Window");
    auto* h = root->addComponent<SelfCrossPromotionHandler>();
    h->SplashLoadCrossPromotion = splash;
    h->logOn = logOn;
    SceneObject* pic = engine->createObject("Picture", root);
    picture = ObjectRef(pic);
    h->PromoImage = pic->addComponent<Image>();
    h->PlayBtn = engine->createObject("Play", root)->addComponent<Button>();
    h->OkBtn = engine->createObject("Ok", root)->addComponent<Button>();
    h->PromoWindow = ObjectRef(root);
    return h;
  }
  // An animated banner: "Banner" (the container) holding "Promo" and "Play".
  GifCrossPromotionHandler_KQ* gifBanner(bool splash = false) {
    SceneObject* banner = engine->createObject("Banner");
    bannerObject = ObjectRef(banner);
    auto* h = engine->createObject("Handler")->addComponent<GifCrossPromotionHandler_KQ>();
    h->SplashLoadCrossPromotion = splash;
    h->logOn = true;
    h->PromoImage = promoObject = ObjectRef(engine->createObject("Promo", banner));
    h->PlayBtn = engine->createObject("Play", banner)->addComponent<Button>();
    return h;
  }

  // Steps frames (at least one) until `done` holds, giving the loopback transfers real time to arrive.
  template <class F>
  bool stepUntil(F done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Steps until the log holds `line`.
  bool stepUntilLogged(const std::string& line) {
    return stepUntil([&] { return log::contains(line); });
  }

  const std::vector<std::string>& opened() { return Device::current().app().openedUrls(); }

  static bool shown(const ObjectRef& o) { return o && o->activeInHierarchy(); }

  LoopbackHttpServer server;
  ObjectRef picture, bannerObject, promoObject;  // of the last window and banner made
};

}  // namespace nook::test
