#include <gmock/gmock.h>

#include <functional>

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

namespace {
// Writes "NAME.start" and "NAME.update" down; its update runs the test's script for its object.
class Cast : public Component {
 public:
  static inline std::vector<std::string>* seen = nullptr;
  static inline std::function<void(Cast&)> script;
  void start() override { seen->push_back(gameObject()->name() + ".start"); }
  void update() override {
    seen->push_back(gameObject()->name() + ".update");
    if (auto run = script) run(*this);  // a copy: the script may clear itself
  }
  static void describe(TypeBuilder<Cast>&) {}
};

class LiveOrder : public EngineTest {
 protected:
  void SetUp() override {
    TypeRegistry::instance().add<Cast>("Cast");
    EngineTest::SetUp();
    Cast::seen = &seen;
  }
  void TearDown() override {
    Cast::script = nullptr;
    EngineTest::TearDown();
    Cast::seen = nullptr;
  }
  SceneObject* actor(const std::string& name, bool active = true) {
    SceneObject* o = engine->createObject(name);
    o->setActive(active);
    o->addComponent<Cast>();
    return o;
  }
  std::vector<std::string> frame() {
    seen.clear();
    step();
    return seen;
  }
  std::vector<std::string> seen;
};
}  // namespace

// What one component does in its update reaches the others of the same pass as the frame loop
// always had it: a new one starts next frame, a deactivated one is skipped at once, one destroyed
// runs to the end of its frame, one activated starts next frame.
TEST_F(LiveOrder, ChangesDuringAnUpdatePassKeepTheCallOrder) {
  SceneObject* a = actor("A");
  SceneObject* b = actor("B");
  SceneObject* c = actor("C");
  SceneObject* d = actor("D", false);
  EXPECT_THAT(frame(), ElementsAre("A.start", "B.start", "C.start", "A.update", "B.update", "C.update"));
  Cast::script = [&](Cast& self) {
    if (self.gameObject() != a) return;
    Cast::script = nullptr;
    actor("E");
    c->setActive(false);
    b->destroy();
    d->setActive(true);
  };
  EXPECT_THAT(frame(), ElementsAre("A.update", "B.update"));
  EXPECT_THAT(frame(), ElementsAre("D.start", "E.start", "A.update", "D.update", "E.update"));
  c->setActive(true);  // started before: back in its place, no second start
  EXPECT_THAT(frame(), ElementsAre("A.update", "C.update", "D.update", "E.update"));
  // Enabled only now, long after it was attached: it starts with the next frame.
  SceneObject* f = engine->createObject("F");
  f->addComponent<Cast>()->setEnabled(false);
  EXPECT_THAT(frame(), ElementsAre("A.update", "C.update", "D.update", "E.update"));
  EXPECT_THAT(frame(), ElementsAre("A.update", "C.update", "D.update", "E.update"));
  f->getComponent<Cast>()->setEnabled(true);
  EXPECT_THAT(frame(), ElementsAre("F.start", "A.update", "C.update", "D.update", "E.update", "F.update"));
}

// Many components gone at once leave the rest in their order, and the list takes new ones after them.
TEST_F(LiveOrder, SurvivorsOfAMassDestroyKeepTheirOrder) {
  std::vector<SceneObject*> all;
  for (int i = 0; i < 300; ++i) all.push_back(actor("N" + std::to_string(i)));
  step();
  for (int i = 0; i < 300; ++i)
    if (i % 50 != 7) all[static_cast<size_t>(i)]->destroy();
  step();
  actor("Late");
  EXPECT_THAT(frame(), ElementsAre("Late.start", "N7.update", "N57.update", "N107.update", "N157.update",
                                   "N207.update", "N257.update", "Late.update"));
  // One that an earlier one deactivates in the same pass is skipped.
  Cast::script = [&](Cast& self) {
    if (self.gameObject()->name() == "N7") all[57]->setActive(false);
  };
  EXPECT_THAT(frame(), ElementsAre("N7.update", "N107.update", "N157.update", "N207.update", "N257.update",
                                   "Late.update"));
}

namespace {
// A system that writes its name down at the input and end-of-frame slots.
struct Slot : EngineSystem {
  std::string name;
  int rank;
  std::vector<std::string>& seen;
  Slot(std::string n, int r, std::vector<std::string>& s) : name(std::move(n)), rank(r), seen(s) {}
  int order() const override { return rank; }
  void inputSnapshot() override { seen.push_back(name + ".input"); }
  void endOfFrame() override { seen.push_back(name + ".end"); }
};
template <int N>
struct SlotN : Slot {
  using Slot::Slot;
};
}  // namespace

// Systems run by their order, ties in the order they were added; one added during a frame takes its
// slots from the next frame on.
TEST_F(LiveOrder, SystemsRunByOrderAndOneAddedMidFrameJoinsTheNext) {
  engine->addSystem<SlotN<1>>("late", 50, seen);
  engine->addSystem<SlotN<2>>("early", -50, seen);
  engine->addSystem<SlotN<3>>("tie", 50, seen);
  actor("A");
  step();
  Cast::script = [&](Cast&) {
    Cast::script = nullptr;
    engine->addSystem<SlotN<4>>("middle", 0, seen);
  };
  EXPECT_THAT(frame(), ElementsAre("early.input", "late.input", "tie.input", "A.update", "early.end",
                                   "late.end", "tie.end"));
  EXPECT_THAT(frame(), ElementsAre("early.input", "middle.input", "late.input", "tie.input", "A.update",
                                   "early.end", "middle.end", "late.end", "tie.end"));
}
