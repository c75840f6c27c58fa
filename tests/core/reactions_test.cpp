// The drag controller's reactions to the tags and names of what it picks up and drops.
#include "core/DragAndDropVantor.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestEngine.h"

using namespace nook;

namespace {
// Each test takes an object up with pickUp, checks what holding it changed, then calls drop and
// checks what letting go left behind. A drop has to come before the next pickUp, because the
// finger is shared and would still be down.
class Reactions : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loadFixture("core/Reactions");
    step(2);
  }
  // The press point is the object's world position times 108, so world (2, 1) is pressed at (216,
  // 108). The position is read on each call, so an object that has moved since is still hit. A
  // failed ASSERT leaves only this helper; the calling test runs on.
  void pickUp(const std::string& name) {
    glm::vec2 at = glm::vec2(obj(name).position()) * 108.0f;
    InputSystem::current()->press(at);
    step(2);
    InputSystem::current()->move(at + glm::vec2(0, 150));
    step(3);
    ASSERT_EQ(obj("DragController").getComponent<DragAndDropVantor>()->draggedObject.get(), &obj(name));
  }
  void drop() {
    InputSystem::current()->release();
    step(2);
  }
  float z(SceneObject& o, bool world) { return world ? o.eulerAngles().z : o.localEulerAngles().z; }
};
}  // namespace

TEST_F(Reactions, FireAnimatesTiltsItsFlameAndPutsOutItsSmoke) {
  auto& fire = obj("Campfire");
  auto& anim = *fire.getComponent<Animation>();
  pickUp("Campfire");
  EXPECT_TRUE(anim.isPlaying());
  // The flame is child 0, read in world space. The comparison is on the signed value, so an
  // equivalent 340 would fail.
  EXPECT_NEAR(z(*fire.child(0), true), -20.0f, 1e-3f);
  drop();
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_NEAR(z(*fire.child(0), true), 8.514f, 1e-3f);
  EXPECT_EQ(fire.child(1)->localScale(), glm::vec3(0.0f));
}

TEST_F(Reactions, TheDryersAirBlowsOnlyWhileHeld) {
  auto& air = *obj("Dryer").child(0)->getComponent<ParticleSystem>();
  pickUp("Dryer");
  EXPECT_TRUE(air.isPlaying());
  drop();
  EXPECT_FALSE(air.isPlaying());
}

TEST_F(Reactions, SprayAndHammerAnimateWhileHeld) {
  for (const char* name : {"SprayCan", "Hammer"}) {
    SCOPED_TRACE(name);
    auto& anim = *obj(name).getComponent<Animation>();
    pickUp(name);
    EXPECT_TRUE(anim.isPlaying());
    drop();
    EXPECT_FALSE(anim.isPlaying());
  }
}

TEST_F(Reactions, HeldAndDroppedRotations) {
  struct Case {
    const char* name;
    // Local z angles in degrees. The cannon is tilted only in the hand, the net only once let go.
    float held, dropped;
  } cases[] = {{"WaterCannon", 30.0f, 0.0f}, {"Net", 0.0f, -60.0f}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    pickUp(c.name);
    EXPECT_NEAR(z(obj(c.name), false), c.held, 1e-3f);
    drop();
    EXPECT_NEAR(z(obj(c.name), false), c.dropped, 1e-3f);
  }
}

TEST_F(Reactions, GaroosSparklesStopOnRelease) {
  auto& sparkles = *obj("Garoo").child(0)->getComponent<ParticleSystem>();
  pickUp("Garoo");
  // Started by hand, so that the check after the release cannot pass merely because nothing was
  // playing.
  sparkles.play();
  step();
  drop();
  EXPECT_FALSE(sparkles.isPlaying());
}

TEST_F(Reactions, TheToothbrushHumsWheneverItIsSilentWhileHeld) {
  auto& hum = *obj("ToothBursh").getComponent<AudioSource>();
  pickUp("ToothBursh");
  EXPECT_TRUE(hum.isPlaying());
  // Silenced in mid-hold: a hum started only once, at pick-up, would stay silent here.
  hum.stop();
  step(2);  // still held: started again
  EXPECT_TRUE(hum.isPlaying());
  drop();
  EXPECT_FALSE(hum.isPlaying());
}
