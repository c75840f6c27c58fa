// A body under a moving parent keeps its place on it, whatever moves the parent (code, its own body)
// and in whichever order the bodies came into the world.
#include <functional>

#include "tests/platform/physics/PhysicsTest.h"

using namespace nook;
using namespace nook::test;

namespace {
class MovingParent : public PhysicsTest {};
}  // namespace

TEST_F(MovingParent, AToyOnAMovingFloatKeepsItsPlaceOnIt) {
  struct Case {
    const char* what;
    bool floatHasBody;  // else a box without a body, moved by code every frame
    bool kinematic;
    bool toyFirst;      // the toy's body comes into the world before the float's
    float perFrame;     // how far code moves a float without a body each frame
  };
  const Case cases[] = {
      {"a float with a body, its body first", true, false, false, 0.0f},
      {"a float with a body, the toy's first", true, false, true, 0.0f},
      {"a kinematic float, its body first", true, true, false, 0.0f},
      {"a float without a body moved by code", false, false, false, 1.0f / 60},
      {"a float without a body creeping", false, false, false, 4e-6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (double frame : {0.02, 1.0 / 60}) {  // one step a frame, and frames without a step
      SCOPED_TRACE(frame);
      options.frameTime = frame;
      restartEngine();
      SceneObject* raft = box("Float", {0, 0}, {4, 1});
      SceneObject* toy = box("Toy", {1, 2}, {1, 1}, false, raft);  // clear of the float: no friction
      Rigidbody2D* raftBody = nullptr;
      if (c.toyFirst) body(toy);
      if (c.floatHasBody) {
        raftBody = body(raft);
        raftBody->isKinematic = c.kinematic;
      }
      if (!c.toyFirst) body(toy);
      step(3);
      if (raftBody) raftBody->velocity = {1.0f, 0.5f};
      const glm::vec3 start = raft->position(), local = toy->localPosition();
      for (int i = 0; i < 100; ++i) {
        if (!raftBody) raft->setLocalPosition(raft->localPosition() + glm::vec3(c.perFrame, 0, 0));
        step();
      }
      const glm::vec3 moved = raft->position() - start;
      ASSERT_GT(glm::length(moved), 99 * 4e-6f);
      EXPECT_NEAR(toy->localPosition().x, local.x, 1e-4f);
      EXPECT_NEAR(toy->localPosition().y, local.y, 1e-4f);
      EXPECT_NEAR(toy->position().x - 1.0f, raft->position().x, 1e-4f);
    }
  }
}
