// The hearts a room scatters land on open spots: a heart over a prop would hide it and take the tap
// meant for it, so no heart place may cover anything a child taps or picks up; and a heart under
// something drawn over it could not be tapped at all.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Types.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"
#include "scenes/flow/UiController.h"
#include "tests/support/RoomTest.h"

using namespace nook;
using namespace nook::test;

namespace {

// What the heart at a place would cover: the first tappable or catchable object under any of a grid
// of points over the place's rect, or "" when it is open.
std::string coveredBy(const SceneObject& place) {
  const Rect2 r = rectIn(place, nullptr);
  for (int i = 0; i <= 4; ++i) {
    for (int j = 0; j <= 4; ++j) {
      const glm::vec3 world(r.min.x + r.size().x * static_cast<float>(i) / 4.0f,
                            r.min.y + r.size().y * static_cast<float>(j) / 4.0f, 0.0f);
      const glm::vec2 canvas = worldToCanvas(world);
      for (const SceneObject* o = UiSystem::current()->hitTest(canvas); o; o = o->parent())
        if (o->getComponent<Button>()) return o->path() + " (its button)";
      for (BoxCollider2D* c : Physics2D::overlapPointAll(glm::vec2(world))) {
        const std::string& n = c->object().name();
        if (c->object().tag() == "surface" || n == "WallLeft" || n == "WallRight")
          continue;  // the room's edges
        return c->object().path() + " (its collider)";
      }
    }
  }
  return "";
}

// What the UI hit test returns over a heart at the place, where it is not the heart: a grid of points
// over the heart's rect, a little inside its edges.
std::string drawnOver(const SceneObject& heart) {
  const Rect2 r = rectIn(heart, nullptr);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      const glm::vec3 world(r.min.x + r.size().x * static_cast<float>(i) / 4.0f,
                            r.min.y + r.size().y * static_cast<float>(j) / 4.0f, 0.0f);
      const SceneObject* top = UiSystem::current()->hitTest(worldToCanvas(world));
      bool onHeart = false;
      for (const SceneObject* o = top; o; o = o->parent()) onHeart = onHeart || o == &heart;
      if (!onHeart) return top ? top->path() : std::string("nothing");
    }
  }
  return "";
}

class HeartPlaces : public EngineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HeartPlaces, EveryPlaceIsClearOfTheProps) {
  ASSERT_TRUE(engine->loadSceneNow(GetParam()).empty());
  step(2);  // before the hearts appear
  auto* home = engine->findObjectOfType<UiController>();
  ASSERT_NE(home, nullptr);
  ASSERT_EQ(home->HearthPositions.size(), 2u * UiController::kAreas);
  for (const ObjectRef& ref : home->HearthPositions) {
    ASSERT_TRUE(ref.get());
    EXPECT_EQ(coveredBy(*ref.get()), "") << ref.get()->name() << " covers a prop";
    const Rect2 r = rectIn(*ref.get(), nullptr);
    const glm::vec2 lo = worldToCanvas(glm::vec3(r.min, 0.0f)), hi = worldToCanvas(glm::vec3(r.max, 0.0f));
    EXPECT_TRUE(lo.x >= -960.0f && hi.x <= 960.0f && lo.y >= -540.0f && hi.y <= 540.0f)
        << ref.get()->name() << " is not wholly on the picture";
  }
  // One heart shows per area, so places of different areas must not overlap either.
  for (size_t a = 0; a < home->HearthPositions.size(); ++a) {
    for (size_t b = a + 1; b < home->HearthPositions.size(); ++b) {
      if (a / 2 == b / 2) continue;
      const Rect2 ra = rectIn(*home->HearthPositions[a].get(), nullptr);
      const Rect2 rb = rectIn(*home->HearthPositions[b].get(), nullptr);
      const bool apart =
          ra.max.x < rb.min.x || rb.max.x < ra.min.x || ra.max.y < rb.min.y || rb.max.y < ra.min.y;
      EXPECT_TRUE(apart) << home->HearthPositions[a].get()->name() << " overlaps "
                         << home->HearthPositions[b].get()->name();
    }
  }
}

TEST_P(HeartPlaces, AHeartAtEveryPlaceIsWhatAPressThereTouches) {
  ASSERT_TRUE(engine->loadSceneNow(GetParam()).empty());
  step(2);
  auto* home = engine->findObjectOfType<UiController>();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->heartPrefab.get());
  for (const ObjectRef& ref : home->HearthPositions) {
    ASSERT_TRUE(ref.get());
    // A heart put at the place as the room puts one there.
    SceneObject* heart = engine->instantiate(*home->heartPrefab, ref.get(), false);
    heart->setLocalPosition(glm::vec3(0.0f));
    step();
    EXPECT_EQ(drawnOver(*heart), "") << "a heart at " << ref.get()->name() << " is under it";
    heart->destroy();
    step();
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedRooms, HeartPlaces,
                         ::testing::Values("Playroom", "3.Washroom", "4.Kitchen", "5.GardenScene",
                                           "6.Cafeteria", "7.Beach", "7.1.Surfing", "7.2.Underwater",
                                           "8.EatingRoom"),
                         roomCaseName);

}  // namespace
