/*
 * Checks where the ad configuration component gets its values: from its own fields, from what an
 * earlier run stored, or from the remote config. A test seeds the store and the cached remote
 * answer, calls create(), and lets time pass. Creation reads the store at once; the remote values
 * are copied into the store three seconds later, and most of them reach only a component created
 * after that. The stored updateCounter gates the copy and rises only when the keys were written.
 * The remote answer has to be in place before the config is first used, hence before create().
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "ads/AssignAdIds_KQ.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedVideoNetwork.h"
#include "platform/base/Log.h"
#include "platform/services/Device.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

// With kStringKeys these make the thirteen keys that the copy writes. showAds is left out because
// it is never stored, and updateCounter because the tests store it themselves before the copy.
const char* kIntKeys[] = {"pause_ads_sequence",
                          "menu_ads_sequence",
                          "selection_ads_sequence",
                          "gameEnd_ads_sequence",
                          "rewarded_ads_sequence",
                          "show_banner",
                          "banner_type",
                          "Show_CB"};
// The spelling is that of the stored keys. A name changed here alone would make noAdKeyStored()
// look for a key that nothing writes, and it would pass for the wrong reason.
const char* kStringKeys[] = {"admobBanner", "admobInterstial", "admobRewarded", "unityId", "LovinID"};

// Every remote ad key with a value unlike the component's own.
const char* kFullRemote = R"({"showAds": true, "updateCounter": 4,
  "pause_ads_sequence": 11, "menu_ads_sequence": 12, "selection_ads_sequence": 13,
  "gameEnd_ads_sequence": 14, "rewarded_ads_sequence": 15, "show_banner": 0, "banner_type": 2,
  "Show_CB": 1, "admobBanner": "remote-banner", "admobInterstial": "remote-inter",
  "admobRewarded": "remote-rewarded", "unityId": "remote-video", "LovinID": "remote-lovin"})";

// Fixture for the component's tests. create() gives each component values that differ from both
// the stored and the remote ones, so an assertion on a value also tells which source it came from.
class AdConfig : public EngineTest {
 protected:
  void SetUp() override {
    // Set before the engine starts. The id ends up in the store link that the component builds in
    // rates_us.
    options.settings.set("app.id", "com.nookville.test");
    EngineTest::SetUp();
  }

  KeyValueStore& store() { return Device::current().store(); }
  SimulatedVideoNetwork& video() {
    // The cast holds only while the simulated client is installed, so a test that puts in
    // ThrowingVideoNetwork must not call video().
    return static_cast<SimulatedVideoNetwork&>(AdNetworks::current().video());
  }

  // What a cached earlier fetch left in the data directory; read when the config is first used.
  void remoteAnswer(const std::string& json) {
    std::string error;
    ASSERT_TRUE(Device::current().data().write(RemoteConfig::kDefaultCacheFile, json, &error)) << error;
  }

  // The component as a scene would configure it, created when its object activates.
  AssignAdIds_KQ* create(const std::string& name = "AdConfig") {
    SceneObject* o = engine->createObject(name);
    // Inactive until the fields below are filled. Added to an active object, the component would
    // set itself up from the values it was constructed with, and the scene values would come too
    // late.
    o->setActive(false);
    auto* c = o->addComponent<AssignAdIds_KQ>();
    c->admobBanner = "scene-banner";
    c->admobInterstial = "scene-inter";
    c->admobRewarded = "scene-rewarded";
    c->bannerType = BannerType::Simple_Banner;
    c->showBanner = ShowBannerEnum::showBanner;
    c->unityId = "scene-video";
    c->LovinID = "scene-lovin";
    // Five different numbers, so that a sequence stored under the wrong key shows up in the
    // fallback test.
    c->pause_ads_sequence = 1;
    c->menu_ads_sequence = 2;
    c->selection_ads_sequence = 3;
    c->gameEnd_ads_sequence = 4;
    c->rewarded_ads_sequence = 5;
    o->setActive(true);
    return c;
  }

  // Asks whether the key exists and not what it holds, so a default value written by mistake
  // counts as stored too.
  bool noAdKeyStored() {
    for (const char* k : kIntKeys)
      if (store().hasKey(k)) return false;
    for (const char* k : kStringKeys)
      if (store().hasKey(k)) return false;
    return true;
  }
};

// Makes the store refuse every write of one key, as a full disk would, through a second connection
// to the same file.
void refuseWritesOf(const std::string& storePath, const std::string& key) {
  // A trigger is part of the database file, so it stays in force after this connection closes and
  // also applies to the store's own connection. An empty key removes it again. It has to be
  // removed before another key is refused, since creating a second trigger of the same name would
  // fail.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(storePath.c_str(), &db), SQLITE_OK);
  std::string sql = key.empty() ? std::string("DROP TRIGGER IF EXISTS refuse;")
                                : "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = '" + key +
                                      "' BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before SQLite frees it; it is null when the statement succeeded. The
  // connection is closed before the assertion, which would otherwise return early and leave it
  // open.
  std::string why = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << why;
}

// Fails at the one call the component makes while setting itself up, and so marks a point in that
// sequence: what comes before it has run, what comes after it has not.
class ThrowingVideoNetwork : public VideoNetworkClient {
 public:
  void initialize(const std::string&) override { throw std::runtime_error("video network down"); }
  bool isInitialized() const override { return false; }
  const AdAudience& audience() const override { return audience_; }
  bool isReady(const std::string&) const override { return false; }
  void show(const std::string&, ResultCallback) override {}
  AdAudience audience_;
};

}  // namespace

TEST_F(AdConfig, FirstLaunchKeepsTheSceneValuesAndSurvivesSceneLoads) {
  remoteAnswer(R"({"showAds": true})");  // the video network starts only with ads on
  // Any value but 0 would do; it makes the reset at creation visible.
  AssignAdIds_KQ::adsCounter = 7;
  AssignAdIds_KQ* c = create();

  EXPECT_EQ(AssignAdIds_KQ::instance->get(), c);
  EXPECT_EQ(AssignAdIds_KQ::adsCounter.get(), 0);
  EXPECT_EQ(c->admobBanner, "scene-banner");
  EXPECT_EQ(c->admobInterstial, "scene-inter");
  EXPECT_EQ(c->admobRewarded, "scene-rewarded");
  EXPECT_EQ(c->showBanner, ShowBannerEnum::showBanner);
  EXPECT_EQ(c->bannerType, BannerType::Simple_Banner);
  EXPECT_EQ(AssignAdIds_KQ::_lovinid.get(), "scene-lovin");
  EXPECT_FALSE(c->CB_Promotion);
  EXPECT_EQ(video().initializations(), std::vector<std::string>{"scene-video"});
  EXPECT_EQ(c->rates_us, "https://play.google.com/store/apps/details?id=com.nookville.test");

  // The component moves its object to the persistent scene. Installing another scene therefore
  // leaves the object and the instance handle as they were.
  ASSERT_EQ(engine->persistentScene().roots().size(), 1u);
  EXPECT_EQ(engine->persistentScene().roots()[0].get(), c->gameObject());
  engine->installScene("Next", {});
  step();
  EXPECT_EQ(AssignAdIds_KQ::instance->get(), c);
}

TEST_F(AdConfig, CreationReadsWhatAnEarlierRunStored) {
  // Each stored value differs from the scene's: the banner flag is 0 against 1 and the banner type
  // 2 against 1, so a read that was left out would show.
  store().setString("admobBanner", "stored-banner");
  store().setString("admobInterstial", "stored-inter");
  store().setString("admobRewarded", "stored-rewarded");
  store().setInt("show_banner", 0);
  store().setInt("banner_type", 2);
  store().setString("LovinID", "stored-lovin");
  store().setInt("Show_CB", 1);
  store().setString("unityId", "stored-video");
  remoteAnswer(R"({"showAds": true})");

  AssignAdIds_KQ* c = create();
  EXPECT_EQ(c->admobBanner, "stored-banner");
  EXPECT_EQ(c->admobInterstial, "stored-inter");
  EXPECT_EQ(c->admobRewarded, "stored-rewarded");
  EXPECT_EQ(c->showBanner, ShowBannerEnum::hideBanner);
  EXPECT_EQ(c->bannerType, BannerType::Smart_Banner);
  EXPECT_EQ(AssignAdIds_KQ::_lovinid.get(), "stored-lovin");
  EXPECT_EQ(c->LovinID, "scene-lovin");  // only the default for the stored value
  EXPECT_TRUE(c->CB_Promotion);
  // The network gets the stored id while the unityId field keeps the scene's. The three AdMob ids
  // behave differently: there the stored value replaces the field.
  EXPECT_EQ(video().gameKey(), "stored-video");
  EXPECT_EQ(c->unityId, "scene-video");
}

TEST_F(AdConfig, StoreHostComesFromTheSetting) {
  options.settings.set(AssignAdIds_KQ::kStoreHostSetting, "apps.example.test");
  // The engine was already started by SetUp(), so it is restarted to run with the new host.
  restartEngine();
  AssignAdIds_KQ* c = create();
  EXPECT_EQ(c->rates_us, "https://apps.example.test/store/apps/details?id=com.nookville.test");
  // Needs no component. The id is escaped for use in a query: the space becomes %20 and the
  // ampersand %26, so "a b&c" stays one parameter.
  EXPECT_EQ(AssignAdIds_KQ::storeLink("h.test", "a b&c"), "https://h.test/store/apps/details?id=a%20b%26c");
}

TEST_F(AdConfig, RemoteCounterNotHigherWritesNothing) {
  // Equal counters, 3 and 3, are the edge case: only a strictly higher remote counter starts the
  // copy.
  store().setInt("updateCounter", 3);
  remoteAnswer(
      R"({"updateCounter": 3, "menu_ads_sequence": 9, "admobBanner": "remote-banner", "Show_CB": 1})");
  AssignAdIds_KQ* c = create();
  // Half a second past the moment of the copy, so finding nothing stored means it was refused and
  // not merely pending. Show_CB is 1 in the answer, yet the component does not take it either.
  runFor(3.5);
  EXPECT_EQ(store().getInt("updateCounter", -1), 3);
  EXPECT_TRUE(noAdKeyStored());
  EXPECT_FALSE(c->CB_Promotion);
}

TEST_F(AdConfig, HigherRemoteCounterCopiesAllThirteenKeysAfterThreeSeconds) {
  store().setInt("updateCounter", 3);
  remoteAnswer(kFullRemote);
  AssignAdIds_KQ* c = create();

  // 2.9 seconds and then 0.2 more put the three-second mark between the two groups of checks:
  // nothing is written before it, everything by 3.1.
  runFor(2.9);
  EXPECT_EQ(store().getInt("updateCounter", -1), 3);
  EXPECT_TRUE(noAdKeyStored());

  runFor(0.2);
  EXPECT_EQ(store().getInt("updateCounter", -1), 4);
  // None of the expected values is -1 or "?", the defaults passed to the reads below, so a missing
  // key cannot pass for a copied one.
  const std::pair<const char*, int> ints[] = {{"pause_ads_sequence", 11},
                                              {"menu_ads_sequence", 12},
                                              {"selection_ads_sequence", 13},
                                              {"gameEnd_ads_sequence", 14},
                                              {"rewarded_ads_sequence", 15},
                                              {"show_banner", 0},
                                              {"banner_type", 2},
                                              {"Show_CB", 1}};
  for (const auto& [key, value] : ints) EXPECT_EQ(store().getInt(key, -1), value) << key;
  const std::pair<const char*, const char*> strings[] = {{"admobBanner", "remote-banner"},
                                                         {"admobInterstial", "remote-inter"},
                                                         {"admobRewarded", "remote-rewarded"},
                                                         {"unityId", "remote-video"},
                                                         {"LovinID", "remote-lovin"}};
  for (const auto& [key, value] : strings) EXPECT_EQ(store().getString(key, "?"), value) << key;
  EXPECT_FALSE(store().hasKey("showAds"));

  // Show_CB acts at once; the rest waits for the next creation.
  EXPECT_TRUE(c->CB_Promotion);
  EXPECT_EQ(c->admobBanner, "scene-banner");
  EXPECT_EQ(c->showBanner, ShowBannerEnum::showBanner);
  EXPECT_EQ(AssignAdIds_KQ::_lovinid.get(), "scene-lovin");
  // The copy stores the new video id but does not start the network again with it.
  EXPECT_EQ(video().initializations(), std::vector<std::string>{"scene-video"});
}

TEST_F(AdConfig, AbsentRemoteKeysFallBackToTheComponentValues) {
  store().setInt("updateCounter", 3);
  // No remote value exists for this key, and the 9 does not survive: the copy writes the
  // component's own 2 over it. Creation does not load stored sequences into the fields, which is
  // why the rewarded id below ends differently.
  store().setInt("menu_ads_sequence", 9);  // from an earlier update
  store().setString("admobRewarded", "older-rewarded");
  remoteAnswer(R"({"updateCounter": 4})");
  create();
  runFor(3.1);

  EXPECT_EQ(store().getInt("updateCounter", -1), 4);
  const std::pair<const char*, int> ints[] = {{"pause_ads_sequence", 1},
                                              {"menu_ads_sequence", 2},
                                              {"selection_ads_sequence", 3},
                                              {"gameEnd_ads_sequence", 4},
                                              {"rewarded_ads_sequence", 5},
                                              {"show_banner", 1},
                                              {"banner_type", 1},
                                              {"Show_CB", 0}};
  for (const auto& [key, value] : ints) EXPECT_EQ(store().getInt(key, -1), value) << key;
  // The creation already took the stored rewarded id, so that is the component's value now.
  const std::pair<const char*, const char*> strings[] = {{"admobBanner", "scene-banner"},
                                                         {"admobInterstial", "scene-inter"},
                                                         {"admobRewarded", "older-rewarded"},
                                                         {"unityId", "scene-video"},
                                                         {"LovinID", "scene-lovin"}};
  for (const auto& [key, value] : strings) EXPECT_EQ(store().getString(key, "?"), value) << key;
}

TEST_F(AdConfig, UpdateUsesWhatTheRunsOwnLoopbackFetchBroughtIn) {
  LoopbackHttpServer server;
  server.serve("/remote.json", kFullRemote, "application/json");
  options.settings.set("remoteConfig.url", server.url("/remote.json"));
  // The address is set after SetUp() started the engine, so a restart is needed for the run to
  // fetch from it.
  restartEngine();
  store().setInt("updateCounter", 3);
  // Nobody asks for the fetch: the run starts it and puts the answer in force at a frame.
  for (int i = 0; i < 5000 && !Device::current().remoteConfig().has("updateCounter"); ++i) {
    // Steps alone take hardly any real time, so the sleep gives the server time to answer. 5000
    // rounds of 2 ms allow at least ten seconds, and the assertion after the loop tells a timeout
    // from an answer.
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(Device::current().remoteConfig().has("updateCounter"));
  AssignAdIds_KQ* c = create();
  runFor(3.1);
  EXPECT_EQ(store().getInt("updateCounter", -1), 4);
  EXPECT_EQ(store().getInt("menu_ads_sequence", -1), 12);
  EXPECT_EQ(store().getString("LovinID", "?"), "remote-lovin");
  EXPECT_TRUE(c->CB_Promotion);
  // The one fetch of the run serves the component too; creating it and copying the values cause no
  // second request.
  EXPECT_EQ(server.hits("/remote.json"), 1);
}

TEST_F(AdConfig, UpdatedSettingsTakeEffectAtTheNextCreation) {
  store().setInt("updateCounter", 3);
  remoteAnswer(kFullRemote);
  create();
  runFor(3.1);
  // Set by hand so that the second creation's reset to 0 can be seen.
  AssignAdIds_KQ::adsCounter = 3;

  AssignAdIds_KQ* second = create("AdConfig2");
  EXPECT_EQ(AssignAdIds_KQ::instance->get(), second);
  EXPECT_EQ(AssignAdIds_KQ::adsCounter.get(), 0);
  EXPECT_EQ(second->admobBanner, "remote-banner");
  EXPECT_EQ(second->showBanner, ShowBannerEnum::hideBanner);
  EXPECT_EQ(second->bannerType, BannerType::Smart_Banner);
  EXPECT_EQ(AssignAdIds_KQ::_lovinid.get(), "remote-lovin");
  // Each creation starts the network with the id then in the store, or with its own when none is
  // stored, so the list shows the ids in the order of creation.
  EXPECT_EQ(video().initializations(), (std::vector<std::string>{"scene-video", "remote-video"}));
  EXPECT_EQ(engine->persistentScene().roots().size(), 2u);  // the first stays alive
}

TEST_F(AdConfig, AFailingSetUpStepEndsItQuietly) {
  AdNetworks::current().setVideo(std::make_unique<ThrowingVideoNetwork>());
  store().setInt("updateCounter", 3);
  store().setInt("Show_CB", 1);
  remoteAnswer(kFullRemote);
  // Leaves only the lines logged from this creation on for the check at the end.
  log::clearCaptured();
  AssignAdIds_KQ* c = create();
  runFor(3.5);

  EXPECT_EQ(AssignAdIds_KQ::instance->get(), c);  // steps before the failure ran
  EXPECT_TRUE(c->CB_Promotion);
  // The link is built after the video network starts, so an empty one shows where set-up stopped.
  // The waiting copy depends on set-up finishing as well, and the counter stays at 3 although the
  // remote one is 4.
  EXPECT_EQ(c->rates_us, "");                         // later ones did not
  EXPECT_EQ(store().getInt("updateCounter", -1), 3);  // nor did the update routine start
  for (const auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(AdConfig, BannerAndInterstitialOperationsAreCallableByName) {
  AssignAdIds_KQ* c = create();
  // The names, spelling included, are those the component answers to. Only being callable is
  // checked here, not what the operations do.
  for (const char* op : {"ShowBanner", "HideBanner", "DestoryBanner", "RequestBanner", "CallInterstitialAd"})
    EXPECT_TRUE(c->call(op)) << op;
  EXPECT_TRUE(c->call("UpdateAdIds"));
}

TEST_F(AdConfig, AKeyThatFailedToWriteKeepsTheCounterBackSoTheNextCreationCopiesAgain) {
  // One integer key and one string key, so that a failed write of either kind is seen to hold the
  // counter back.
  for (const char* failing : {"menu_ads_sequence", "admobInterstial"}) {
    SCOPED_TRACE(failing);
    // The first round leaves the counter at 4. Against the remote 4 that is not higher, so without
    // clearing the store the second round would copy nothing.
    ASSERT_TRUE(store().deleteAll());
    store().setInt("updateCounter", 3);
    remoteAnswer(kFullRemote);
    refuseWritesOf(store().path(), failing);
    create();
    runFor(3.1);

    EXPECT_FALSE(store().hasKey(failing));
    EXPECT_EQ(store().getInt("pause_ads_sequence", -1), 11);  // the others went in
    EXPECT_EQ(store().getString("LovinID", "?"), "remote-lovin");
    // A failed key does not stop the others, but the counter stays at 3. Since 4 is still higher,
    // the next creation runs the whole copy again.
    EXPECT_EQ(store().getInt("updateCounter", -1), 3);

    refuseWritesOf(store().path(), "");
    create("AdConfig2");
    runFor(3.1);
    EXPECT_EQ(store().getInt("updateCounter", -1), 4);
    EXPECT_EQ(store().getInt("menu_ads_sequence", -1), 12);
    EXPECT_EQ(store().getString("admobInterstial", "?"), "remote-inter");
  }
}
