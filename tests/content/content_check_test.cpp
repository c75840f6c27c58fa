// The shipped content loads without a single problem, and the check finds what the game would
// stumble on although the files load.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/scene/SceneLoader.h"
#include "tests/support/TestEngine.h"

using namespace nook;

namespace {
// Runs the scene loader's checks over the shipped content, which must give no problems or
// warnings, and over small broken fixtures, whose messages must match word for word. The
// reachability test does not play the game: it reads scene and template files as plain JSON,
// gathers the scene names they mention and follows them from the splash until nothing new turns
// up. Messages are compared as sorted lists, so their order is free but a missing, extra or
// doubled one fails.
class ShippedContent : public test::EngineTest {};
using ContentChecks = test::EngineTest;

// The scenes a content file leads to: every "SceneName" set in it or in the templates it places, and
// the main menu for the splash.
void scenesNamedIn(const std::string& path, Engine& engine, std::set<std::string>& out,
                   std::set<std::string>& seenTemplates) {
  std::ifstream in(path);
  // With exceptions off, a missing or malformed file gives a discarded value, which is neither
  // object nor array, so it simply adds no names. EverySceneAndTemplateLoads is where a broken
  // file shows up.
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  // The stack holds pointers into doc, which stays constant and alive for the whole walk. An
  // explicit stack also keeps deep nesting within one file off the call stack.
  std::vector<const nlohmann::json*> todo{&doc};
  while (!todo.empty()) {
    // The reference is to the node inside doc and not to the stack's slot, so it stays valid after
    // the pop and while children are pushed.
    const nlohmann::json& j = *todo.back();
    todo.pop_back();
    if (j.is_object()) {
      if (auto it = j.find("SceneName"); it != j.end() && it->is_string()) out.insert(it->get<std::string>());
      if (auto it = j.find("type"); it != j.end() && *it == "Splash") out.insert("1.MainMenu");
      // Only the first sight of a template leads to a recursive read. This ends the recursion when
      // templates place each other in a circle, and it spares reading one again that is placed
      // many times.
      if (auto it = j.find("template"); it != j.end() && it->is_string() &&
                                        seenTemplates.insert(it->get<std::string>()).second)
        scenesNamedIn(engine.loader().templatePath(it->get<std::string>()), engine, out, seenTemplates);
    }
    if (j.is_structured())
      for (auto& v : j) todo.push_back(&v);
  }
}

std::string lines(const std::vector<std::string>& all) {
  std::string out;
  for (auto& l : all) out += l + "\n";
  return out;
}
}  // namespace

TEST_F(ShippedContent, EverySceneAndTemplateLoads) {
  std::vector<std::string> warnings;
  auto problems = engine->loader().checkAll(&warnings);
  EXPECT_TRUE(problems.empty()) << lines(problems);
  EXPECT_TRUE(warnings.empty()) << lines(warnings);
  // A loader that found no scenes at all would also report no problems, so the list must not be
  // empty.
  EXPECT_FALSE(engine->loader().sceneNames().empty());
}

TEST_F(ShippedContent, EverySceneIsReachableFromTheSplash) {
  std::set<std::string> reached{"0.Splash"};
  std::vector<std::string> todo{"0.Splash"};
  while (!todo.empty()) {
    std::string scene = todo.back();
    todo.pop_back();
    // The set of seen templates is new for each scene. If it were shared, a scene using a template
    // already read for another would miss the names in it.
    std::set<std::string> next, templates;
    scenesNamedIn(engine->loader().scenePath(scene), *engine, next, templates);
    for (auto& n : next)
      if (engine->loader().sceneExists(n) && reached.insert(n).second) todo.push_back(n);
  }
  // Walks the loader's full list and not the reached set, so a scene file that nothing mentions is
  // named in the failure.
  for (auto& scene : engine->loader().sceneNames())
    EXPECT_TRUE(reached.count(scene)) << "no way leads to the scene \"" << scene << "\"";
}

TEST_F(ContentChecks, FindsWhatTheGameWouldStumbleOn) {
  auto r = engine->loader().checkSceneFile(test::fixturePath("content_check/Room.json"));
  const std::string file = "tests/fixtures/content_check/Room.json: ";
  // Each message gives the file and the path of the offending value within it, with indexes from
  // 0. Moving or inserting a child in the fixture therefore changes the expected texts.
  const std::vector<std::string> problems = {
      file + "/objects/0/children/5/components/1/ItemParent: no drag layer: nothing could be picked up",
      file + "/objects/0/children/6/components/0/SceneName: no scene named: the button would load nothing",
      file + "/objects/0/children/7/components/0/SceneName: no scene \"9.Nowhere\" (content/scenes/9.Nowhere.json)",
      file + "/objects/0/children/10/components/2/SceneName: no scene named: the button would load nothing",
      file + "/objects/0/children/11/overrides//UiController/SceneName: no scene \"Nowhere\" "
             "(content/scenes/Nowhere.json)",
  };
  const std::vector<std::string> warnings = {
      file + "/objects/0/children/1/overrides//NookvilleCharacters/myBedPosition2: character \"Boy1\" has no bed "
             "pose, so the bed \"Bed\" cannot take it",
      file + "/objects/0/children/4/components/0/dropSound: no drop sound: releases are silent",
  };
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  // Errors and warnings are compared separately, so a finding that moves from one kind to the
  // other fails both lists.
  EXPECT_EQ(sorted(r.errors), sorted(problems)) << lines(r.errors);
  EXPECT_EQ(sorted(r.warnings), sorted(warnings)) << lines(r.warnings);
  EXPECT_TRUE(r.roots.empty());  // a scene with problems is not used

  // Loading for play runs none of these checks: the scene loads and the game reports at run time.
  auto played = engine->loader().loadSceneFile(test::fixturePath("content_check/Room.json"));
  // The same file gave five errors above, so this also guards against the stricter checks creeping
  // into the normal loading path.
  EXPECT_TRUE(played.ok()) << lines(played.errors);
  EXPECT_TRUE(played.warnings.empty());
}

TEST_F(ContentChecks, ACharacterWithoutAPoseIsFineWhereThereIsNoBed) {
  // The counterpart to the bed pose warning expected from Room.json: here the check must stay
  // silent, so it cannot warn about a character on its own.
  auto r = engine->loader().checkSceneFile(test::fixturePath("content_check/NoBed.json"));
  EXPECT_TRUE(r.ok()) << lines(r.errors);
  EXPECT_TRUE(r.warnings.empty()) << lines(r.warnings);
}

TEST_F(ContentChecks, ANurseryThatWouldLoseBabiesIsReported) {
  auto r = engine->loader().checkSceneFile(test::fixturePath("content_check/Nursery.json"));
  const std::string at = "tests/fixtures/content_check/Nursery.json: /objects/0/children/";
  const std::vector<std::string> problems = {
      at + "0/components/0/Bed1: the place's object is \"Crib\", not \"Bed1\": no baby is put to bed there",
      at + "0/components/0/Bed2: no collider: the place \"Bed2\" takes no baby",
      at + "0/components/0/mat3: the mat \"Mivel3\" has no button to turn off under a sleeping baby",
      at + "0/components/0/Heads: 9 sleeping heads for 10 babies: one put to bed would show none",
      at + "0/children/0/components/1: on \"Crib\", which is no sleeping place (\"Bed1\", \"Bed2\", \"Mivel1\" to "
           "\"Mivel3\")",
      at + "1/components/0: no scroll list on its object: the panel turns no pages",
  };
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  // Only the errors are compared; warnings from this fixture would not fail the test.
  EXPECT_EQ(sorted(r.errors), sorted(problems)) << lines(r.errors);
}
