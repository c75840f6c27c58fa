// A moved body's pose waits in its body until something reads or changes a transform: whatever
// looks, and whenever, sees what writing it back after every step would have shown.
#include <box2d/box2d.h>

#include <functional>

#include "tests/platform/physics/PhysicsTest.h"

using namespace nook;
using namespace nook::test;

namespace {
class WaitingPose : public PhysicsTest {
 protected:
  // A box falling and turning on a slope, under a moved and scaled holder; `look` runs after each step.
  struct Scene {
    SceneObject* holder = nullptr;
    SceneObject* toy = nullptr;
  };
  Scene build() {
    Scene s;
    SceneObject* slope = box("Slope", {0, -2}, {12, 1});
    slope->setLocalEulerAngles({0, 0, -20});
    s.holder = engine->createObject("Holder");
    s.holder->setLocalPosition({0.5f, 0.25f, 0});
    s.holder->setLocalScale({0.5f, 0.5f, 1});
    s.toy = box("Toy", {2, 4}, {1, 1}, false, s.holder);
    body(s.toy, 1.0f);
    return s;
  }
};
}  // namespace

TEST_F(WaitingPose, WhatLooksAfterAStepSeesTheSamePoseAsWhenEveryStepIsRead) {
  struct Case {
    const char* what;
    std::function<void(Scene&, int frame)> between;  // between frames, after the step
  };
  const Case cases[] = {
      {"nothing looks", [](Scene&, int) {}},
      {"its local place is read", [](Scene& s, int) { (void)s.toy->localPosition(); }},
      {"its holder moves", [](Scene& s, int f) {
         if (f % 7 == 0) s.holder->setLocalPosition(s.holder->localPosition() + glm::vec3(0.01f, 0, 0));
       }},
      {"another object moves", [this](Scene&, int f) {
         if (f == 20) engine->createObject("Other")->setLocalPosition({9, 9, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<glm::vec3> seen[2];
    for (int reading = 0; reading < 2; ++reading) {  // the second run reads the pose after every step
      restartEngine();
      Scene s = build();
      for (int f = 0; f < 60; ++f) {
        step();
        if (reading) (void)s.toy->position();
        c.between(s, f);
        if (f % 15 == 14) seen[reading].push_back(glm::vec3(glm::vec2(s.toy->position()), s.toy->eulerAngles().z));
      }
    }
    ASSERT_EQ(seen[0].size(), seen[1].size());
    for (size_t i = 0; i < seen[0].size(); ++i) {
      EXPECT_EQ(glm::vec2(seen[0][i]), glm::vec2(seen[1][i])) << i;
      EXPECT_NEAR(seen[0][i].z, seen[1][i].z, 1e-3f) << i;  // degrees: turns add up in another order
    }
  }
}

TEST_F(WaitingPose, ABodyThatLeavesTheWorldLeavesItsObjectWhereTheStepPutIt) {
  for (bool deactivated : {false, true}) {
    SCOPED_TRACE(deactivated);
    restartEngine();
    SceneObject* toy = box("Toy", {0, 4}, {1, 1});
    Rigidbody2D* rb = body(toy, 1.0f);
    step(10);
    const float fell = toy->position().y;
    step();
    // Where the body is now, read from Box2D itself (the toy's is the newest body).
    const float now = engine->system<PhysicsSystem>()->world2D().box2d().GetBodyList()->GetPosition().y;
    if (deactivated)
      toy->setActive(false);
    else
      rb->setEnabled(false);
    step(3);
    EXPECT_LT(now, fell);
    EXPECT_EQ(toy->position().y, now);
  }
}
