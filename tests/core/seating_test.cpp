// Seated characters in the shipped Playroom: named seats, unknown seats, beds, the hand, the panel.
#include <glm/gtc/epsilon.hpp>

#include "core/characters/PlayerSittingController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "tests/core/PlayroomScene.h"

using namespace nook;
using namespace nook::test;

namespace {

// Compares axis by axis, so a miss on one axis fails even when the other two match.
bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// Boy2 is carried to seats, the bed and the panel, and its PlayerSittingController is read for the
// result. The kids' group is opened before each test, so at("Boy2") is on show and can be pressed.
// TempChair names the seat in use, and a seat's collider is off while it is taken.
class Seating : public PlayroomScene {
 protected:
  void SetUp() override {
    PlayroomScene::SetUp();
    showGroup(1);  // the kids: Boy2 and Girl2 sit, Boy3 and Girl3 shop
  }
  PlayerSittingController& boy() { return *obj("Boy2").getComponent<PlayerSittingController>(); }
  // Child 0 is the standing body and child 1 the seated one. Both are checked, because showing
  // both or neither would be wrong.
  bool seated(SceneObject& o) { return !o.child(0)->activeSelf() && o.child(1)->activeSelf(); }
};

}  // namespace

TEST_F(Seating, OnSwing1TheCharacterHangsUnderTheSwingAtScaleOneSeated) {
  SceneObject& swing = obj("Swing1");
  drop(at("Boy2"), at("Swing1"));
  runFor(0.5);
  SceneObject& b = obj("Boy2");
  EXPECT_EQ(b.parent(), &swing);
  // Local to the swing, so the character moves with it; the message prints the position actually
  // reached.
  EXPECT_TRUE(near(b.localPosition(), {0.0f, -285.0f, 0.0f})) << b.localPosition().x << "," << b.localPosition().y << "," << b.localPosition().z;
  EXPECT_TRUE(near(b.localScale(), glm::vec3(1.0f)));
  EXPECT_TRUE(seated(b));
  EXPECT_EQ(boy().TempChair.get(), &swing);
  EXPECT_FALSE(swing.getComponent<BoxCollider2D>()->enabled());  // no second sitter
  EXPECT_TRUE(drag().IsSitOnChair);
}

TEST_F(Seating, OnASeatNotInTheTableItSitsHalfAUnitAboveItUnattached) {
  SceneObject& chair = obj("Chair");
  drop(at("Boy2"), at("Chair"));
  runFor(0.5);
  SceneObject& b = obj("Boy2");
  // Unlike on the swing, the parent stays ItemParent, so the seat is known only through TempChair.
  EXPECT_EQ(b.parent(), &obj("ItemParent"));
  EXPECT_TRUE(near(b.position(), chair.position() + glm::vec3(0.0f, 0.5f, 0.0f), 1e-2f));
  EXPECT_TRUE(seated(b));
  EXPECT_EQ(boy().TempChair.get(), &chair);
}

TEST_F(Seating, TheHorseKeepsItsRiderWhereItSatAndPickingItUpFreesTheSeat) {
  SceneObject& horse = obj("Horse");
  drop(at("Boy2"), at("Horse"));
  runFor(0.5);
  SceneObject& b = obj("Boy2");
  EXPECT_EQ(b.parent(), &horse);
  // The horse is now the parent, yet the world position is compared: attaching must not shift the
  // rider from half a unit above the seat.
  EXPECT_TRUE(near(b.position(), horse.position() + glm::vec3(0.0f, 0.5f, 0.0f), 1e-2f));

  // carry leaves the finger down, so the next three checks describe the character in the hand,
  // before any release.
  carry(at("Boy2"), kRoomSpot);  // held again: off the horse, standing
  EXPECT_FALSE(boy().TempChair);
  EXPECT_TRUE(horse.getComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(seated(b));
  release();
  step(3);
  EXPECT_TRUE(near(b.localScale(), boy().myLocalScale));  // the remembered scale back
  // Includes the colliders of the children: one left as a trigger would let things pass through
  // the character.
  for (auto* c : b.getComponentsInChildren<BoxCollider2D>()) EXPECT_FALSE(c->isTrigger);
}

TEST_F(Seating, ACharacterLiesDownInTheBedAndWakesAsSoonAsItIsDraggedOut) {
  SceneObject& bed = obj("Bed");
  carry(at("Boy2"), kBedSpot);
  SceneObject& b = obj("Boy2");
  EXPECT_EQ(b.parent(), &bed);
  EXPECT_FALSE(drag().draggedObject);  // the bed took it during the press
  EXPECT_TRUE(boy().isSleeping);
  EXPECT_TRUE(near(b.localPosition(), boy().myBedPosition));
  EXPECT_TRUE(boy().Eyes->enabled());
  release();
  // Long enough for a blink to show, if sleeping did not hold the Eyes image on.
  runFor(2.0);
  EXPECT_TRUE(boy().Eyes->enabled());  // asleep: no blink
  EXPECT_TRUE(boy().isSleeping);

  carry(at("Boy2"), kRoomSpot);  // still held
  EXPECT_FALSE(boy().isSleeping);
  EXPECT_FALSE(boy().Eyes->enabled());
  release();
  step(2);
}

TEST_F(Seating, AnItemDroppedOnASeatedCharacterShowsInTheSeatedHand) {
  drop(at("Boy2"), at("Chair"));
  runFor(0.5);
  SceneObject& glass = obj("Glass");
  // Kept before the drop, since the glass itself is hidden once it is taken.
  const auto sprite = glass.getComponent<Image>()->sprite;
  drop(at("Glass"), at("Boy2"));
  EXPECT_FALSE(glass.activeSelf());
  EXPECT_EQ(boy().SitPicker->sprite, sprite);
  EXPECT_TRUE(boy().SitPicker->enabled());
  // An enabled image still does not show under an inactive body, so the whole chain of parents is
  // checked. The standing hand is filled as well, ready for when the character gets up.
  EXPECT_TRUE(boy().SitPicker->gameObject()->activeInHierarchy());
  EXPECT_TRUE(boy().StandPicker->enabled());
  EXPECT_TRUE(log::contains(LogLevel::Info, "Other sprite NameJuiceGlass"));
}

TEST_F(Seating, ACharacterPutBackIntoThePanelRestsThereAndPlaysAgainWhenTakenOut) {
  carry(at("Boy2"), kRoomSpot);
  // No release in between: the panel has to take the character out of the finger during the drag.
  slide(kRoomSpot, kPanelLeft);  // the same press, back over the group's panel
  SceneObject& b = obj("Boy2");
  EXPECT_TRUE(boy().inPanel);
  EXPECT_FALSE(drag().draggedObject);
  EXPECT_EQ(b.parent(), obj("Kids").child(1)->child(0));  // the group's list
  release();
  step(3);

  drop(at("Glass"), at("Boy2"));  // resting in the panel it takes nothing
  EXPECT_TRUE(obj("Glass").activeSelf());

  // Without this wait the glass could still lie over the character and catch the next press.
  runFor(1.0);  // the glass falls away
  drop(at("Boy2"), at("Chair"));  // out again: it sits and takes things
  runFor(0.5);
  EXPECT_FALSE(boy().inPanel);
  EXPECT_EQ(boy().TempChair.get(), &obj("Chair"));
}
