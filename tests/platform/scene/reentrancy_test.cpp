// Scene changes and frees asked for from inside the engine (a hook, an animation event, an unload)
// never cut into what the engine is walking.
#include "platform/anim/Animation.h"
#include "platform/scene/Scene.h"
#include "tests/platform/scene/Probes.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

// Changes the scene when told to: on its destruction or from an animation event ("Note").
class SceneChanger : public Component {
 public:
  std::string scene;
  std::string how = "now";  // "now": loadSceneNow; "drop": frees the object named `scene` at once
  bool onDestroyToo = false;
  std::vector<std::string> problems;

  void onDestroy() override {
    if (onDestroyToo) problems = Engine::current().loadSceneNow(scene);
  }
  void Note(std::string) {
    if (how == "now") {
      problems = Engine::current().loadSceneNow(scene);
    } else if (SceneObject* victim = Engine::current().find(scene)) {
      // Out of the engine's hands at once, the way only engine code can: nothing else holds it.
      Engine::current().activeScene().removeRoot(victim);
    }
  }
  void Add(int) {}
  static void describe(TypeBuilder<SceneChanger>& t) {
    t.field("scene", &SceneChanger::scene)
        .field("how", &SceneChanger::how)
        .op("Note", &SceneChanger::Note)
        .op("Add", &SceneChanger::Add);
  }
};

class EventLog : public Component {
 public:
  std::vector<std::string> seen;
  void Note(std::string s) { seen.push_back(s); }
  void Add(int n) { seen.push_back("Add " + std::to_string(n)); }
  static void describe(TypeBuilder<EventLog>& t) { t.op("Note", &EventLog::Note).op("Add", &EventLog::Add); }
};

const char* kDeferred =
    "scene \"Other\" was asked to load immediately from inside the frame; it loads at the end "
    "of the frame instead";

class Reentrancy : public EngineTest {
 protected:
  void SetUp() override {
    registerProbes();
    TypeRegistry::instance().add<SceneChanger>("SceneChanger");
    TypeRegistry::instance().add<EventLog>("EventLog");
    options.contentDir = fixturePath("content");
    EngineTest::SetUp();
    journal().clear();
  }
};

}  // namespace

TEST_F(Reentrancy, ALoadNowFromAnUnloadWaitsForTheEndOfTheFrame) {
  SceneObject* leaver = engine->createObject("Leaver");
  leaver->addComponent<Probe>()->label = "leaver";
  auto* changer = leaver->addComponent<SceneChanger>();
  changer->scene = "Other";
  changer->onDestroyToo = true;
  step();

  EXPECT_TRUE(engine->loadSceneNow("Good").empty());
  EXPECT_TRUE(log::contains(LogLevel::Error, kDeferred));
  EXPECT_EQ(engine->activeSceneName(), "Good");
  EXPECT_NE(std::find(journal().begin(), journal().end(), "leaver.destroy"), journal().end());
  EXPECT_EQ(std::find(journal().begin(), journal().end(), "other.awake"), journal().end());
  EXPECT_NE(engine->find("Panel"), nullptr);

  step();  // the deferred load: Good goes the ordinary way, with every onDestroy
  EXPECT_EQ(engine->activeSceneName(), "Other");
  EXPECT_NE(std::find(journal().begin(), journal().end(), "panel.destroy"), journal().end());
  EXPECT_NE(engine->find("OtherRoot"), nullptr);
  EXPECT_EQ(engine->find("Panel"), nullptr);
}

TEST_F(Reentrancy, ALoadNowFromAnAnimationEventWaitsForTheEndOfTheFrame) {
  loadFixture("anim/SceneChangeByEvent");
  auto after = [&](const char* name) { return obj(name).getComponent<EventLog>(); };
  auto keep1 = after("After1")->shared_from_this(), keep2 = after("After2")->shared_from_this();
  runFor(0.52);  // past the event at 0.5 s
  EXPECT_TRUE(log::contains(LogLevel::Error, kDeferred));
  EXPECT_EQ(engine->activeSceneName(), "Other");
  // The animations after the changer still ran in that frame: the scene went after it.
  EXPECT_EQ(static_cast<EventLog&>(*keep1).seen, (std::vector<std::string>{"half"}));
  EXPECT_EQ(static_cast<EventLog&>(*keep2).seen, (std::vector<std::string>{"half"}));
}

TEST_F(Reentrancy, AComponentFreedDuringASystemWalkIsSkipped) {
  loadFixture("anim/SceneChangeByEvent");
  auto* changer = obj("Changer").getComponent<SceneChanger>();
  changer->how = "drop";
  changer->scene = "After1";
  std::weak_ptr<Component> dropped = obj("After1").getComponent<EventLog>()->weak_from_this();
  auto* survivor = obj("After2").getComponent<EventLog>();
  runFor(0.52);
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(survivor->seen, (std::vector<std::string>{"half"}));
  EXPECT_FALSE(log::contains(LogLevel::Error, "animate"));
}

TEST_F(Reentrancy, InstallingASceneFromInsideTheEngineIsRefused) {
  SceneObject* o = engine->createObject("Holder");
  auto* p = o->addComponent<Probe>();
  step();
  bool threw = false;
  engine->guarded(*p, "test", [&] {
    try {
      engine->installScene("Nested", {});
    } catch (const std::logic_error& e) {
      threw = true;
      EXPECT_STREQ(e.what(), "scene \"Nested\" can't be installed from inside the frame; use loadScene");
    }
  });
  EXPECT_TRUE(threw);
  EXPECT_EQ(engine->find("Holder"), o);
}

TEST_F(Reentrancy, LoadsAskedForWhileTheRunEndsAreDropped) {
  SceneObject* leaver = engine->createObject("Leaver");
  auto* changer = leaver->addComponent<SceneChanger>();
  changer->scene = "Other";
  changer->onDestroyToo = true;
  step();
  engine.reset();
  EXPECT_TRUE(
      log::contains(LogLevel::Error, "scene \"Other\" was asked to load while the run ends; ignored"));
}
