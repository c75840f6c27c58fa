#include <glm/gtc/epsilon.hpp>

#include "platform/scene/SceneLoader.h"
#include "tests/platform/scene/Probes.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {
class Loading : public EngineTest {
 protected:
  void SetUp() override {
    registerProbes();
    options.contentDir = fixturePath("content");
    EngineTest::SetUp();
    journal().clear();
  }
  bool hasError(const std::vector<std::string>& errors, const std::string& text) {
    for (auto& e : errors)
      if (e == text) return true;
    ADD_FAILURE() << "missing \"" << text << "\" among:\n"
                  << [&] {
                       std::string all;
                       for (auto& e : errors) all += "  " + e + "\n";
                       return all;
                     }();
    return false;
  }
};
}  // namespace

TEST_F(Loading, ASceneFileBuildsObjectsComponentsAndReferences) {
  ASSERT_TRUE(engine->loadSceneNow("Good").empty());
  EXPECT_EQ(engine->activeSceneName(), "Good");
  auto& panel = obj("Panel");
  EXPECT_EQ(panel.tag(), "CharacterPanel");
  EXPECT_FLOAT_EQ(panel.localEulerAngles().z, 15.0f);
  EXPECT_EQ(panel.localScale(), glm::vec3(2.0f));
  EXPECT_EQ(panel.size(), glm::vec2(300, 120));
  auto* p = panel.getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->counter, 3);
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  ASSERT_TRUE(p->other);
  EXPECT_EQ(p->other->name(), "Shelf");  // inactive objects are referenced too
  ASSERT_EQ(p->list.size(), 2u);
  EXPECT_EQ(p->list[0]->name(), "Box");
  EXPECT_FALSE(p->list[1]);

  auto& box = obj("Box");  // a template instance with overrides
  EXPECT_EQ(box.tag(), "PickAbleItems");
  auto* bp = box.getComponent<Probe>();
  EXPECT_EQ(bp->label, "crate");
  EXPECT_EQ(bp->counter, 7);
  EXPECT_EQ(bp->other.get(), box.child(0));  // the template's own reference points into the copy
  EXPECT_FALSE(box.child(0)->activeSelf());

  auto* doors = obj("Doors").getComponent<DoorSet>();
  ASSERT_EQ(doors->doors.size(), 1u);
  EXPECT_EQ(doors->doors[0].open.get(), box.child(0));
  EXPECT_EQ(doors->doors[0].closed.get(), &panel);
  EXPECT_NEAR(doors->tint.a, 128.0f / 255.0f, 1e-6f);

  journal().clear();
  doors->Open();  // bindings call operations by name with their argument
  EXPECT_EQ(p->counter, 5);
  EXPECT_EQ(journal(), (std::vector<std::string>{"panel.Add 2", "crate.Say hi"}));
}

TEST_F(Loading, ASceneLoadKeepsSurvivorsAndReplacesTheRest) {
  ASSERT_TRUE(engine->loadSceneNow("Good").empty());
  step();
  ObjectRef music(&obj("Music"));
  ObjectRef panel(&obj("Panel"));
  music->dontDestroyOnLoad();
  journal().clear();
  engine->loadScene("Other");
  EXPECT_TRUE(panel);  // the load happens at the end of the frame
  step();
  EXPECT_EQ(engine->activeSceneName(), "Other");
  EXPECT_FALSE(panel);
  EXPECT_TRUE(music);
  EXPECT_EQ(engine->find("Music"), music.get());
  EXPECT_NE(engine->find("OtherRoot"), nullptr);
  EXPECT_NE(std::find(journal().begin(), journal().end(), "panel.destroy"), journal().end());
  EXPECT_NE(std::find(journal().begin(), journal().end(), "other.awake"), journal().end());
}

TEST_F(Loading, ABrokenSceneNamesFileAndJsonPathAndLeavesTheCurrentScene) {
  ASSERT_TRUE(engine->loadSceneNow("Other").empty());
  auto r = engine->loader().loadScene("Broken");
  ASSERT_FALSE(r.ok());
  const std::string f = "content/scenes/Broken.json: ";
  hasError(r.errors, f + "/objects/0/components/0/type: unknown component type \"NoSuchThing\"");
  hasError(r.errors, f + "/objects/0/components/1/counter: expected an int, got a string");
  hasError(r.errors, f + "/objects/0/components/1/colour: unknown field \"colour\" on Probe");
  hasError(r.errors, f + "/objects/0/components/1/other: dangling reference: no object with id \"nobody\"");
  hasError(r.errors, f + "/objects/2/components/0/onOpen/0/op: unknown operation \"Fly\" on Probe");
  hasError(r.errors, f + "/objects/2/components/0/onOpen/1/arg: Probe.Add takes int, not string");
  hasError(
      r.errors,
      f + "/objects/1/template: unknown template \"Missing\" (content/templates/Missing.json cannot be read)");

  engine->loadScene("Broken");
  step();
  EXPECT_EQ(engine->activeSceneName(), "Other");
  EXPECT_NE(engine->find("OtherRoot"), nullptr);
  EXPECT_TRUE(log::contains(LogLevel::Error, "scene \"Broken\" failed to load; staying in \"Other\""));

  auto bad = engine->loader().loadScene("BadJson");
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_EQ(bad.errors[0], "content/scenes/BadJson.json: not valid JSON at line 1, column 31");
}

TEST_F(Loading, TheContentCheckReportsEveryProblem) {
  auto problems = engine->loader().checkAll();
  EXPECT_GE(problems.size(), 6u);
  hasError(
      problems,
      "content/scenes/Broken.json: /objects/0/components/0/type: unknown component type \"NoSuchThing\"");
}
