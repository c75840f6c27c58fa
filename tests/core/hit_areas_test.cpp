// Bigger hit areas (the parents' corner): in the shipped Playroom a press just outside a small prop
// picks it up with them on, and not with them off.
#include "platform/base/Settings.h"
#include "platform/physics/Physics2D.h"
#include "platform/services/FamilySettings.h"
#include "tests/core/PlayroomScene.h"

using namespace nook;
using namespace nook::test;

namespace {

class BiggerHitAreas : public PlayroomScene {
 protected:
  // A point `outside` canvas units beside the prop's box, level with its centre, on the side away
  // from the middle of the screen: the drag controller's ray runs outwards from the press, so there
  // it cannot reach the prop.
  glm::vec2 beside(const std::string& name, float outside) {
    SceneObject& o = obj(name);
    float halfWidth = o.size().x * o.lossyScale().x * 108.0f / 2.0f;
    glm::vec2 centre = at(name);
    return centre + glm::vec2((centre.x < 0.0f ? -1.0f : 1.0f) * (halfWidth + outside), 0.0f);
  }
};

}  // namespace

TEST_F(BiggerHitAreas, APressJustOutsideASmallPropPicksItOnlyWithThemOn) {
  const glm::vec2 near = beside("Glass", 15.0f);
  ASSERT_TRUE(Physics2D::overlapPointAll(near / 108.0f).empty()) << "the spot beside the glass must be clear";
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    engine->settings().set(family::kBiggerHitAreas, on);
    press(near);
    step(2);
    EXPECT_EQ(drag().draggedObject.get(), on ? &obj("Glass") : nullptr);
    release();
    step(4);
  }
  // Further out than the extra margin nothing is taken, even with them on.
  engine->settings().set(family::kBiggerHitAreas, true);
  press(beside("Apple", family::kBiggerHitSlop + 10.0f));
  step(2);
  EXPECT_EQ(drag().draggedObject.get(), nullptr);
}
