// The shipped tour's scripted steps, played as the tour plays them: after a room's steps, the room is
// in the state their captions promise, so the pictures show what they say.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/Tour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "tests/platform/sdl/HeadlessFrontEnd.h"
#include "tests/support/ScratchDirectory.h"

using namespace nook;
using namespace nook::test;

namespace {

struct TourCase {
  const char* scene;
  std::vector<const char*> gone;  // eaten or binned by the room's steps
  std::vector<const char*> kept;  // still there, where and as big as the room placed them
  std::vector<const char*> seated;  // characters the steps seat
  std::vector<std::pair<const char*, const char*>> rests{};  // something the steps made, and where it stays
};

void PrintTo(const TourCase& c, std::ostream* os) { *os << c.scene; }

struct Placed {
  glm::vec3 position, scale;
};

class TourScript : public HeadlessFrontEndTest, public ::testing::WithParamInterface<TourCase> {};

}  // namespace

TEST_P(TourScript, TheRoomEndsAsItsCaptionsSay) {
  const TourCase& c = GetParam();
  ASSERT_TRUE(engine->loadSceneNow(c.scene).empty());
  std::map<std::string, Placed> placed;
  for (const char* name : c.kept) {
    SceneObject* o = engine->find(name);
    ASSERT_NE(o, nullptr) << name;
    placed[name] = {o->position(), o->localScale()};
  }

  std::vector<std::string> problems;
  auto steps = tourSteps({c.scene}, engine->contentDir() + "/demo/tour.json", problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  ASSERT_GT(steps.size(), 2u) << c.scene << " has scripted steps";
  ScratchDirectory dir;
  TourResult result = runTour(*engine, *frontEnd, steps, dir.path());
  EXPECT_TRUE(result.problems.empty()) << result.problems.front();
  ASSERT_EQ(engine->activeSceneName(), c.scene);

  for (const char* name : c.gone) EXPECT_EQ(engine->find(name), nullptr) << name << " is gone";
  for (const char* name : c.kept) {
    SceneObject* o = engine->find(name);
    ASSERT_NE(o, nullptr) << name << " is still there";
    const Placed& was = placed[name];
    EXPECT_LT(glm::length(o->position() - was.position), 0.1f) << name << " stays where it was";
    EXPECT_LT(glm::length(o->localScale() - was.scale), 1e-4f) << name << " keeps its placed size";
  }
  for (const char* name : c.seated) {
    SceneObject* sitter = engine->find(name);
    ASSERT_NE(sitter, nullptr) << name;
    ASSERT_NE(sitter->child(1), nullptr) << name;
    EXPECT_TRUE(sitter->child(1)->activeInHierarchy()) << name << " sits, in its seated figure";
  }
  for (const auto& [what, where] : c.rests) {
    SceneObject* o = engine->find(what);
    ASSERT_NE(o, nullptr) << what << " is still there";
    SceneObject* place = engine->find(where);
    ASSERT_NE(place, nullptr) << where;
    EXPECT_LT(glm::length(o->position() - place->position()), 0.1f) << what << " stays at " << where;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, TourScript,
    ::testing::Values(
        // Seated on the chair and the rocking horse; babies asleep in the top bunk and on the green mat.
        TourCase{"Playroom", {"PaperBall", "Donut"}, {"Bin"}, {"Boy1", "Woman1"},
                 {{"SleepingHead2", "SleepingHead2"}, {"SleepingHead3", "SleepingHead3"}}},
        // A sheet of toilet paper goes into the bin; the one left hanging at the roll is not swallowed.
        TourCase{"3.Washroom", {}, {"Bin"}, {}, {{"ToiletPaper", "ToiletPaperPosition"}}},
        // The boy on the chair eats the slice of bread until it is gone.
        TourCase{"4.Kitchen", {"BreadSlice"}, {"Bin"}, {"Boy1"}},
        // The bone of the drumstick goes into the bin, which keeps its size and leaves the paper ball
        // beside it alone.
        TourCase{"8.EatingRoom", {"Drumstick"}, {"Bin", "PaperBall"}, {}}),
    [](const ::testing::TestParamInfo<TourCase>& i) {
      std::string name = i.param.scene;
      for (char& ch : name)
        if (ch == '.') ch = '_';
      return name;
    });
