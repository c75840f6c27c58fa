// A simulated ad's full-screen card takes the finger and the back key: nothing is dragged under it.
#include "platform/ads/AdScreen.h"
#include "tests/core/PlayScene.h"

using namespace nook;
using namespace nook::test;

namespace {
class AdCardOverPlay : public PlayScene {
 protected:
  // Puts the card up and records how it ends in `ended`, so a test can check both the way it
  // closed and that it was reported once.
  void showCard() {
    ASSERT_TRUE(AdScreen::current().present({"AdMob", "Interstitial", "unit", false}, AdCardEnd::Closed,
                                            [this](AdCardEnd how) { ended.push_back(how); }));
  }
  void tap(glm::vec2 canvas) {
    press(canvas);
    step();
    release();
    step();
  }
  std::vector<AdCardEnd> ended;
};
}  // namespace

TEST_F(AdCardOverPlay, NothingIsDraggedUnderTheCardAndItsCloseButtonEndsIt) {
  SceneObject& glass = obj("Glass");
  glm::vec3 before = glass.position();
  showCard();
  carry(kGlass, kRoomSpot);
  EXPECT_FALSE(drag().draggedObject);
  EXPECT_FALSE(Input::pointerHeld());
  release();
  step(2);
  EXPECT_EQ(glass.position(), before);
  EXPECT_TRUE(ended.empty());

  // The button's centre goes to press() as it is, so it is taken as canvas units.
  tap(AdScreen::closeButton().centre);
  EXPECT_EQ(AdScreen::current().card(), nullptr);
  EXPECT_EQ(ended, std::vector<AdCardEnd>{AdCardEnd::Closed});

  // The same gesture as before now picks the glass up, which shows that it was the card that
  // stopped it.
  carry(kGlass, kRoomSpot);
  EXPECT_EQ(drag().draggedObject.get(), &glass);
  release();
  step(3);
  EXPECT_NEAR(canvasOf(glass).x, kRoomSpot.x, 30.0f);
}

TEST_F(AdCardOverPlay, ACardThatComesUpWhileSomethingIsHeldLetsItGoAndTheBackKeyClosesIt) {
  carry(kGlass, kRoomSpot);
  ASSERT_TRUE(drag().draggedObject);
  showCard();
  step(2);
  EXPECT_FALSE(drag().draggedObject);  // released where it was
  // The finger is still down here. A glass still held would follow it to x = -350; staying within
  // 30 of -140 shows that it was let go.
  moveTo(kChair);
  step(2);
  EXPECT_NEAR(canvasOf(obj("Glass")).x, kRoomSpot.x, 30.0f);
  release();
  InputSystem::current()->releaseKey("escape");
  step();
  EXPECT_EQ(AdScreen::current().card(), nullptr);
  EXPECT_EQ(ended, std::vector<AdCardEnd>{AdCardEnd::Closed});
  EXPECT_FALSE(Input::backReleased());  // the game did not hear it
}
