// Friction and bounciness set per collider in content reach the simulation.
#include <algorithm>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneLoader.h"
#include "tests/platform/physics/PhysicsTest.h"

using namespace nook;
using namespace nook::test;

namespace {

class Materials : public PhysicsTest {
 protected:
  // The fixture is loaded after the base SetUp has run, so each test starts with the named balls,
  // sliders and surfaces in place.
  void SetUp() override {
    PhysicsTest::SetUp();
    loadFixture("physics/Materials");
  }
  // The highest point a ball reaches after it first touched its surface, over `seconds`.
  std::map<std::string, float> heightsAfterLanding(const std::vector<std::string>& balls, double seconds) {
    std::map<std::string, float> best;
    std::map<std::string, bool> landed;
    // One pass is one fixed step of 0.02 s, so 3.0 seconds gives about 150 passes.
    for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) {
      step();
      for (auto& b : balls) {
        auto* rb = obj(b).getComponent<Rigidbody2D>();
        // A ball counts as landed once it has stopped moving down while its centre is below 0. The
        // height condition keeps a ball still hanging at its drop height of 1 from counting, which
        // would make that height its best.
        if (!landed[b] && rb->velocity.y >= 0.0f && obj(b).position().y < 0.0f) landed[b] = true;
        // The first reading is compared with -1e9 because a new map entry starts at 0, which would
        // hide a resting height such as -1.5.
        if (landed[b]) best[b] = std::max(best.count(b) ? best[b] : -1e9f, obj(b).position().y);
      }
    }
    // A ball that did not land has no entry. The caller's lookup then reads 0, which fails both
    // the "above 0" and the "near -1.5" checks.
    return best;
  }
};

}  // namespace

TEST_F(Materials, ABallBouncesOnABouncyColliderAndRestsOnAPlainOne) {
  // Surfaces' tops at -1.75; a resting ball's centre sits at -1.5.
  auto heights = heightsAfterLanding({"BallOnTrampoline", "BallOnFloor"}, 3.0);
  EXPECT_GT(heights["BallOnTrampoline"], 0.0f);  // dropped from 1, back up well above the surface
  EXPECT_NEAR(heights["BallOnFloor"], -1.5f, 0.05f);
  // The highest point alone covers the past; the speed shows that the ball is also still at the
  // end.
  EXPECT_NEAR(obj("BallOnFloor").getComponent<Rigidbody2D>()->velocity.y, 0.0f, 0.05f);
}

TEST_F(Materials, FrictionSlowsASliderAndNoFrictionLetsItGlide) {
  runFor(1.0);
  EXPECT_NEAR(obj("SliderOnIce").getComponent<Rigidbody2D>()->velocity.x, 3.0f, 0.05f);
  EXPECT_LT(obj("SliderOnCarpet").getComponent<Rigidbody2D>()->velocity.x, 0.05f);
}

TEST_F(Materials, ChangingBouncinessAtRunTimeTakesEffect) {
  // The bounciness is written to the collider already loaded. The ball that peaks near -1.5 in the
  // first test must now climb above 0.
  obj("Floor").getComponent<BoxCollider2D>()->bounciness = 0.8f;
  auto heights = heightsAfterLanding({"BallOnFloor"}, 3.0);
  EXPECT_GT(heights["BallOnFloor"], 0.0f);
}

TEST_F(Materials, ContentOutsideTheRangesIsRefused) {
  struct Case {
    const char* component;
    const char* message;
  } cases[] = {
      {R"({"type": "BoxCollider2D", "bounciness": 1.5})", "/objects/0/components/0/bounciness: must be from 0 to 1, got 1.5"},
      {R"({"type": "BoxCollider2D", "friction": -1})", "/objects/0/components/0/friction: must be at least 0, got -1"},
      {R"({"type": "BoxCollider3D", "bounciness": -0.5})", "/objects/0/components/0/bounciness: must be from 0 to 1, got -0.5"},
  };
  for (auto& c : cases) {
    auto r = engine->loader().loadSceneText(
        std::string(R"({"objects": [{"name": "Box", "components": [)") + c.component + "]}]}", "box.json");
    // The assertion ends the test on any other count, so reading errors[0] below is valid.
    ASSERT_EQ(r.errors.size(), 1u) << c.component;
    EXPECT_EQ(r.errors[0], std::string("box.json: ") + c.message);
  }
}
