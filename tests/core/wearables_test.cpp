// A wearable that comes off a main character's face goes back into the room at its own scale, whatever
// was put on in between (glasses and masks are drawn larger than hats).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/characters/NookvilleEating.h"
#include "platform/ui/Image.h"
#include "tests/core/PlayroomScene.h"

using namespace nook;
using namespace nook::test;

namespace {

struct WearCase {
  std::vector<const char*> putOn;  // in turn on Woman1's face; the last one sends `comesOff` back
  const char* comesOff;            // the sprite that comes back into the room
};

void PrintTo(const WearCase& c, std::ostream* os) {
  for (const char* w : c.putOn) *os << w << " ";
}

class Wearables : public PlayroomScene, public ::testing::WithParamInterface<WearCase> {};

}  // namespace

TEST_P(Wearables, AWearableThatComesOffKeepsItsOwnScale) {
  drop(at("Woman1"), kRoomSpot);
  runFor(1.5);
  NookvilleEating& face = *obj("Woman1").child(0)->getComponent<NookvilleEating>();
  const glm::vec2 mouth = canvasOf(*obj("Woman1").child(0));
  glm::vec3 ownScale(0.0f);
  for (const char* name : GetParam().putOn) {
    SceneObject& w = obj(name);
    if (w.getComponent<Image>()->sprite->name == GetParam().comesOff) ownScale = w.localScale();
    drop(at(name), mouth, 2);
  }
  SceneObject* back = face._abc.get();
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->getComponent<Image>()->sprite->name, GetParam().comesOff);
  EXPECT_EQ(back->localScale(), ownScale) << "back at " << back->localScale().x << ", its own " << ownScale.x;
}

INSTANTIATE_TEST_SUITE_P(PlayroomFace, Wearables,
                         ::testing::Values(WearCase{{"Hat1", "GLasses5", "Hat2"}, "Hat1"},
                                           WearCase{{"Mask1", "Hat1", "GLasses5"}, "Mask1"},
                                           WearCase{{"GLasses5", "Hat1", "Mask1"}, "GLasses5"},
                                           WearCase{{"Hat1", "Mask1", "GLasses5", "Hat2"}, "Hat1"}));
