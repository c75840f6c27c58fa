/*
 * Drives the play fixture with pointer gestures and checks what becomes of a character: carried
 * out of the panel, given props, put on a bed, chair, swing, boat or float or into the shower, and
 * taken away again. After a gesture a few frames pass, then the result is read from the object's
 * parent, local transform, sprites and colliders. Some places take a character while it is still
 * held, others once it is released, so the tests choose between carry, which keeps the finger
 * down, and drop. The last two tests call methods by name instead of using the pointer.
 */
#include <glm/gtc/epsilon.hpp>

#include "core/characters/BoatController.h"
#include "core/characters/GeneratePrefab.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "tests/core/PlayScene.h"

using namespace nook;
using namespace nook::test;

namespace {

// Compares each component on its own within eps, since positions that went through parent
// transforms are not exact to the last bit.
bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

class Characters : public PlayScene {
 protected:
  // Takes a character out of the panel and lets it stand on the open floor.
  SceneObject& intoRoom(const std::string& name) {
    // The two seconds after the drop let the character fall and come to rest, so at(name) read
    // later gives the place where it stands.
    drop(at(name), kRoomSpot);
    runFor(2.0);
    return obj(name);
  }
  // True if each box collider of the object and its children has the given state; with no collider
  // at all it is true as well.
  bool allCollidersTriggers(SceneObject& o, bool triggers) {
    for (auto* c : o.getComponentsInChildren<BoxCollider2D>())
      if (c->isTrigger != triggers) return false;
    return true;
  }
  bool dropSoundPlaying() { return obj("DragController").getComponent<AudioSource>()->isPlaying(); }
  // The eyes image is the closed lids: shown means shut, hidden means open.
  bool eyesShut(const std::string& name) { return character(name).eyes->enabled(); }
};

}  // namespace

TEST_F(Characters, ACharacterInThePanelIgnoresAPropDroppedOnIt) {
  drop(kGlass, at("Woman1"));
  EXPECT_FALSE(character("Woman1").itemPicker->enabled());
  EXPECT_TRUE(obj("Glass").activeSelf());
}

TEST_F(Characters, ACharacterFromThePanelStandsInTheRoomAtItsRememberedScale) {
  NookvilleCharacters& boy = character("Boy1");
  const glm::vec3 remembered = boy.myLocalScale;
  EXPECT_TRUE(near(remembered, obj("Boy1").localScale()));

  carry(at("Boy1"), kRoomSpot);
  SceneObject& o = obj("Boy1");
  EXPECT_FALSE(boy.inPanel);
  EXPECT_EQ(o.parent(), &obj("ItemParent"));
  EXPECT_FALSE(near(o.localScale(), remembered));  // the panel is drawn smaller than the room
  EXPECT_TRUE(allCollidersTriggers(o, true));

  release();
  step(2);
  // The local scale differed from the remembered one while the character was held, so this match
  // shows that the release writes myLocalScale back.
  EXPECT_TRUE(near(o.localScale(), remembered));
  EXPECT_TRUE(allCollidersTriggers(o, false));
  EXPECT_TRUE(dropSoundPlaying());
  runFor(2.0);
  EXPECT_EQ(o.parent(), &obj("ItemParent"));
  EXPECT_FALSE(boy.inPanel);
  // A character that had missed the floor would still be gaining speed, or already be below -500.
  EXPECT_NEAR(o.getComponent<Rigidbody2D>()->velocity.y, 0.0f, 1e-3f);  // standing on the floor
  EXPECT_GT(canvasOf(o).y, -500.0f);
}

TEST_F(Characters, APropGoesIntoTheHandAndASecondPutsTheFirstBackBesideIt) {
  SceneObject& boy = intoRoom("Boy1");
  NookvilleCharacters& c = character("Boy1");
  SceneObject& glass = obj("Glass");
  SceneObject& apple = obj("Apple");
  const glm::vec3 glassScale = glass.localScale();
  // The sprites are kept now because the swap below changes what the apple's image shows.
  const auto glassSprite = glass.getComponent<Image>()->sprite;
  const auto appleSprite = apple.getComponent<Image>()->sprite;

  // Taking a prop hides its object and shows its sprite in the hand; pickItemScale keeps the scale
  // it needs when it is put back.
  drop(kGlass, at("Boy1"));
  EXPECT_FALSE(glass.activeSelf());
  EXPECT_TRUE(c.itemPicker->enabled());
  EXPECT_EQ(c.itemPicker->sprite, glassSprite);
  EXPECT_EQ(c.shirt->sprite, c.holdingShirts);
  EXPECT_TRUE(near(c.pickItemScale, glassScale));

  // No frame passes in carry after the move (frames = 0), so the loop below sees the very first
  // one. It gives up after 30.
  carry(kApple, at("Boy1"), 0);
  SceneObject* copy = nullptr;
  for (int i = 0; i < 30 && !copy; ++i) {  // frame by frame, to see the copy where it appears
    step();
    if (c.itemPicker->sprite == appleSprite) copy = engine->find("Apple");
  }
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(apple.activeSelf());
  // The hidden Apple object takes over the glass's sprite, and the copy put into the room shows it
  // too. That is why the copy is found under the name Apple yet looks like the glass and has its
  // scale.
  EXPECT_EQ(apple.getComponent<Image>()->sprite, glassSprite);
  EXPECT_EQ(copy->parent(), &obj("ItemParent"));
  EXPECT_EQ(copy->getComponent<Image>()->sprite, glassSprite);
  EXPECT_TRUE(near(copy->localScale(), glassScale));
  // The point is in itemPicker's own space, so the distance of the copy from the character follows
  // the character's scale and rotation.
  EXPECT_TRUE(near(copy->position(), c.itemPicker->gameObject()->transformPoint({-272.0f, 419.3f, 0.0f})));
  EXPECT_FALSE(copy->getComponent<BoxCollider2D>()->isTrigger);
  EXPECT_EQ(c.oldItem.get(), &apple);
  EXPECT_TRUE(log::contains(LogLevel::Info, GeneratePrefab::vectorText(glassScale)));
  release();
  step(2);
  EXPECT_EQ(boy.parent(), &obj("ItemParent"));
}

TEST_F(Characters, AHeldCharacterThatTouchesABedLiesDownAtOnceAndTheDropIsSilent) {
  SceneObject& pose = obj("BedPose");
  carry(at("Boy1"), kBedLeft, 3);  // the finger stays down
  SceneObject& boy = obj("Boy1");
  EXPECT_EQ(boy.parent(), &obj("Bed"));
  EXPECT_TRUE(character("Boy1").isSleeping);
  EXPECT_TRUE(eyesShut("Boy1"));
  // The bed takes the character out of the drag, so the later release finds nothing held: no drop
  // sound, no scale restored.
  EXPECT_FALSE(drag().draggedObject);
  EXPECT_TRUE(near(boy.localPosition(), pose.localPosition()));
  EXPECT_TRUE(near(boy.localScale(), pose.localScale()));
  EXPECT_TRUE(near(boy.localEulerAngles(), pose.localEulerAngles(), 1e-3f));

  release();
  step(3);
  EXPECT_FALSE(dropSoundPlaying());
  EXPECT_EQ(boy.parent(), &obj("Bed"));
  EXPECT_TRUE(near(boy.localScale(), pose.localScale()));  // the bed keeps it: no scale restored
}

TEST_F(Characters, APropPickedUpAfterABedTookTheCharacterKeepsItsOwnScale) {
  SceneObject& glass = obj("Glass");
  const glm::vec3 scale = glass.localScale();
  carry(at("Boy1"), kBedLeft, 3);
  ASSERT_TRUE(character("Boy1").isSleeping);
  moveTo(kGlass);  // the same press slides on to a prop: it picked its one thing already
  step(2);
  EXPECT_FALSE(drag().draggedObject);
  release();
  step(2);
  press(kGlass);  // the next one takes the glass
  step(2);
  ASSERT_EQ(drag().draggedObject.get(), &glass);
  release();
  step(3);
  // Releasing a character restores its remembered scale and makes its colliders solid. Once the
  // bed has taken the boy, neither may still happen when the glass is released.
  EXPECT_TRUE(near(glass.localScale(), scale));
  EXPECT_TRUE(character("Boy1").isSleeping);
  EXPECT_EQ(obj("Boy1").parent(), &obj("Bed"));
  EXPECT_TRUE(allCollidersTriggers(obj("Boy1"), true));  // still lying there, not made solid
}

TEST_F(Characters, ReleasedOnAChairItSitsHalfAUnitAboveItAndASecondDoesNot) {
  SceneObject& chair = obj("Chair");
  NookvilleCharacters& boy = character("Boy1");
  // Used for both ways onto the chair. The second of waiting shows that gravity does not pull the
  // boy off; 0.5 world units are 54 canvas units.
  auto seated = [&] {
    EXPECT_TRUE(boy.isSitting);
    EXPECT_EQ(boy.TempChair.get(), &chair);
    EXPECT_EQ(boy.pant->sprite, boy.sittingPant);
    EXPECT_FALSE(chair.getComponent<BoxCollider2D>()->enabled());
    runFor(1.0);
    EXPECT_TRUE(near(obj("Boy1").position(), chair.position() + glm::vec3(0.0f, 0.5f, 0.0f)));
  };
  drop(at("Boy1"), kChair);
  EXPECT_TRUE(drag().IsSitOnChair);
  seated();

  // The seat is given up as soon as the boy is held, not at the release, so the same press can
  // bring him back to it.
  carry(at("Boy1"), kRoomSpot);  // holding it again frees the chair
  EXPECT_FALSE(boy.isSitting);
  EXPECT_FALSE(boy.TempChair);
  EXPECT_EQ(boy.pant->sprite, boy.normalPant);
  EXPECT_TRUE(chair.getComponent<BoxCollider2D>()->enabled());
  moveTo(kChair);
  step(2);
  release();
  step(4);
  seated();

  // The boy still sits there and the chair's collider is off, so the man finds no seat and falls
  // on.
  drop(at("Man1"), kChair);
  runFor(1.0);
  NookvilleCharacters& man = character("Man1");
  EXPECT_FALSE(man.isSitting);
  EXPECT_FALSE(man.TempChair);
  EXPECT_LT(canvasOf(obj("Man1")).y, canvasOf(chair).y);  // it fell past the taken seat
}

TEST_F(Characters, OnlyAChildSitsOnTheBeachSwing) {
  struct Case {
    const char* name;
    bool sits;
  };
  // The boy comes last because he stays on the swing and switches its collider off; the two who
  // may not sit are tried while it is still free.
  for (Case k : {Case{"Man1", false}, Case{"BabyBoy1_adult", false}, Case{"Boy1", true}}) {
    SCOPED_TRACE(k.name);
    drop(at(k.name), kSwing);
    NookvilleCharacters& c = character(k.name);
    SceneObject& o = obj(k.name);
    EXPECT_EQ(c.isSitting, k.sits);
    if (k.sits) {
      EXPECT_EQ(o.parent(), &obj("Beach_Swing"));
      EXPECT_TRUE(near(o.localPosition(), {-40.0f, -110.0f, 0.0f}));
      EXPECT_EQ(c.TempChair.get(), &obj("Beach_Swing"));
      EXPECT_FALSE(obj("Beach_Swing").getComponent<BoxCollider2D>()->enabled());
      continue;
    }
    EXPECT_NE(o.parent(), &obj("Beach_Swing"));
    EXPECT_TRUE(obj("Beach_Swing").getComponent<BoxCollider2D>()->enabled());
    // at() is asked again, as the character has moved since it was let go.
    carry(at(k.name), kPanel);  // back into the panel, out of the way
    release();
    step(2);
    EXPECT_EQ(o.parent(), &obj("Content"));
  }
}

TEST_F(Characters, AHeldCharacterThatTouchesThePanelGoesBackIntoItsList) {
  SceneObject& man = intoRoom("Man1");
  NookvilleCharacters& c = character("Man1");
  carry(at("Man1"), kPanel, 3);  // the finger stays on it
  EXPECT_TRUE(c.inPanel);
  EXPECT_EQ(man.parent(), &obj("Content"));
  EXPECT_FALSE(drag().draggedObject);
  EXPECT_TRUE(man.getComponent<BoxCollider2D>()->isTrigger);
  release();
  runFor(1.0);
  EXPECT_EQ(man.parent(), &obj("Content"));  // not picked up again, not dropped into the room
  EXPECT_TRUE(c.inPanel);
  // The y terms cancel out, leaving the man's own y as the expected one. So this compares x and z
  // alone, x with the 0 of kPanel.
  EXPECT_TRUE(
      near(man.position(), world(kPanel) + glm::vec3(0.0f, man.position().y - world(kPanel).y, 0.0f)));
  // Without gravity the man stays in the list instead of falling out of it.
  EXPECT_FLOAT_EQ(man.getComponent<Rigidbody2D>()->gravityScale, 0.0f);
  EXPECT_FALSE(dropSoundPlaying());
}

TEST_F(Characters, ACharacterReleasedAboveABoatBoardsIt) {
  struct Case {
    const char* name;
    bool child;
  };
  for (Case k : {Case{"Boy1", true}, Case{"Man1", false}}) {
    SCOPED_TRACE(k.name);
    // A new room for each case, so the second one finds the boat empty. The objects are looked up
    // after it, since earlier references belong to the old room.
    reload();
    SceneObject& boat = obj("Boat");
    const auto& places = *boat.getComponent<BoatController>();
    drop(at(k.name), {-700.0f, -190.0f});
    runFor(1.0);  // it falls into the boat
    SceneObject& o = obj(k.name);
    EXPECT_EQ(o.parent(), &boat);
    EXPECT_EQ(o.siblingIndex(), 0);  // behind the boat's own parts
    // Child and adult each have their own place and scale in the boat, read from its
    // BoatController.
    EXPECT_TRUE(near(o.localPosition(), k.child ? places.childPosition : places.parentPosition));
    EXPECT_TRUE(near(o.localScale(), k.child ? places.childScale : places.parentScale));
    EXPECT_EQ(character(k.name).boat.get(), &places);
    EXPECT_TRUE(boat.getComponent<BoxCollider2D>()->enabled());  // room for more
  }
}

TEST_F(Characters, InTheShowerOnlyAChildKeepsItsScale) {
  struct Case {
    const char* name;
    bool keepsScale;
  };
  for (Case k : {Case{"Boy1", true}, Case{"Man1", false}}) {
    SCOPED_TRACE(k.name);
    reload();
    SceneObject& pos = obj("ShowerPos");
    SceneObject& shower = obj("ShowerCollider");
    const glm::vec3 scale = character(k.name).myLocalScale;
    drop(at(k.name), {860.0f, 470.0f});
    runFor(1.0);  // it falls into the shower
    SceneObject& o = obj(k.name);
    EXPECT_EQ(o.parent(), &pos);
    EXPECT_TRUE(near(o.localPosition(), glm::vec3(0.0f)));
    // Under ShowerPos the man's local scale becomes 1, while the boy keeps his remembered one.
    EXPECT_TRUE(near(o.localScale(), k.keepsScale ? scale : glm::vec3(1.0f)));
    EXPECT_FALSE(shower.getComponent<BoxCollider2D>()->enabled());
    drop(at(k.name), kRoomSpot);  // out again: the shower is free once someone is released
    EXPECT_TRUE(shower.getComponent<BoxCollider2D>()->enabled());
  }
}

TEST_F(Characters, ACharacterThatLandsOnAFloatRidesIt) {
  drop(at("Boy1"), {400.0f, 200.0f});
  // The character is let go at y = 200 and needs this time to come down; riding means that Float
  // becomes its parent.
  runFor(1.0);
  EXPECT_EQ(obj("Boy1").parent(), &obj("Float"));
}

TEST_F(Characters, ASleepingCharacterDoesNotBlinkAndWakesWhenReleasedFromAnEmptyBed) {
  drop(at("Boy1"), kBedLeft);
  for (int i = 0; i < 180; ++i) {
    // Checked frame by frame, since eyes open for a moment could slip between wider checks.
    step();
    ASSERT_TRUE(eyesShut("Boy1")) << "frame " << i;
  }
  // The pose moved the boy away from the point where he was dropped, so he is picked up at kInBed
  // and not at kBedLeft.
  drop(kInBed, kRoomSpot);
  NookvilleCharacters& boy = character("Boy1");
  EXPECT_FALSE(boy.isSleeping);
  EXPECT_FALSE(eyesShut("Boy1"));
  EXPECT_TRUE(obj("Bed").getComponent<BoxCollider2D>()->enabled());
  // Counted from the release, 1.1 s falls into the first shut stretch (1.0 to 1.4) and 1.5 s into
  // the next open one (1.4 to 2.4).
  runFor(1.1);
  EXPECT_TRUE(eyesShut("Boy1"));  // blinking again: open 1 s, shut 0.4 s
  runFor(0.4);
  EXPECT_FALSE(eyesShut("Boy1"));
}

TEST_F(Characters, ACharacterTakenFromABedStaysAsleepWhileAnotherStillLiesInIt) {
  // The two are dropped on different sides because the bed has more than one collider, one for
  // each place; both can then be grabbed at kInBed.
  drop(at("Boy1"), kBedLeft);
  drop(at("Girl1"), kBedRight);
  ASSERT_TRUE(character("Boy1").isSleeping);
  ASSERT_TRUE(character("Girl1").isSleeping);

  drop(kInBed, kRoomSpot);  // the girl lies on top
  EXPECT_EQ(obj("Girl1").parent(), &obj("ItemParent"));
  EXPECT_TRUE(log::contains(LogLevel::Info, "other character selected"));
  // She stays asleep outside the bed because the boy still lies in it: waking depends on the bed
  // being empty, not on leaving it.
  EXPECT_TRUE(character("Girl1").isSleeping);
  runFor(2.0);
  EXPECT_TRUE(eyesShut("Girl1"));

  drop(kInBed, kRoomSpot);  // now the boy, and the bed is empty
  EXPECT_FALSE(character("Boy1").isSleeping);
  EXPECT_FALSE(eyesShut("Boy1"));
  for (auto* place : obj("Bed").getComponents<BoxCollider2D>()) EXPECT_TRUE(place->enabled());
  drop(at("Girl1"), kBedRight);  // the place she left is free again
  EXPECT_EQ(obj("Girl1").parent(), &obj("Bed"));
}

TEST_F(Characters, ACharacterWithoutABedPoseStaysInTheHandAtTheBed) {
  ASSERT_FALSE(character("Man1").myBedPosition2);
  carry(at("Man1"), kBedLeft, 3);
  SceneObject& man = obj("Man1");
  EXPECT_EQ(drag().draggedObject.get(), &man);  // still held, not hanging at the bed
  EXPECT_EQ(man.parent(), &obj("ItemParent"));
  EXPECT_FALSE(character("Man1").isSleeping);
  EXPECT_TRUE(log::contains(LogLevel::Error, "character \"Man1\" has no bed pose (myBedPosition2)"));
  // A character that cannot lie down must not use up a place in the bed.
  for (auto* place : obj("Bed").getComponents<BoxCollider2D>()) EXPECT_TRUE(place->enabled());

  moveTo(kRoomSpot);
  step(2);
  release();
  step(3);
  EXPECT_FALSE(drag().draggedObject);
  EXPECT_TRUE(near(man.localScale(), character("Man1").myLocalScale));
  EXPECT_TRUE(allCollidersTriggers(man, false));
}

using CharacterData = EngineTest;

// Loading and one frame are enough for the report; nobody has to touch the character. The text is
// matched as it stands, spaces included.
TEST_F(CharacterData, AFemaleCharacterWithoutAFrockIsReportedWhenLoaded) {
  loadFixture("core/WomanWithoutFrock");
  step();
  EXPECT_TRUE(
      log::contains(LogLevel::Error,
                    "Female Frog Dress Image , Simple Sprites , Folding Sprites is Empty (Total 6 sprites)"));
}

TEST_F(Characters, AFailingStepIsLoggedAndWhatCameBeforeItStays) {
  NookvilleCharacters& boy = character("Boy1");
  // The call fails before the hand image is switched on, so the character is left empty-handed.
  boy.call("PickAbleItemsActivated", ObjectRef(&obj("Floor")));  // a prop without an image
  EXPECT_TRUE(log::contains(LogLevel::Error, "\"Floor\" has no Image"));
  EXPECT_FALSE(boy.itemPicker->enabled());

  // A sleeper does not blink, so the boy has to be awake for OpenEyes to reach the missing eyes.
  boy.isSleeping = false;
  boy.eyes = nullptr;  // the blink fails at its first step
  boy.call("OpenEyes");
  EXPECT_TRUE(log::contains(
      LogLevel::Error, "used a none component handle (the target was destroyed, unloaded or never set)"));
}

TEST_F(Characters, TheSpawnerPutsCopiesIntoTheDragLayer) {
  SceneObject& tree = obj("CoconutTree");
  auto& spawner = *tree.getComponent<GeneratePrefab>();
  SceneObject& layer = obj("ItemParent");
  const size_t before = layer.childCount();

  spawner.call("Generate");
  SceneObject* copy = spawner.tempObject.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), &layer);
  EXPECT_TRUE(near(copy->position(), tree.transformPoint({300.0f, 0.0f, 0.0f})));
  EXPECT_TRUE(near(copy->localScale(), glm::vec3(0.5f)));  // the original's
  EXPECT_FALSE(copy->getComponent<BoxCollider2D>()->isTrigger);

  // Seven calls yield five copies, as count stops at 5; with the one from Generate the layer has
  // grown by 6.
  for (int i = 0; i < 7; ++i) spawner.call("CoconutGenerate");
  EXPECT_EQ(spawner.count, 5);
  EXPECT_EQ(layer.childCount(), before + 6);
  // tempObject now holds a copy made by CoconutGenerate, which sits at the tree's own position
  // with scale 1, unlike the one from Generate.
  copy = spawner.tempObject.get();
  EXPECT_TRUE(near(copy->position(), tree.position()));
  EXPECT_TRUE(near(copy->localScale(), glm::vec3(1.0f)));
  EXPECT_FALSE(copy->getComponent<BoxCollider2D>()->isTrigger);

  // No frame passes between the calls, so the delays run from the same moment: silent after 0.9 s,
  // playing by 1.1 s.
  auto& fall = *tree.getComponent<AudioSource>();
  runFor(0.9);
  EXPECT_FALSE(fall.isPlaying());
  runFor(0.2);
  EXPECT_TRUE(fall.isPlaying());  // "PlayCoconutFallSound", a second after each copy
}
