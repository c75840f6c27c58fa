/*
 * Loads scenes from fixture files, from text in the tests and from a folder of bad files written
 * at set-up, then checks the objects built and the wording of the errors. Scenes arrive by two
 * routes: the loader hands its errors straight back, while the engine makes a scene current, at
 * once through loadSceneNow or at the end of the frame through loadScene, which needs a step()
 * before its effect shows. Field readers are also run alone, with a small context that collects
 * their errors. Objects that may die during a test are held by ObjectRef, which then reads as
 * none.
 */
#include <filesystem>
#include <fstream>
#include <glm/gtc/epsilon.hpp>

#include "ads/AssignAdIds_KQ.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Text.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/platform/scene/Probes.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {
class Loading : public EngineTest {
 protected:
  // The content folder has to be in the options before the base set-up runs, and the probe types
  // have to be registered before a scene names them. Clearing the journal last keeps entries made
  // during set-up out of the tests.
  void SetUp() override {
    registerProbes();
    options.contentDir = fixturePath("content");
    EngineTest::SetUp();
    journal().clear();
  }
  // Compares whole strings, so a message with extra text doesn't count. A miss is recorded with
  // ADD_FAILURE, which fails the test without ending it; callers can ignore the result and one run
  // still shows every expected message that didn't come.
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
  // The size is asserted before the elements are read. An entry that refers to nothing keeps its
  // place in the list: there are two entries and the second reads as none.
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
  // A scene reference can reach inside a template instance: this is the same child that the
  // instance's own Probe refers to.
  EXPECT_EQ(doors->doors[0].open.get(), box.child(0));
  EXPECT_EQ(doors->doors[0].closed.get(), &panel);
  // An alpha byte of 128 becomes 128/255, about 0.50196; the tolerance is tight enough to tell it
  // from 0.5.
  EXPECT_NEAR(doors->tint.a, 128.0f / 255.0f, 1e-6f);

  journal().clear();
  doors->Open();  // bindings call operations by name with their argument
  // The file set the counter to 3 and the binding adds 2. The journal is compared whole, so the
  // two bindings must also run in this order, each on its own target.
  EXPECT_EQ(p->counter, 5);
  EXPECT_EQ(journal(), (std::vector<std::string>{"panel.Add 2", "crate.Say hi"}));
}

TEST_F(Loading, ASceneLoadKeepsSurvivorsAndReplacesTheRest) {
  ASSERT_TRUE(engine->loadSceneNow("Good").empty());
  step();
  // Handles rather than raw pointers, because Panel is gone after the load and a raw pointer to it
  // couldn't be tested.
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
  // Comparing pointers shows that the survivor itself is found, not a new object with the same
  // name.
  EXPECT_EQ(engine->find("Music"), music.get());
  EXPECT_NE(engine->find("OtherRoot"), nullptr);
  // Only the presence of the two entries is checked, not their order or what else was written.
  EXPECT_NE(std::find(journal().begin(), journal().end(), "panel.destroy"), journal().end());
  EXPECT_NE(std::find(journal().begin(), journal().end(), "other.awake"), journal().end());
}

TEST_F(Loading, ABrokenSceneNamesFileAndJsonPathAndLeavesTheCurrentScene) {
  ASSERT_TRUE(engine->loadSceneNow("Other").empty());
  // The loader is asked directly to get the full list of errors. One load must report problems in
  // several objects and components, so reading has to go on after the first bad value.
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

  // The same scene now goes through the engine. This load is deferred and returns nothing to check
  // here, so its failure shows in the log and in the scene that stays current.
  engine->loadScene("Broken");
  step();
  EXPECT_EQ(engine->activeSceneName(), "Other");
  EXPECT_NE(engine->find("OtherRoot"), nullptr);
  EXPECT_TRUE(log::contains(LogLevel::Error, "scene \"Broken\" failed to load; staying in \"Other\""));

  // Text that can't be parsed has no tree to point into, so there is a single error with line and
  // column in place of a JSON path.
  auto bad = engine->loader().loadScene("BadJson");
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_EQ(bad.errors[0], "content/scenes/BadJson.json: not valid JSON at line 1, column 31");
}

TEST_F(Loading, TheContentCheckReportsEveryProblem) {
  auto problems = engine->loader().checkAll();
  // A lower bound, since the exact number depends on all the files in the fixture folder.
  EXPECT_GE(problems.size(), 6u);
  hasError(
      problems,
      "content/scenes/Broken.json: /objects/0/components/0/type: unknown component type \"NoSuchThing\"");
}

namespace {

// Collects what a field reader reports.
class Collect : public LoadContext {
 public:
  std::vector<std::string> errors;
  void error(const std::string& p, const std::string& m) override { errors.push_back(p + ": " + m); }
  // Neither assets nor object references are resolved in this context: the asset is null and the
  // callback of resolveObject is not called. It suits numbers, enums and colours, but not fields
  // that wait for an object.
  std::shared_ptr<const void> asset(const std::string&, const std::string&, const std::string&) override {
    return nullptr;
  }
  void resolveObject(const nlohmann::json&, const std::string&, std::function<void(SceneObject*)>) override {}
};

// The field name alone decides the cast, so both components must be of the type that owns that
// field. Any name not listed is taken for the colour of a Text; a case with another field needs
// its own branch first.
bool sameField(const std::string& field, Component& a, Component& b) {
  if (field == "counter") return static_cast<Probe&>(a).counter == static_cast<Probe&>(b).counter;
  if (field == "speed") return static_cast<Probe&>(a).speed == static_cast<Probe&>(b).speed;
  if (field == "bannerType")
    return static_cast<AssignAdIds_KQ&>(a).bannerType == static_cast<AssignAdIds_KQ&>(b).bannerType;
  return static_cast<Text&>(a).color == static_cast<Text&>(b).color;
}

}  // namespace

// Values a field cannot hold are reported with the JSON path, and the field keeps its default.
TEST_F(Loading, ValuesOutOfRangeAreReportedAndTheFieldKeepsItsDefault) {
  struct Case {
    const char* type;
    const char* field;
    const char* json;
    const char* error;
  };
  // The values fail for different reasons. 3000000000 is above the int limit 2147483647;
  // 18446744073709551615 is 2^64 - 1, which would turn into -1 if it were forced into a signed
  // number; 2.5 is in range but not whole; 1e300 fits a double but not a float. For the enum, 7 is
  // an int without a matching value, while 3000000000 fails earlier because it isn't an int.
  const Case cases[] = {
      {"Probe", "counter", "3000000000",
       "/f: the number 3000000000 is out of range (-2147483648 to 2147483647)"},
      {"Probe", "counter", "-3000000000",
       "/f: the number -3000000000 is out of range (-2147483648 to 2147483647)"},
      {"Probe", "counter", "1e300", "/f: the number 1e+300 is out of range (-2147483648 to 2147483647)"},
      {"Probe", "counter", "18446744073709551615",
       "/f: the number 18446744073709551615 is out of range (-2147483648 to 2147483647)"},
      {"Probe", "counter", "2.5", "/f: expected an int, got a number"},
      {"Probe", "speed", "1e300", "/f: the number 1e+300 is beyond the range of a float"},
      {"AssignAdIds_KQ", "bannerType", "7", "/f: no enum value 7 (known: 1, 2)"},
      {"AssignAdIds_KQ", "bannerType", "0", "/f: no enum value 0 (known: 1, 2)"},
      {"AssignAdIds_KQ", "bannerType", "3000000000", "/f: expected an enum value (int), got 3000000000"},
      {"Text", "color", "[1e300, 0, 0]", "/f/0: the number 1e+300 is beyond the range of a float"},
  };
  for (auto& c : cases) {
    const TypeInfo* type = TypeRegistry::instance().find(c.type);
    ASSERT_NE(type, nullptr);
    // Two components of the same type: only one is loaded into, and the other shows what the
    // defaults are.
    auto fresh = type->create(), loaded = type->create();
    Collect ctx;
    // The last argument is the path that errors start with. A reader adds to it for elements,
    // which is why the colour error is at "/f/0".
    type->field(c.field)->load(type->self(*loaded), nlohmann::json::parse(c.json), ctx, "/f");
    EXPECT_EQ(ctx.errors, std::vector<std::string>{c.error}) << c.type << "." << c.field << " = " << c.json;
    // The default stays: the field reads as in a fresh component.
    EXPECT_TRUE(sameField(c.field, *fresh, *loaded)) << c.type << "." << c.field << " = " << c.json;
  }

  // In a scene file the same problems carry the file and the whole path.
  auto r = engine->loader().loadSceneText(
      R"({"objects": [{"name": "A", "rotation": 1e300, "position": [0, 1e300],
                       "components": [{"type": "Probe", "counter": 3000000000},
                                      {"type": "AssignAdIds_KQ", "adsPosition": 9}]}]})",
      "content/scenes/Ranges.json");
  // The order counts here: the position error comes before the rotation error although the text
  // gives rotation first, and the components follow the object's own fields.
  EXPECT_EQ(r.errors,
            (std::vector<std::string>{
                "content/scenes/Ranges.json: /objects/0/position/1: the number 1e+300 is beyond the "
                "range of a float",
                "content/scenes/Ranges.json: /objects/0/rotation: a number beyond the range of a float",
                "content/scenes/Ranges.json: /objects/0/components/0/counter: the number 3000000000 is "
                "out of range (-2147483648 to 2147483647)",
                "content/scenes/Ranges.json: /objects/0/components/1/adsPosition: no enum value 9 "
                "(known: 0, 1, 2, 3, 4, 5, 6)",
            }));
}

namespace {

// Creates the parent folders first, as opening a stream doesn't. Binary mode keeps the bytes as
// given, and the temporary stream closes at the end of the statement, so the file is complete on
// return.
void writeText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A content folder of files that once stopped the game and the content check.
class HostileContent : public EngineTest {
 protected:
  void SetUp() override {
    registerProbes();
    // 1e400 is too large even for a double, unlike 1e300, so parsing itself fails and the error
    // carries line and column.
    writeText(content / "templates/Huge.json", R"({"name": "Huge", "position": [1e400, 0]})");
    writeText(content / "scenes/UsesHuge.json", R"({"objects": [{"template": "Huge"}]})");
    // Three levels are open before the run of brackets starts at column 40. The 125th bracket, at
    // column 164, reaches level 128, and the one at column 165 is the first too deep.
    writeText(content / "scenes/Deep.json", R"({"objects": [{"name": "A", "children": )" +
                                                std::string(100000, '[') + std::string(100000, ']') + "}]}");
    // A folder with the name of a scene file, which exists but can't be read as one.
    std::filesystem::create_directories(content / "scenes/Folder.json");
    writeText(content / "scenes/Fine.json", R"({"objects": [{"name": "Fine"}]})");
    options.contentDir = content.path();
    EngineTest::SetUp();
  }
  ScratchDirectory content;
};

}  // namespace

TEST_F(HostileContent, EveryBadFileIsReportedAndTheGameGoesOn) {
  auto problems = engine->loader().checkAll();
  // Only the end of each problem is compared, because the text starts with the path of the scratch
  // folder. The size check comes first, or the subtraction would wrap for a shorter problem.
  auto has = [&](const std::string& tail) {
    for (auto& p : problems)
      if (p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0) return true;
    ADD_FAILURE() << "no problem ending in \"" << tail << "\" among:\n" << ::testing::PrintToString(problems);
    return false;
  };
  has("templates/Huge.json: number out of range at line 1, column 31 ('1e400')");
  has("scenes/Deep.json: nested deeper than 128 levels at line 1, column 165");
  has("scenes/Folder.json: is a folder, not a file");
  EXPECT_EQ(problems.size(), 4u);  // UsesHuge names the template's problem at its reference

  // The good scene is loaded first so that the two failing loads have a current scene to leave in
  // place.
  EXPECT_TRUE(engine->loadSceneNow("Fine").empty());
  EXPECT_FALSE(engine->loadSceneNow("UsesHuge").empty());
  EXPECT_FALSE(engine->loadSceneNow("Folder").empty());
  EXPECT_EQ(engine->activeSceneName(), "Fine");
  EXPECT_NE(engine->find("Fine"), nullptr);
}

TEST_F(Loading, BrokenReferencesAreReportedAtTheirPlace) {
  struct Case {
    const char* ref;
    const char* error;
  };
  // The place of the error depends on its kind: an unknown key or a value of the wrong type is
  // reported at that key, while a well-formed reference that finds nothing is reported at the
  // field itself.
  const Case cases[] = {
      {R"({"ref": "shelf", "colour": 1})",
       "/objects/0/components/0/other/colour: unknown reference key \"colour\""},
      {R"({"ref": 4})", "/objects/0/components/0/other/ref: expected an id (a string), got an int"},
      {R"({"path": ["A"]})",
       "/objects/0/components/0/other/path: expected a path of object names (a string), got a list"},
      {R"({"template": 1})",
       "/objects/0/components/0/other/template: expected a template name (a string), got an int"},
      {R"({"ref": "nobody"})",
       "/objects/0/components/0/other: dangling reference: no object with id \"nobody\""},
      {R"({"ref": "shelf", "path": "Lid"})",
       "/objects/0/components/0/other: dangling reference: \"shelf\" has no descendant \"Lid\""},
      {R"({"path": "Nowhere/Lid"})",
       "/objects/0/components/0/other: dangling reference: no object at path \"Nowhere/Lid\""},
      {R"({})", "/objects/0/components/0/other: a reference needs \"ref\", \"path\" or \"template\""},
      {R"(3)",
       "/objects/0/components/0/other: expected a reference: null, {\"ref\": id}, {\"path\": \"A/B\"} or "
       "{\"template\": name}, got an int"},
  };
  for (auto& c : cases) {
    // The scene always holds a childless Shelf with the id "shelf", so "ref": "shelf" resolves and
    // only the rest of the reference can fail.
    auto r = engine->loader().loadSceneText(
        std::string(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": )") + c.ref +
            R"(}]}, {"name": "Shelf", "id": "shelf"}]})",
        "content/scenes/Refs.json");
    EXPECT_EQ(r.errors, std::vector<std::string>{std::string("content/scenes/Refs.json: ") + c.error})
        << c.ref;
  }
}

TEST_F(Loading, AChildKeptAcrossLoadsLeavesItsParentAndGoesAlone) {
  ASSERT_TRUE(engine->loadSceneNow("Good").empty());
  step();
  ObjectRef panel(&obj("Panel"));
  ObjectRef canvas(&obj("Canvas"));
  // Taken before the object leaves its parent, to show that the move to root keeps the world
  // position.
  glm::vec3 where = panel->position();
  panel->dontDestroyOnLoad();
  EXPECT_TRUE(log::contains(
      LogLevel::Warning,
      "\"Canvas/Panel\" is kept across loads on its own: it leaves \"Canvas\" and becomes a root"));
  EXPECT_EQ(panel->parent(), nullptr);
  EXPECT_NEAR(glm::distance(panel->position(), where), 0.0f, 1e-4f);
  engine->loadScene("Other");
  step();
  EXPECT_TRUE(panel);
  EXPECT_FALSE(canvas);  // the rest of its old tree went with the scene
  EXPECT_EQ(engine->find("Box"), nullptr);
}
