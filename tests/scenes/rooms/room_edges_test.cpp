// Every shipped room keeps its props on the picture: a prop let go, or knocked towards a side of
// the room, comes to rest where a child can reach it again instead of falling away for good.
#include <glm/glm.hpp>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "core/DragAndDropVantor.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Types.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

struct EdgeCase {
  const char* room;
  const char* prop;
  std::optional<glm::vec2> to;  // where the prop is let go (canvas units); none: where it lay
  float push;                   // then knocked sideways at this speed (world units per second)
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.room << " / " << c.prop; }

class RoomEdges : public EngineTest, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  InputSystem& input() { return *engine->system<InputSystem>(); }
  // The centre of the prop's box on the canvas, where a finger takes it.
  static glm::vec2 grip(SceneObject& o) {
    auto* c = o.getComponent<BoxCollider2D>();
    return glm::vec2(o.localToWorld() * glm::vec4(c->offset, 0.0f, 1.0f)) * kCanvasUnitsPerWorldUnit;
  }
};

TEST_P(RoomEdges, APropStaysOnThePicture) {
  const EdgeCase& c = GetParam();
  ASSERT_TRUE(engine->loadSceneNow(c.room).empty());
  step(2);
  ObjectRef prop(&obj(c.prop));
  const glm::vec2 from = grip(*prop);
  const glm::vec2 to = c.to.value_or(from + glm::vec2(4.0f, 4.0f));

  input().press(from);
  step(2);
  for (int i = 1; i <= 4; ++i) {
    input().move(from + (to - from) * (static_cast<float>(i) / 4.0f));
    step();
  }
  auto* drag = obj("DragController").getComponent<DragAndDropVantor>();
  ASSERT_EQ(drag->draggedObject.get(), prop.get()) << c.prop << " is taken by the finger";
  input().release();
  step();
  if (c.push != 0.0f) prop->getComponent<Rigidbody2D>()->velocity = glm::vec2(c.push, 1.0f);
  runFor(4.0);

  ASSERT_TRUE(prop) << c.prop << " is still there";
  const glm::vec2 at = glm::vec2(prop->position()) * kCanvasUnitsPerWorldUnit;
  EXPECT_LE(std::abs(at.x), 960.0f) << c.prop << " rests at x " << at.x;
  EXPECT_GE(at.y, -540.0f) << c.prop << " rests at y " << at.y;
  EXPECT_LT(std::abs(prop->getComponent<Rigidbody2D>()->velocity.y), 1.0f) << c.prop << " has come to rest";
}

INSTANTIATE_TEST_SUITE_P(
    ShippedRooms, RoomEdges,
    ::testing::Values(
        // The juice glass on the playroom's wall drops past the apple and the boat's bow.
        EdgeCase{"Playroom", "Glass", std::nullopt, 0.0f}, EdgeCase{"Playroom", "Apple", glm::vec2(-900, -300), -8.0f},
        EdgeCase{"3.Washroom", "ToothBursh", glm::vec2(-900, -300), -8.0f},
        EdgeCase{"4.Kitchen", "Pear", glm::vec2(900, -300), 8.0f},
        EdgeCase{"5.GardenScene", "Basketball2", glm::vec2(900, -200), 8.0f},
        EdgeCase{"6.Cafeteria", "Lemon", glm::vec2(900, -300), 8.0f},
        EdgeCase{"8.EatingRoom", "PaperBall", glm::vec2(-900, -300), -8.0f}),
    [](const ::testing::TestParamInfo<EdgeCase>& i) {
      std::string n = std::string(i.param.room) + "_" + i.param.prop;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
