#include <limits>

#include "platform/input/Camera.h"
#include "platform/input/InputSystem.h"
#include "tests/platform/physics/PhysicsTest.h"

using namespace nook;
using namespace nook::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Records what the pointer looked like in each frame update.
class PointerWatcher : public Component {
 public:
  void update() override {
    events().push_back(
        std::string(Input::pointerHeld() ? "held" : "up") + (Input::pointerPressed() ? " pressed" : "") +
        (Input::pointerReleased() ? " released" : "") + (Input::backReleased() ? " back" : ""));
  }
};

class Pointer : public PhysicsTest {
 protected:
  void SetUp() override {
    TypeRegistry::instance().add<PointerWatcher>("PointerWatcher");
    PhysicsTest::SetUp();
  }
  InputSystem& input() { return *engine->system<InputSystem>(); }
};
}  // namespace

TEST_F(Pointer, SnapshotTakesOnePressOrReleasePerFrame) {
  engine->createObject("Watcher")->addComponent<PointerWatcher>();
  input().press({54, 108});
  input().move({108, 216});
  input().release();  // a tap within one frame is still held for a frame
  input().releaseKey("Escape");
  step(1);
  EXPECT_EQ(input().pointer().position, glm::vec2(108, 216));
  EXPECT_EQ(input().pointer().pressPosition, glm::vec2(54, 108));
  EXPECT_EQ(input().pointer().worldPosition, glm::vec2(1, 2));
  EXPECT_EQ(input().pointer().pressWorldPosition, glm::vec2(0.5f, 1));
  step(2);
  EXPECT_THAT(events(), ElementsAre("held pressed", "up released back", "up"));  // events keep their order
}

TEST_F(Pointer, ScreenCanvasAndWorldPoints) {
  Camera& cam = Camera::main();
  EXPECT_EQ(Camera::screenToCanvas({0, 0}), glm::vec2(-960, 540));
  EXPECT_EQ(Camera::screenToCanvas({960, 540}), glm::vec2(0, 0));
  EXPECT_EQ(Camera::canvasToScreen({-960, 540}), glm::vec2(0, 0));
  EXPECT_EQ(cam.screenToWorld({1920, 1080}), glm::vec2(960.0f / 108.0f, -5.0f));
  EXPECT_EQ(cam.worldToCanvas({1, -2}), glm::vec2(108, -216));
  input().pressScreen({960 + 108, 540 - 54});
  step(1);
  EXPECT_EQ(Input::pointerWorldPosition(), glm::vec2(1, 0.5f));
}

// A press goes to the object of the hit collider's body (or the collider's own object), topmost
// first; the release goes to the object that got the press, wherever the pointer is by then.
TEST_F(Pointer, PressAndReleaseRouting) {
  SceneObject* boy = engine->createObject("Boy");
  body(boy);
  probe(boy, "boy");
  SceneObject* arm = box("Arm", {0, 0}, {1, 1}, false, boy);
  probe(arm, "arm");
  SceneObject* rail = box("Rail", {3, 0}, {2, 2});
  probe(rail, "rail");
  SceneObject* towel = box("Towel", {3.5f, 0}, {1, 1}, true);
  probe(towel, "towel");

  input().press({0, 0});
  step(1);
  EXPECT_THAT(events(), ElementsAre("boy.down"));
  EXPECT_EQ(input().pressedObject(), boy);
  input().move({5 * 108, 0});
  step(1);
  input().release();
  step(1);
  EXPECT_THAT(events(), ElementsAre("boy.down", "boy.up"));
  events().clear();

  input().press({3.6f * 108, 0});  // the towel lies over the rail
  step(1);
  input().release();
  step(1);
  EXPECT_THAT(events(), ElementsAre("towel.down", "towel.up"));
  events().clear();

  input().press({2.5f * 108, 0});
  step(1);
  input().release();
  step(1);
  EXPECT_THAT(events(), ElementsAre("rail.down", "rail.up"));
  events().clear();

  input().press({-4 * 108, 0});  // nothing there
  step(1);
  input().release();
  step(1);
  EXPECT_THAT(events(), IsEmpty());
}

TEST_F(Pointer, PressOnAThreeDPropAndReleaseAfterItWent) {
  SceneObject* ball = engine->createObject("IceBall");
  ball->setSize({1, 1});
  ball->addComponent<BoxCollider3D>();
  probe(ball, "ball");
  input().press({0, 0});
  step(1);
  EXPECT_THAT(events(), ElementsAre("ball.down"));
  ball->destroy();
  step(1);
  input().release();
  step(1);
  EXPECT_THAT(events(), ElementsAre("ball.down"));
  EXPECT_EQ(input().pressedObject(), nullptr);
}

// Points from a broken recording or a wild driver stay within a canvas width of the canvas before
// they reach the physics queries (Box2D aborts on coordinates far beyond its world).
TEST_F(Pointer, FarAndBrokenPointsAreKeptNearTheCanvas) {
  box("Rail", {3, 0}, {2, 2});
  const std::pair<glm::vec2, glm::vec2> cases[] = {
      {{3e9f, -3e9f}, {1920, -1080}},
      {{-1e38f, 1e38f}, {-1920, 1080}},
      {{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}, {0, 0}},
      {{500, -300}, {500, -300}},
  };
  for (auto& [raw, kept] : cases) {
    input().press(raw);
    step(1);
    EXPECT_EQ(input().pointer().position, kept);
    input().move(raw);
    input().release();
    step(2);
    EXPECT_EQ(input().pointer().position, kept);
  }
  input().pressScreen({-5e9f, 5e9f});
  step(1);
  EXPECT_EQ(input().pointer().position, glm::vec2(-1920, -1080));
}
