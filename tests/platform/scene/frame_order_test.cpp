#include <gmock/gmock.h>

#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;
using ::testing::ElementsAre;

namespace {
// Writes down every slot of the frame loop it is called in, with the frame time it sees.
class Stage : public Component {
 public:
  std::vector<std::string> seen;
  void start() override { seen.push_back("start"); }
  void fixedUpdate() override { seen.push_back("fixedUpdate " + ms(Time::deltaTime())); }
  void onTriggerEnter2D(BoxCollider2D&) override { seen.push_back("contact " + ms(Time::deltaTime())); }
  void onPointerDown() override { seen.push_back("pointer"); }
  void update() override {
    seen.push_back("update " + ms(Time::deltaTime()));
    gameObject()->destroy();
  }
  void onDestroy() override { seen.push_back("destroy"); }
  void Later() { seen.push_back("delayed call"); }
  Routine Steps() {
    co_await NextFrame{};
    seen.push_back("routine");
    co_await EndOfFrame{};
    seen.push_back("end of frame");
  }
  static std::string ms(float s) { return std::to_string(static_cast<int>(s * 1000.0f + 0.5f)); }
  static void describe(TypeBuilder<Stage>& t) {
    t.op("Later", &Stage::Later).routine("Steps", &Stage::Steps);
  }
};

class FrameOrder : public EngineTest {
 protected:
  void SetUp() override {
    TypeRegistry::instance().add<Stage>("Stage");
    EngineTest::SetUp();
  }
};
}  // namespace

// One frame of 25 ms holds one fixed step of 20 ms; each slot runs in the order the logic relies on.
TEST_F(FrameOrder, EverySlotOfAFrameInItsPlace) {
  SceneObject* o = engine->createObject("Stage");
  o->setSize({1, 1});
  o->addComponent<BoxCollider2D>()->isTrigger = true;
  o->addComponent<Rigidbody2D>()->gravityScale = 0.0f;
  auto* stage = o->addComponent<Stage>();
  auto keep = stage->shared_from_this();  // it is destroyed at the end of the frame
  SceneObject* wall = engine->createObject("Wall");
  wall->setLocalPosition({0.8f, 0.0f, 0.0f});  // overlaps the stage, but not under the pointer
  wall->setSize({1, 1});
  wall->addComponent<BoxCollider2D>();
  stage->invoke("Later", 0.0f);
  stage->startCoroutine("Steps");
  engine->system<InputSystem>()->press({0, 0});

  engine->frame(0.025);
  EXPECT_THAT(stage->seen, ElementsAre("start", "fixedUpdate 20", "contact 20", "pointer", "update 25",
                                       "delayed call", "routine", "end of frame", "destroy"));
}

namespace {
struct FirstSystem : EngineSystem {};
// Asks for the system made before it, and for itself, while it is being destroyed.
struct SecondSystem : EngineSystem {
  Engine& engine;
  std::vector<std::string>& seen;
  SecondSystem(Engine& e, std::vector<std::string>& s) : engine(e), seen(s) {}
  ~SecondSystem() override {
    seen.push_back(std::string("first ") + (engine.system<FirstSystem>() ? "alive" : "gone"));
    seen.push_back(std::string("self ") + (engine.system<SecondSystem>() ? "listed" : "forgotten"));
  }
};
}  // namespace

TEST(EngineShutdown, SystemsGoNewestFirstAndAreForgottenBeforeTheyGo) {
  std::vector<std::string> seen;
  {
    Engine engine;
    engine.addSystem<FirstSystem>();
    engine.addSystem<SecondSystem>(engine, seen);
  }
  EXPECT_THAT(seen, ElementsAre("first alive", "self forgotten"));
}
