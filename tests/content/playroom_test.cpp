// The shipped Playroom plays: hearts appear a moment after it opens and a tap collects one; every
// character of its panel can be put to bed.
#include "core/DragAndDropVantor.h"
#include "core/characters/NookvilleCharacters.h"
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
  // Half a second in there is still no heart, and after 1.5 seconds in all there are five, so they
  // appear somewhere between these two checks.
  runFor(0.5);
  EXPECT_TRUE(hearts(*engine).empty());
  runFor(1.0);
  auto found = hearts(*engine);
  ASSERT_EQ(found.size(), 5u);

  // World positions become canvas units at 108 to the unit, the scale the pointer works in: a
  // heart at x = 2 is pressed at 216.
  glm::vec2 at = glm::vec2(found[0]->position()) * 108.0f;
  InputSystem::current()->press(at);
  step(2);
  InputSystem::current()->release();
  step(2);
  EXPECT_EQ(hearts(*engine).size(), 4u);
  EXPECT_EQ(Device::current().store().getInt("Coins", 0), 1);
}

TEST_F(Playroom, EveryCharacterOfThePanelGoesToBed) {
  ASSERT_TRUE(engine->loadSceneNow("Playroom").empty());
  step(2);
  // Names are kept instead of pointers, because the scene is loaded anew for each character and
  // the objects found here belong to the first load.
  std::vector<std::string> names;
  engine->forEachObject([&](SceneObject& o) {
    if (o.getComponent<NookvilleCharacters>()) names.push_back(o.name());
  });
  ASSERT_EQ(names.size(), 8u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // A fresh room each time, so the bed is not already occupied by the character before.
    ASSERT_TRUE(engine->loadSceneNow("Playroom").empty());
    step(2);
    SceneObject& o = obj(name);
    SceneObject& bed = obj("Bed");
    InputSystem::current()->press(glm::vec2(o.position()) * 108.0f);
    step(2);
    ASSERT_EQ(DragAndDropVantor::Instance()->draggedObject.get(), &o);
    InputSystem::current()->move(glm::vec2(bed.position()) * 108.0f);
    step(3);
    // The bed has to take the character while the finger is still down; the release after it must
    // leave the parent as it is.
    EXPECT_EQ(o.parent(), &bed);
    EXPECT_TRUE(o.getComponent<NookvilleCharacters>()->isSleeping);
    InputSystem::current()->release();
    step(2);
    EXPECT_EQ(o.parent(), &bed);
  }
  for (auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}
