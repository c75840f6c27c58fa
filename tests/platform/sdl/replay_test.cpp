// A recorded session replays to the same final state: the pointer presses a button and drags, the
// back key hides something, random numbers come from the recorded seed. The recording goes through
// its file on the way.
#include "platform/input/InputSystem.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/Random.h"
#include "tests/platform/sdl/HeadlessFrontEnd.h"
#include "tests/support/ScratchDirectory.h"

using namespace nook;
using namespace nook::test;
using K = InputEvent::Kind;

namespace {

// Moves right on each click and jumps to a random height.
class Bumper : public Component {
 public:
  void Bump(int n) {
    auto p = object().localPosition();
    object().setLocalPosition({p.x + 10.0f * n, Device::current().random().Range(-300.0f, 300.0f), p.z});
  }
  static void describe(TypeBuilder<Bumper>& t) { t.op("Bump", &Bumper::Bump); }
};

// Follows the pointer while it is held; the back key hides it.
class Follower : public Component {
 public:
  void update() override {
    if (Input::pointerHeld()) {
      glm::vec2 p = Input::pointerPosition();
      object().setLocalPosition({p.x, p.y, 0.0f});
    }
    if (Input::backReleased()) object().setActive(false);
  }
  static void describe(TypeBuilder<Follower>&) {}
};

InputRecording session(bool clickTheButton) {
  InputRecording r;
  r.seed = 4242;
  r.frameTime = 1.0 / 60.0;
  r.scene = "frontend/Replay";
  r.frames = 90;
  float bx = clickTheButton ? 960 : 1500;
  r.events = {{5, K::Move, bx, 540, ""},   {5, K::Down, bx, 540, ""}, {8, K::Up, bx, 540, ""},
              {12, K::Down, 960, 540, ""}, {14, K::Up, 962, 541, ""},  // a second click
              {20, K::Down, 100, 100, ""}};
  for (uint64_t f = 21; f <= 40; ++f)
    r.events.push_back({f, K::Move, 100.0f + (f - 20) * 13.5f, 100.0f + (f - 20) * 7.25f, ""});
  r.events.push_back({41, K::Up, 370, 245, ""});
  r.events.push_back({60, K::Key, 0, 0, "back"});
  return r;
}

class Replay : public EngineTest {
 protected:
  void SetUp() override {
    TypeRegistry::instance().add<Bumper>("Bumper");
    TypeRegistry::instance().add<Follower>("Follower");
    EngineTest::SetUp();
  }
  void TearDown() override {
    frontEnd.reset();
    EngineTest::TearDown();
  }
  // A fresh run of the recording; returns its final state.
  std::string run(const InputRecording& r) {
    frontEnd.reset();
    options.seed = r.seed;
    options.frameTime = r.frameTime;
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    restartEngine();
    loadFixture(r.scene);
    frontEnd = std::make_unique<FrontEnd>(*engine, FrontEndOptions{});
    EXPECT_TRUE(frontEnd->ok()) << frontEnd->error();
    frontEnd->replay(r);
    return stateDigest(*engine);
  }
  std::unique_ptr<FrontEnd> frontEnd;
};

}  // namespace

TEST_F(Replay, ARecordedSessionReplaysToTheSameFinalState) {
  ScratchDirectory dir;
  std::string error;
  ASSERT_TRUE(writeRecording(session(true), dir / "s.txt", error)) << error;
  auto fromFile = readRecording(dir / "s.txt", error);
  ASSERT_TRUE(fromFile) << error;

  std::string first = run(session(true));
  // The input did what it should: two clicks, a drag that ended where the pointer let go, then back.
  EXPECT_FLOAT_EQ(obj("Bumper").localPosition().x, 20.0f);
  EXPECT_NE(obj("Bumper").localPosition().y, 0.0f);
  SceneObject* follower = engine->activeScene().roots()[0]->findChild("Follower");
  ASSERT_NE(follower, nullptr);
  EXPECT_FALSE(follower->activeSelf());
  EXPECT_NEAR(follower->localPosition().x, 370 - 960, 0.01);
  EXPECT_NEAR(follower->localPosition().y, 540 - 245, 0.01);
  EXPECT_EQ(engine->time().frameCount, 90u);

  EXPECT_EQ(run(*fromFile), first);
  EXPECT_EQ(run(*fromFile), first);
  // A session that misses the first click ends elsewhere.
  EXPECT_NE(run(session(false)), first);
}

TEST_F(Replay, TheSeedIsPartOfTheRun) {
  InputRecording a = session(true), b = session(true);
  b.seed = 4243;
  EXPECT_NE(run(a), run(b));
}
