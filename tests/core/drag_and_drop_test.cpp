/*
 * Plays the pointer through the play fixture and checks what the drag controller leaves behind
 * after a pickup, a hold and a release: the held object, parents, trigger flags, sounds, log lines
 * and the ad flag. The base fixture loads a fresh room for each test, but the ad flag is run-wide
 * and survives a reload. Input is followed by stepped frames before its result is asserted.
 * Positions are given in canvas units and turned into world units, 108 to one, for physics and
 * transform checks.
 */
#include <glm/gtc/epsilon.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/DrawOrder.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "tests/core/PlayScene.h"

using namespace nook;
using namespace nook::test;

namespace {
using DragAndDrop = PlayScene;

// Each axis must agree on its own to within 0.0001. On world positions that is about 0.01 canvas
// units, enough for rounding in the division by 108 but not for a real shift.
bool near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// Reads the Image's own enabled flag, so the object must carry an Image.
bool imageOn(SceneObject& o) { return o.getComponent<Image>()->enabled(); }
}  // namespace

TEST_F(DragAndDrop, APressWhoseFirstHitIsThePanelPicksNothingUp) {
  const glm::vec2 p{-560.0f, 300.0f};  // on the panel, a baby a little further along the ray
  // The press point is both origin and direction, so the ray runs away from the canvas centre:
  // from (-560, 300) it goes left and up, meeting the panel's back first and the baby second.
  auto hits = Physics2D::raycastAll(world(p), world(p), 0.7f);
  ASSERT_GE(hits.size(), 2u);
  ASSERT_EQ(hits[0].collider->gameObject()->name(), "PanelBack");
  SceneObject& baby = obj("BabyBoy1_adult");
  ASSERT_EQ(hits[1].collider->attachedRigidbody()->gameObject(), &baby);

  press(p);
  step(5);
  EXPECT_FALSE(drag().draggedObject);
  EXPECT_FALSE(drag().draggingItem);
  EXPECT_EQ(baby.parent()->name(), "Content");
  EXPECT_TRUE(character("BabyBoy1_adult").inPanel);

  SceneObject& content = obj("Content");  // the finger scrolls the list instead
  const float x = content.localPosition().x;
  for (int i = 1; i <= 10; ++i) {  // the list moves with the finger, so it stays on the panel's back
    moveTo(p + glm::vec2(15.0f * i, 0.0f));
    step();
  }
  // The finger travels 10 x 15 = 150 units; asking for more than 100 leaves room for a list that
  // does not follow it from the very first unit.
  EXPECT_GT(content.localPosition().x, x + 100.0f);
  EXPECT_FALSE(drag().draggedObject);
}

TEST_F(DragAndDrop, ACharacterScrolledOutOfThePanelCannotBePickedUp) {
  SceneObject& grandma = obj("Grandma1");
  const glm::vec2 before = at("Grandma1");
  // The finger scrolls the list to its right end: the last character leaves the panel's frame.
  const glm::vec2 p{-560.0f, 300.0f};
  press(p);
  step(2);
  for (int i = 1; i <= 40; ++i) {
    moveTo(p + glm::vec2(15.0f * i, 0.0f));
    step();
  }
  release();
  // The list has to be at rest before her position is read, since the ray checks and the press
  // below reuse that one point.
  step(30);
  const glm::vec2 out = at("Grandma1");
  ASSERT_GT(out.x, before.x + 200.0f);
  ASSERT_TRUE(clippedAway(grandma, world(out)));
  // The empty check comes first so that [0] is read only when there is a hit. Something else may
  // lie at that point, as long as it is not her.
  EXPECT_TRUE(Physics2D::raycastAll(world(out), world(out), 0.0f).empty() ||
              Physics2D::raycastAll(world(out), world(out), 0.0f)[0].object() != &grandma);

  press(out);
  step(5);
  EXPECT_FALSE(drag().draggedObject);
  EXPECT_EQ(grandma.parent()->name(), "Content");
  EXPECT_TRUE(character("Grandma1").inPanel);
  release();
  step(2);

  // Scrolled back into the frame she is picked up as before.
  obj("Content").setLocalPosition({0, 0, 0});
  step();
  press(at("Grandma1"));
  step(3);
  EXPECT_EQ(drag().draggedObject.get(), &grandma);
}

TEST_F(DragAndDrop, APressThatSlidesOntoAPropPicksItUpMidPress) {
  press({-700.0f, -200.0f});  // open space
  step(3);
  EXPECT_FALSE(drag().draggedObject);

  const glm::vec2 onGlass{-830.0f, 160.0f};
  moveTo(onGlass);
  step();
  SceneObject& glass = obj("Glass");
  ASSERT_EQ(drag().draggedObject.get(), &glass);
  // The offset runs from the finger to the prop's centre in world units: (-850, 150) - (-830, 160)
  // = (-20, -10) canvas units, about (-0.19, -0.09).
  EXPECT_TRUE(near(glm::vec3(drag().touchOffset, 0.0f), world(kGlass - onGlass)));
  EXPECT_EQ(glass.parent(), &obj("ItemParent"));
  EXPECT_TRUE(glass.getComponent<BoxCollider2D>()->isTrigger);

  moveTo({-600.0f, 0.0f});
  step(2);
  // The grip is kept while moving: with the finger at (-600, 0) the glass is centred at (-620,
  // -10) and does not jump to the finger.
  EXPECT_TRUE(near(glass.position(), world(glm::vec2{-600.0f, 0.0f} + kGlass - onGlass)));
  EXPECT_FALSE(obj("Scroll").getComponent<ScrollRect>()->horizontal);  // the panel holds still
  release();
  step(2);
  EXPECT_FALSE(drag().draggedObject);
  EXPECT_FALSE(glass.getComponent<BoxCollider2D>()->isTrigger);
  EXPECT_TRUE(obj("Scroll").getComponent<ScrollRect>()->horizontal);
  EXPECT_TRUE(obj("DragController").getComponent<AudioSource>()->isPlaying());
}

TEST_F(DragAndDrop, AFixtureWithoutABodyStaysWhereItIs) {
  for (const char* name : {"Bed", "ShowerCollider"}) {
    SCOPED_TRACE(name);
    SceneObject& fixture = obj(name);
    SceneObject* parent = fixture.parent();
    const glm::vec3 place = fixture.position();
    carry(canvasOf(fixture) + glm::vec2(100.0f, 0.0f), kRoomSpot);
    EXPECT_FALSE(drag().draggedObject);
    EXPECT_FALSE(drag().draggingItem);
    release();
    step(2);
    EXPECT_EQ(fixture.parent(), parent);
    EXPECT_TRUE(near(fixture.position(), place));
    // A release makes a held prop's collider solid again, as with the glass; still being a trigger
    // shows the release passed the fixture by.
    EXPECT_TRUE(fixture.getComponent<BoxCollider2D>()->isTrigger);
  }
  for (auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(DragAndDrop, ARoomWithoutAPanelListStillDragsAndDrops) {
  // Pickup and release normally lock and unlock the list's scrolling; with no list both must still
  // run to their end.
  drag().CurrentScroll = nullptr;
  carry(kGlass, kRoomSpot);
  EXPECT_EQ(drag().draggedObject.get(), &obj("Glass"));
  release();
  step(2);
  EXPECT_FALSE(drag().draggedObject);
  EXPECT_FALSE(drag().draggingItem);
  for (auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(DragAndDrop, AHeldPropsOwnSoundPlaysUntilItsRelease) {
  auto& sound = *obj("Apple").getComponent<AudioSource>();
  carry(kApple, kRoomSpot);
  EXPECT_TRUE(sound.isPlaying());
  // isPlaying alone cannot tell a fresh start from a resumed sound, so the serial is kept to
  // compare after the second pickup.
  const auto serial = sound.playSerial();
  release();
  step(2);
  EXPECT_FALSE(sound.isPlaying());
  runFor(1.0);
  carry(at("Apple"), kRoomSpot);  // picked up again: from the start
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_GT(sound.playSerial(), serial);
}

TEST_F(DragAndDrop, TheTowelAlwaysReturnsToItsRail) {
  SceneObject& rail = obj("TowelRail");
  SceneObject& empty = obj("RailEmpty");
  SceneObject* towel = rail.findChild("Towel");
  // The room is not reloaded between spots, so each pass also needs the one before to have put the
  // towel and all three images back.
  for (glm::vec2 spot : {kRoomSpot, kChair, kInBed, kGlass}) {
    SCOPED_TRACE(testing::Message() << "released at " << spot.x << ", " << spot.y);
    carry(kTowel, spot);
    ASSERT_EQ(drag().draggedObject.get(), towel);
    // Rail, empty rail and loose towel swap images as a set: while the towel is held the full rail
    // is hidden and the other two show, and the release reverses all three.
    EXPECT_FALSE(imageOn(rail));
    EXPECT_TRUE(imageOn(empty));
    EXPECT_TRUE(imageOn(*towel));
    release();
    step(3);
    EXPECT_EQ(towel->parent(), &rail);
    EXPECT_TRUE(near(towel->localPosition(), {0.0f, 30.0f, 0.0f}));
    EXPECT_TRUE(imageOn(rail));
    EXPECT_FALSE(imageOn(empty));
    EXPECT_FALSE(imageOn(*towel));
    EXPECT_FALSE(drag().draggedObject);
    runFor(1.0);  // it stays there
    EXPECT_TRUE(near(towel->localPosition(), {0.0f, 30.0f, 0.0f}));
  }
}

TEST_F(DragAndDrop, AReleaseMakesTheNextSceneActivateItsAdsCallerOnce) {
  EXPECT_TRUE(log::contains(LogLevel::Info, "Show Ad : False"));
  EXPECT_FALSE(obj("DragController").getComponent<DragAndDropVantor>()->adsCaller->activeSelf());
  drop(kGlass, kRoomSpot);
  EXPECT_TRUE(DragAndDropVantor::showAd.get());

  // The first load already logged "Show Ad : False"; clearing makes sure the lines checked from
  // here on come from the loads that follow.
  log::clearCaptured();
  loadFixture("core/Play");
  step(2);
  EXPECT_TRUE(log::contains(LogLevel::Info, "Show Ad : True"));
  EXPECT_TRUE(drag().adsCaller->activeSelf());
  // The new scene uses the flag up as it starts, which is why the third load, with no release
  // before it, finds it false.
  EXPECT_FALSE(DragAndDropVantor::showAd.get());
  // The instance must now be the new scene's controller, not the one that went with the old room.
  EXPECT_EQ(DragAndDropVantor::Instance(), &drag());

  log::clearCaptured();
  loadFixture("core/Play");  // no release in between
  step(2);
  EXPECT_TRUE(log::contains(LogLevel::Info, "Show Ad : False"));
  EXPECT_FALSE(drag().adsCaller->activeSelf());
}

TEST_F(DragAndDrop, AQuickTapOnAPanelCharacterLeavesItInThePanelAsItWas) {
  for (const char* name : {"Boy1", "Woman1", "BabyGirl1"}) {
    SCOPED_TRACE(name);
    // Each pass ends with the character out in the room, so the next one starts from a fresh
    // panel.
    reload();
    SceneObject& o = obj(name);
    SceneObject& content = obj("Content");
    const int index = o.siblingIndex();
    const glm::vec3 position = o.localPosition();
    const glm::vec3 scale = o.localScale();

    press(at(name));
    step();
    ASSERT_EQ(drag().draggedObject.get(), &o);  // picked up...
    release();                                  // ...and let go before it was ever held
    step(2);

    EXPECT_FALSE(drag().draggedObject);
    EXPECT_FALSE(drag().draggingItem);
    EXPECT_EQ(o.parent(), &content);
    // The parent alone is not enough: a character put back at the end of the list would change the
    // panel's order.
    EXPECT_EQ(o.siblingIndex(), index);
    EXPECT_TRUE(near(o.localPosition(), position));
    EXPECT_TRUE(near(o.localScale(), scale));
    EXPECT_TRUE(character(name).inPanel);
    EXPECT_TRUE(o.getComponent<BoxCollider2D>()->isTrigger);
    EXPECT_TRUE(o.child(0)->getComponent<BoxCollider2D>()->isTrigger);
    EXPECT_FALSE(obj("DragController").getComponent<AudioSource>()->isPlaying());  // nothing was dropped

    // A press held a moment longer takes it out as usual.
    drop(at(name), kRoomSpot);
    EXPECT_FALSE(character(name).inPanel);
    EXPECT_EQ(o.parent(), &obj("ItemParent"));
    EXPECT_TRUE(near(o.localScale(), character(name).myLocalScale));
  }
  for (auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(DragAndDrop, WithoutADropSoundEveryReleaseIsStillFinished) {
  // The missing sound must not cut the release short: clearing the drag, restoring the scale and
  // making colliders solid all still have to happen.
  drag().dropSound = nullptr;
  drop(kGlass, kRoomSpot);
  EXPECT_FALSE(drag().draggedObject);
  EXPECT_FALSE(obj("Glass").getComponent<BoxCollider2D>()->isTrigger);

  SceneObject& boy = obj("Boy1");
  drop(at("Boy1"), kRoomSpot);
  EXPECT_FALSE(drag().draggedObject);
  EXPECT_TRUE(near(boy.localScale(), character("Boy1").myLocalScale));
  for (auto* c : boy.getComponentsInChildren<BoxCollider2D>()) EXPECT_FALSE(c->isTrigger);
  for (auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(DragAndDrop, AHeldCharacterTurnsEveryColliderToATriggerIncludingHiddenParts) {
  SceneObject& boy = obj("Boy1");
  // The hat is added after the scene has started, so a list of colliders gathered at start-up
  // would miss it.
  SceneObject* hat = engine->createObject("Hat", boy.child(1));
  auto* hatCollider = hat->addComponent<BoxCollider2D>();
  hat->setActive(false);  // hidden for now; shown again later it must match the rest
  step();

  carry(at("Boy1"), kRoomSpot);
  EXPECT_TRUE(hatCollider->isTrigger);
  release();
  step(2);
  EXPECT_FALSE(hatCollider->isTrigger);
  EXPECT_FALSE(boy.getComponent<BoxCollider2D>()->isTrigger);
}

TEST_F(DragAndDrop, AReceiverThatAlsoEndsTheDragStillLetsTheReleaseEndThePress) {
  carry(kGlass, kRoomSpot);
  ASSERT_EQ(drag().draggedObject.get(), &obj("Glass"));
  drag().draggedObject.reset();  // taken out of the finger by a receiver that also ends the drag
  drag().draggingItem = false;
  // Reset by hand, so that a true value after the release can only come from that release.
  DragAndDropVantor::showAd = false;
  release();
  step(2);
  EXPECT_TRUE(DragAndDropVantor::showAd.get());  // the release was handled
  // A second pickup proves the first press was really closed, even though nothing was held when
  // the finger lifted.
  press(kApple);
  step(2);
  EXPECT_EQ(drag().draggedObject.get(), &obj("Apple"));
  release();
  step(2);
}
