// A press on a room's button belongs to the button: the pick-up ray, which reaches a little beyond
// the finger, does not take a prop lying beside it.
#include <glm/glm.hpp>
#include <ostream>

#include "core/DragAndDropVantor.h"
#include "platform/ui/Button.h"
#include "tests/support/RoomTest.h"

using namespace nook;
using namespace nook::test;

namespace {

struct ButtonCase {
  const char* room;
  const char* button;
  const char* prop;  // lies just beyond the button, outwards from the middle of the room
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.room << " / " << c.button; }

class ButtonPresses : public RoomTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonPresses, APressOnAButtonBesideAPropClicksTheButtonAndLeavesThePropBe) {
  const ButtonCase& c = GetParam();
  ASSERT_TRUE(engine->loadSceneNow(c.room).empty());
  runFor(1.0);  // everything settled where it lies
  auto* drag = obj("DragController").getComponent<DragAndDropVantor>();
  SceneObject& prop = obj(c.prop);
  const glm::vec3 lay = prop.position();
  int clicks = 0;
  obj(c.button).getComponent<Button>()->addListener([&] { ++clicks; });

  input().press(at(c.button));
  step(3);
  EXPECT_FALSE(drag->draggedObject);
  input().release();
  step(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(glm::distance(prop.position(), lay), 1e-3f) << prop.position().x << "," << prop.position().y;

  input().press(at(c.prop));  // pressed itself, the prop is picked up as ever
  step(2);
  EXPECT_EQ(drag->draggedObject.get(), &prop);
  input().release();
  step(2);
}

INSTANTIATE_TEST_SUITE_P(ShippedRooms, ButtonPresses,
                         ::testing::Values(ButtonCase{"3.Washroom", "LotionButton", "ToothBursh"},
                                           ButtonCase{"4.Kitchen", "Toy", "PaperBall"}));

}  // namespace
