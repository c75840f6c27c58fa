// The character popup's groups and the rubbish bin in the shipped Playroom; the net layer switch.
#include <cmath>

#include "core/BinController.h"
#include "core/ChacterPopupController.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "tests/core/PlayroomScene.h"

using namespace nook;
using namespace nook::test;

namespace {

class PanelAndBin : public PlayroomScene {
 protected:
  // In the order of the group buttons: babies, kids, adults, grandparents.
  std::vector<bool> groupsShown() {
    auto& popup = *obj("CharacterPopup").getComponent<ChacterPopupController>();
    return {popup.babyPanel->activeSelf(), popup.parentsPanel->activeSelf(), popup.adultPanel->activeSelf(),
            popup.grandParents->activeSelf()};
  }
  float needleAngle() {
    float z = obj("Needle").localEulerAngles().z;
    while (z > 180.0f) z -= 360.0f;
    return z;
  }
};

}  // namespace

TEST_F(PanelAndBin, TheIconOpensAndClosesTheGroupsAndEachButtonShowsItsGroupAlone) {
  using V = std::vector<bool>;
  EXPECT_EQ(groupsShown(), V({false, false, false, false}));
  EXPECT_EQ(engine->find("GroupIcons"), nullptr);
  ASSERT_NE(engine->find("CharacterPanel"), nullptr);

  tap(kPopupIcon);
  runFor(0.4);
  ASSERT_NE(engine->find("GroupIcons"), nullptr);
  EXPECT_EQ(engine->find("CharacterPanel"), nullptr);  // the room's own panel makes way
  const struct {
    int icon;
    V shown;
  } cases[] = {{0, {true, false, false, false}},
               {1, {false, true, false, false}},
               {2, {false, false, true, false}},
               {3, {false, false, false, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    tap(groupIcon(c.icon));
    EXPECT_EQ(groupsShown(), c.shown);
  }

  tap(kPopupIcon);  // closed: every group hidden, the room's panel back
  runFor(0.4);
  EXPECT_EQ(groupsShown(), V({false, false, false, false}));
  EXPECT_EQ(engine->find("GroupIcons"), nullptr);
  EXPECT_NE(engine->find("CharacterPanel"), nullptr);

  tap(kPopupIcon);  // and open again
  runFor(0.4);
  EXPECT_NE(engine->find("GroupIcons"), nullptr);
  EXPECT_EQ(obj("Icon").getComponent<Animator>()->getInteger("State"), 1);
}

TEST_F(PanelAndBin, RubbishDroppedOverTheBinOrFallingInIsSwallowedAndTheNeedleTurns) {
  const glm::vec2 bin = at("Bin");
  const ObjectRef paper(&obj("PaperBall"));
  drop(at("PaperBall"), bin + glm::vec2(0.0f, 260.0f), 1);  // released above it: it falls in
  runFor(1.0);
  EXPECT_NEAR(needleAngle(), -25.0f, 1e-2f);
  runFor(0.8);
  EXPECT_FALSE(paper);  // swallowed, and gone at the end of the gulp

  carry(at("CrushedCan"), bin, 2);  // over it while held: the bin takes it from the finger
  EXPECT_FALSE(drag().draggedObject);
  release();
  step(2);
  drop(at("BananaPeel"), bin, 2);
  EXPECT_NEAR(needleAngle(), -75.0f, 1e-2f);
  EXPECT_EQ(obj("Bin").childCount(), 3u);  // the needle and the two items, renamed
  EXPECT_EQ(obj("Bin").child(1)->name(), "cokeBottle");
  runFor(1.0);
  EXPECT_EQ(obj("Bin").childCount(), 1u);  // swallowed items gone, the needle kept
  EXPECT_NE(engine->find("Needle"), nullptr);

  SceneObject& apple = obj("Apple");  // a prop that is not rubbish
  drop(at("Apple"), bin, 2);
  EXPECT_TRUE(engine->find("Apple"));
  EXPECT_NE(apple.parent(), &obj("Bin"));
  EXPECT_NEAR(needleAngle(), -75.0f, 1e-2f);
}

namespace {
class NetLayer : public test::EngineTest {};
}  // namespace

TEST_F(NetLayer, BehindTheNetWhenItIsFirstThenInFrontOnceTheNetIsSecond) {
  loadFixture("core/Net");
  step();
  SceneObject& ball = obj("Ball");
  auto& layer = *ball.getComponent<ChangeChildIndex>();
  layer.ChangeLayer();  // net first, ball third
  EXPECT_EQ(ball.siblingIndex(), 0);
  EXPECT_EQ(obj("Net").siblingIndex(), 1);
  layer.ChangeLayer();  // net second, ball first
  EXPECT_EQ(ball.siblingIndex(), 2);
  EXPECT_EQ(layer.netLayer, 1);
  EXPECT_EQ(layer.myLayer, 0);
}
