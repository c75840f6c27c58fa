// Eating, drinking and wearables on the shipped Playroom's characters: the main characters' faces
// and the seated characters' two-figure faces.
#include "core/characters/NookvilleCharacters.h"
#include "core/characters/NookvilleEating.h"
#include "core/characters/PlayerEatingController.h"
#include "core/characters/PlayerItems.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "tests/core/PlayroomScene.h"

using namespace nook;
using namespace nook::test;

namespace {

// Runs against the shipped Playroom, aiming every drop at a face object's position. A main
// character keeps its face component on child 0; Boy2 keeps a different one on child 2, so his
// tests fetch it themselves.
class Eating : public PlayroomScene {
 protected:
  // Woman1 from the room's panel, standing on the floor at the left.
  SceneObject& womanInRoom() {
    drop(at("Woman1"), kRoomSpot);
    // The wait lets her come to rest on the floor first, because later drops aim at where her face
    // is at that moment.
    runFor(1.5);
    return obj("Woman1");
  }
  // Dereferences without a check, so `who` must be a character whose first child carries a
  // NookvilleEating.
  NookvilleEating& face(const std::string& who) {
    return *obj(who).child(0)->getComponent<NookvilleEating>();
  }
  // Worked out anew on each call, in canvas units, so it follows a character that has moved since.
  glm::vec2 mouthOf(const std::string& who) { return canvasOf(*obj(who).child(0)); }
  static std::string spriteOf(const Image& i) { return i.sprite ? i.sprite->name : std::string(); }
};

}  // namespace

TEST_F(Eating, ACharacterInThePanelIgnoresFood) {
  SceneObject& fries = obj("Fries");
  // The finger stays down here, so the fries are checked while held to the mouth, the same
  // situation in which a character in the room would start to eat.
  carry(at("Fries"), mouthOf("Woman1"));
  EXPECT_FALSE(fries.getComponent<Animator>()->enabled());
  release();
  step(2);
}

TEST_F(Eating, FoodHeldToTheMouthIsEatenAndPulledAwayMidChewTheLipsClose) {
  womanInRoom();
  NookvilleEating& f = face("Woman1");
  SceneObject& donut = obj("Donut");
  carry(at("Donut"), mouthOf("Woman1"), 2);
  EXPECT_TRUE(donut.getComponent<Animator>()->enabled());  // bites running
  EXPECT_EQ(f.StandLips->sprite, f.Eating);
  slide(mouthOf("Woman1"), mouthOf("Woman1") + glm::vec2(300.0f, 200.0f), 1);  // pulled away, still held
  EXPECT_FALSE(donut.getComponent<Animator>()->enabled());
  EXPECT_EQ(f.StandLips->sprite, f.Normal);
  // The finger rests away from the face for half a second, so a chewing loop that outlived the
  // pull would show by putting the eating lips back.
  runFor(0.5);
  EXPECT_EQ(f.StandLips->sprite, f.Normal);  // the chewing stopped with it

  // The donut is destroyed once eaten, which would leave `donut` dangling. The ObjectRef turns
  // false instead, so it is taken before the bites resume.
  const ObjectRef eaten(&donut);
  slide(mouthOf("Woman1") + glm::vec2(300.0f, 200.0f), mouthOf("Woman1"), 2);  // back: bites resume
  runFor(1.5);
  EXPECT_FALSE(eaten);  // eaten up
  release();
  step(2);
}

TEST_F(Eating, FoodThatOnlyLiesAgainstAFaceIsNotEaten) {
  womanInRoom();
  // Fries released just above her head fall past her face with nothing held.
  SceneObject& fries = obj("Fries");
  // Let go 150 canvas units above the mouth, the fries pass the face with the finger empty, so
  // contact alone is what gets tested.
  drop(at("Fries"), mouthOf("Woman1") + glm::vec2(0.0f, 150.0f), 1);
  runFor(1.0);
  EXPECT_FALSE(fries.getComponent<Animator>()->enabled());
  // The animator could have run and stopped within that second; the first sprite still showing
  // rules out a bite in between.
  EXPECT_EQ(spriteOf(*fries.getComponent<Image>()), "Fries_1");
}

TEST_F(Eating, ADrinkHeldToTheMouthEmptiesTheGlass) {
  womanInRoom();
  SceneObject& glass = obj("MilkGlass");
  // Unlike food, the glass outlives its use and just changes sprite, so the reference taken above
  // can still be read.
  drop(at("MilkGlass"), mouthOf("Woman1"), 2);
  EXPECT_EQ(spriteOf(*glass.getComponent<Image>()), "Shop_GlassEmpty");
}

TEST_F(Eating, GlassesDroppedOnAMaskedFaceSwapWithTheMaskAndBack) {
  womanInRoom();
  NookvilleEating& f = face("Woman1");
  drop(at("Mask1"), mouthOf("Woman1"), 2);
  ASSERT_TRUE(f.maskStand->enabled());
  EXPECT_EQ(spriteOf(*f.maskStand), "Mask1");

  drop(at("GLasses5"), mouthOf("Woman1"), 2);
  EXPECT_TRUE(f.GlassesStand->enabled());
  EXPECT_FALSE(f.maskStand->enabled());
  // `_abc` holds whatever the latest swap took off: the mask after this drop, the glasses after
  // the next one.
  SceneObject* back = f._abc.get();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->tag(), "Mask");  // the mask comes off into the room, still a mask
  EXPECT_EQ(spriteOf(*back->getComponent<Image>()), "Mask1");

  // The mask needs time to settle in the room, since the next press is aimed at the place where it
  // lies.
  runFor(1.0);
  drop(canvasOf(*back), mouthOf("Woman1"), 2);  // and the mask back on: the glasses come off
  EXPECT_TRUE(f.maskStand->enabled());
  EXPECT_FALSE(f.GlassesStand->enabled());
  ASSERT_NE(f._abc.get(), nullptr);
  EXPECT_EQ(f._abc->tag(), "Glasses");
  EXPECT_EQ(spriteOf(*f._abc->getComponent<Image>()), "GLasses5");
}

TEST_F(Eating, ASecondHatPutsTheFirstBackIntoTheRoomAtItsScale) {
  womanInRoom();
  NookvilleEating& f = face("Woman1");
  // A copy of the scale, taken before the hat is worn, so the later comparison doesn't depend on
  // the original object still existing.
  const glm::vec3 firstScale = obj("Hat1").localScale();
  drop(at("Hat1"), mouthOf("Woman1"), 2);
  EXPECT_EQ(spriteOf(*f.hatStand), "Hat1");
  // Empty after the first hat, so what `_abc` holds later can only have come from the second drop.
  EXPECT_EQ(f._abc.get(), nullptr);  // nothing came off
  drop(at("Hat2"), mouthOf("Woman1"), 2);
  EXPECT_EQ(spriteOf(*f.hatStand), "Hat2");
  SceneObject* back = f._abc.get();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(spriteOf(*back->getComponent<Image>()), "Hat1");
  EXPECT_EQ(back->localScale(), firstScale);
  EXPECT_EQ(back->parent(), &obj("ItemParent"));
}

// Here glasses and mask stay on together, where a main character swaps one for the other. The
// sitting and standing images are dressed alike, whichever figure is showing.
TEST_F(Eating, ASeatedCharactersFaceWearsGlassesAndAMaskTogetherOnBothFigures) {
  showGroup(1);
  drop(at("Boy2"), at("Chair"));
  runFor(0.5);
  auto& f = *obj("Boy2").child(2)->getComponent<PlayerEatingController>();
  // Taken once he is seated; all four drops below reuse this point, which relies on him staying in
  // place.
  const glm::vec2 mouth = canvasOf(*obj("Boy2").child(2));
  drop(at("GLasses4"), mouth, 2);
  drop(at("Mask2"), mouth, 2);
  EXPECT_TRUE(f.GlassesSit->enabled());
  EXPECT_TRUE(f.GlassesStand->enabled());
  EXPECT_TRUE(f.maskSit->enabled());
  EXPECT_EQ(spriteOf(*f.GlassesSit), "GLasses4");
  EXPECT_EQ(spriteOf(*f.maskStand), "Mask2");
  EXPECT_EQ(engine->find("GLasses4"), nullptr);  // worn, not lying about

  drop(at("Hat1"), mouth, 2);
  drop(at("Hat2"), mouth, 2);
  EXPECT_EQ(spriteOf(*f.hatSit), "Hat2");
  EXPECT_EQ(engine->find("Hat1"), nullptr);  // the old hat simply vanished
}

TEST_F(Eating, FoodLetGoAtTheMouthIsEatenUp) {
  womanInRoom();
  SceneObject& donut = obj("Donut");
  const ObjectRef eaten(&donut);
  drop(at("Donut"), mouthOf("Woman1"), 1);  // released there: the release is not a pull away
  EXPECT_TRUE(donut.getComponent<Animator>()->enabled());
  runFor(1.5);
  EXPECT_FALSE(eaten);
}

TEST_F(Eating, FoodLetGoAtASeatedCharactersMouthIsEatenAndLeavesItOnItsSeat) {
  // Seated from the panel, both kinds of character have solid colliders.
  struct Case {
    const char* who;
    int group;  // -1: the room's own panel
    int face;
  } cases[] = {{"Woman1", -1, 0}, {"Boy2", 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    // Each case needs a fresh scene: the first one leaves the chair taken and the donut eaten.
    ASSERT_TRUE(engine->loadSceneNow("Playroom").empty());
    step(2);
    if (c.group >= 0) showGroup(c.group);
    drop(at(c.who), at("Chair"));
    runFor(0.5);
    SceneObject& sitter = obj(c.who);
    // Seated means 0.5 world units above the chair, which is 54 canvas units at 108 to the unit.
    ASSERT_NEAR(sitter.position().y, obj("Chair").position().y + 0.5f, 1e-4f);  // seated
    const glm::vec3 seat = sitter.position();

    const ObjectRef donut(&obj("Donut"));
    drop(at("Donut"), canvasOf(*sitter.child(c.face)), 1);
    EXPECT_TRUE(donut->getComponent<Animator>()->enabled());
    // Six quarter seconds make the 1.5 seconds a donut takes to be eaten. Checking after each one
    // also catches a shove that has worn off by the end.
    for (int i = 0; i < 6; ++i) {
      runFor(0.25);
      EXPECT_NEAR(glm::distance(sitter.position(), seat), 0.0f, 1e-4f) << i;
    }
    EXPECT_EQ(sitter.getComponent<Rigidbody2D>()->velocity, glm::vec2(0.0f));
    EXPECT_FALSE(donut);  // eaten up
  }
}

namespace {
// Uses the bare engine fixture, since this test loads a small scene of its own in place of the
// Playroom.
class BodyItems : public test::EngineTest {};
}  // namespace

TEST_F(BodyItems, APressedBodyItemLeavesACopyInItsPlaceAndTheGlassesComeOff) {
  loadFixture("core/PlayerItems");
  step(2);
  SceneObject& body = obj("Body");
  SceneObject& toy = obj("Toy");
  // Input takes canvas units, 108 to a world unit, so a toy at (1, 2) would be pressed at (108,
  // 216).
  InputSystem::current()->press(glm::vec2(toy.position()) * 108.0f);
  step(2);
  InputSystem::current()->release();
  step();
  // Stops the test if the copy is missing, because child(2) and child(3) are read next. The copy
  // takes index 2 and the pressed toy ends up last.
  ASSERT_EQ(body.childCount(), 4u);
  SceneObject* copy = body.child(2);
  EXPECT_NE(copy, &toy);
  EXPECT_EQ(body.child(3), &toy);
  EXPECT_EQ(copy->localPosition(), toy.localPosition());
  EXPECT_EQ(toy.getComponent<PlayerItems>()->tempObj.get(), copy);
  // Hidden, not switched off: nothing would switch the objects back on.
  EXPECT_FALSE(obj("GlassesSeated").getComponent<Image>()->enabled());
  EXPECT_FALSE(obj("GlassesStanding").getComponent<Image>()->enabled());
  EXPECT_TRUE(obj("GlassesSeated").activeSelf());
  EXPECT_TRUE(log::contains(LogLevel::Info, "MouseDown : Generate"));
  EXPECT_TRUE(log::contains(LogLevel::Info, "Generate Obj Name : " + copy->name()));
}
