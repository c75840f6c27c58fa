// The shipped Playroom plays: hearts appear a moment after it opens and a tap collects one.
#include "platform/input/InputSystem.h"
#include "platform/services/Device.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/TestEngine.h"

using namespace nook;

namespace {
class Playroom : public test::EngineTest {};

std::vector<SceneObject*> hearts(Engine& e) {
  std::vector<SceneObject*> out;
  e.forEachObject(
      [&](SceneObject& o) {
        if (o.name() == "Heart") out.push_back(&o);
      },
      false);
  return out;
}
}  // namespace

TEST_F(Playroom, HeartsAppearAfterASecondAndATapCollectsOne) {
  ASSERT_TRUE(engine->loadSceneNow("Playroom").empty());
  runFor(0.5);
  EXPECT_TRUE(hearts(*engine).empty());
  runFor(1.0);
  auto found = hearts(*engine);
  ASSERT_EQ(found.size(), 5u);

  glm::vec2 at = glm::vec2(found[0]->position()) * 108.0f;
  InputSystem::current()->press(at);
  step(2);
  InputSystem::current()->release();
  step(2);
  EXPECT_EQ(hearts(*engine).size(), 4u);
  EXPECT_EQ(Device::current().store().getInt("Coins", 0), 1);
}
