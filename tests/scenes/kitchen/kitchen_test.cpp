// The shipped kitchen ("4.Kitchen") played with the pointer: taps on its fixtures, drops on its
// shelves, machines and jug.
#include <glm/glm.hpp>
#include <string>

#include "core/DragAndDropVantor.h"
#include "core/characters/NookvilleCharacters.h"
#include "platform/anim/Animation.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Device.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/kitchen/CoffeeCups_WaterGlass.h"
#include "scenes/kitchen/CoffeeMachine.h"
#include "scenes/kitchen/Kitchen.h"
#include "scenes/sound/SoundManager.h"
#include "tests/support/RoomTest.h"

using namespace nook;
using namespace nook::test;

namespace {

// Plays the shipped kitchen with simulated taps and drags and checks the sprites, parents,
// colliders, bodies, sounds and log that result. Each test starts from a freshly loaded scene with
// an empty captured log. Taps reach the room's handlers, while drops let the physics bring an item
// onto a shelf, machine, jug or bin, which then takes it as a child. Timed effects are checked
// shortly before and shortly after they are due, so changed durations in the room need changed
// waits here.
class KitchenRoom : public RoomTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The toy and the car open after rewarded videos; here they are open already (their locks are
    // tested with the ad layer).
    Device::current().store().setInt("KitchenToyLock", 1);
    Device::current().store().setInt("KitchenCarLock", 2);
    // Loaded after the two lock values are stored, so the room finds them from its first frame on.
    ASSERT_TRUE(engine->loadSceneNow("4.Kitchen").empty());
    step(2);
    // Messages from loading would otherwise count in the tests that search the log.
    log::clearCaptured();
  }


  // A carry ends with the finger still down, which some tests rely on. This lets go as well and
  // gives the physics time to bring the item to rest.
  void drop(glm::vec2 from, glm::vec2 to, double settle = 1.0) {
    carry(from, to);
    input().release();
    step();
    runFor(settle);
  }

  Kitchen& kitchen() { return *obj("Room").getComponent<Kitchen>(); }
  DragAndDropVantor& drag() { return *obj("DragController").getComponent<DragAndDropVantor>(); }
  Image& image(const std::string& name) { return *obj(name).getComponent<Image>(); }
  std::string sprite(const std::string& name) {
    const auto& s = image(name).sprite;
    return s ? s->name : std::string("(none)");
  }
  Rigidbody2D& body(const std::string& name) { return *obj(name).getComponent<Rigidbody2D>(); }
  AudioSource& soundSource() { return *obj("SoundManager").getComponent<AudioSource>(); }
  // The clip the sound manager played last, if it is still playing.
  std::string playing() {
    AudioSource& s = soundSource();
    return s.isPlaying() && s.clip ? s.clip->name : std::string("(silence)");
  }
  // The field function gives a pointer to a member, applied to this manager. An unset clip yields
  // "(none)" while playing() yields "(silence)", so comparing the two cannot succeed just because
  // both are missing.
  std::string objectSound(int index) {
    SoundManager& m = *obj("SoundManager").getComponent<SoundManager>();
    const auto& clip = m.*SoundManager::objectSoundField(index);
    return clip ? clip->name : std::string("(none)");
  }
  // Whichever of the click clips is playing will do, so tests don't depend on which one was
  // picked.
  bool playingAClick() {
    SoundManager& m = *obj("SoundManager").getComponent<SoundManager>();
    for (auto& c : m.clickSound)
      if (soundSource().isPlaying() && soundSource().clip == c) return true;
    return false;
  }
};

TEST_F(KitchenRoom, CarpetsPotsAndThePictureCycleThroughTheirDesignsEachWithItsOwnIndex) {
  struct Case {
    const char* button;
    // Added to the object's place, in canvas units, when the tap should land away from it.
    glm::vec2 offset;
    const char* image;
    const char* designs[4];
    // True where a new design also resizes the image to the sprite's own dimensions; otherwise the
    // size must stay as it was.
    bool nativeSize;
  } cases[] = {
      {"Carpet", {0, 0}, "", {"Carpet_1", "Carpet_2", "Carpet_3", "Carpet_1"}, true},
      {"Carpet2", {-150, 0}, "", {"Carpet_1", "Carpet_2", "Carpet_3", "Carpet_1"}, true},
      {"Pot1", {0, 0}, "Flower", {"Flower_1", "Flower_2", "Flower_3", "Flower_1"}, false},
      {"Pot2", {0, 0}, "Flower", {"Flower_1", "Flower_2", "Flower_3", "Flower_1"}, false},
      {"Pic", {0, 0}, "", {"Picture_1", "Picture_2", "Picture_3", "Picture_1"}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.button);
    SceneObject& button = obj(c.button);
    // An empty image name means the button shows the design itself; the pots show it on a child.
    Image& shown = *(*c.image ? button.findChild(c.image) : &button)->getComponent<Image>();
    const glm::vec2 sizeBefore = shown.object().size();
    // A tap shows the design at the index and then moves the index on: 0, 1, 2, 0 are shown and 1
    // is left, which the checks after the loop expect.
    for (const char* design : c.designs) {
      tap(c.button, c.offset);
      ASSERT_TRUE(shown.sprite);
      EXPECT_EQ(shown.sprite->name, design);
      EXPECT_TRUE(playingAClick());
      if (c.nativeSize)
        EXPECT_EQ(shown.object().size(), glm::vec2(shown.sprite->width, shown.sprite->height));
      else
        EXPECT_EQ(shown.object().size(), sizeBefore);
    }
  }
  // Four taps on each: every index wrapped round to the second design.
  EXPECT_EQ(kitchen()._tempCarpetIndex, 1);
  EXPECT_EQ(kitchen()._tempCarpetIndex2, 1);
  EXPECT_EQ(kitchen()._tempPicIndex, 1);
}

TEST_F(KitchenRoom, CarpetOneTappedAloneLeavesCarpetTwoWhereItWas) {
  tap("Carpet");
  tap("Carpet");
  EXPECT_EQ(sprite("Carpet"), "Carpet_2");
  EXPECT_EQ(sprite("Carpet2"), "Carpet_2");  // its shipped look, untouched
  EXPECT_EQ(kitchen()._tempCarpetIndex2, 0);
  // The shipped look is the second design although the index is 0, so the first tap goes to
  // Carpet_1 and not on to Carpet_3.
  tap("Carpet2", {-150, 0});
  EXPECT_EQ(sprite("Carpet2"), "Carpet_1");
}

TEST_F(KitchenRoom, CupboardDoorsOpenAndCloseWithTheDoorSound) {
  struct Case {
    const char* cupboard;
    const char* open;
    const char* closed;
  } cases[] = {{"LeftCupboard", "LeftOpen", "LeftClose"}, {"RightCupboard", "RightOpen", "RightClose"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.cupboard);
    SceneObject& cupboard = obj(c.cupboard);
    SceneObject& open = *cupboard.findChild(c.open);
    SceneObject& closed = *cupboard.findChild(c.closed);
    // The cupboard starts closed. Both halves are checked after each tap because exactly one may
    // be active.
    EXPECT_FALSE(open.activeSelf());
    tap(c.cupboard);
    EXPECT_TRUE(open.activeSelf());
    EXPECT_FALSE(closed.activeSelf());
    EXPECT_EQ(playing(), objectSound(16));
    tap(c.cupboard);
    EXPECT_FALSE(open.activeSelf());
    EXPECT_TRUE(closed.activeSelf());
  }
}

TEST_F(KitchenRoom, TheHorseAndTheToyStartAndStopOnTaps) {
  auto& horse = *obj("Horse").getComponent<Animation>();
  tap("Horse", {0, 40});
  EXPECT_TRUE(horse.isPlaying());
  EXPECT_EQ(playing(), objectSound(26));
  runFor(0.5);
  EXPECT_NE(obj("Horse").findChild("Rocker")->localEulerAngles().z, 0.0f);  // it rocks
  tap("Horse", {0, 40});
  EXPECT_FALSE(horse.isPlaying());
  // Stopping gives a plain click; the horse's own sound belongs to the start alone.
  EXPECT_TRUE(playingAClick());

  auto& toy = *obj("Toy").getComponent<Animation>();
  tap("Toy");
  EXPECT_TRUE(toy.isPlaying());
  EXPECT_TRUE(playingAClick());
  tap("Toy");
  EXPECT_FALSE(toy.isPlaying());
}

TEST_F(KitchenRoom, TheCarRunsFiveSecondsWithTurningTyresAndCannotBeRestartedMeanwhile) {
  SceneObject& car = obj("Car");
  auto& drive = *car.getComponent<Animation>();
  auto& button = *car.getComponent<Button>();
  const glm::vec3 home = car.localPosition();
  tap("Car");
  EXPECT_TRUE(drive.isPlaying());
  EXPECT_TRUE(kitchen().CarMoveTyre);
  EXPECT_FALSE(button.enabled());

  // Three frames at five degrees make 15. The angle may wrap, as from 0 to 345, and the correction
  // below turns 345 back into -15.
  const float before = obj("Tyre1").localEulerAngles().z;
  step(3);
  float turned = obj("Tyre1").localEulerAngles().z - before;
  if (turned > 180.0f) turned -= 360.0f;
  EXPECT_NEAR(turned, -15.0f, 1e-3f);  // five degrees a frame, whatever the frame time

  runFor(1.0);
  const float timeIntoRun = drive.time();
  tap("Car");  // off while it runs: no restart
  // A restart would have put the animation's time back near zero, below the value noted before the
  // tap.
  EXPECT_GT(drive.time(), timeIntoRun);

  // With the second and the frames already spent, this passes the five-second mark.
  runFor(4.0);
  EXPECT_FALSE(drive.isPlaying());
  EXPECT_FALSE(kitchen().CarMoveTyre);
  EXPECT_TRUE(button.enabled());
  EXPECT_NEAR(glm::distance(car.localPosition(), home), 0.0f, 1.0f);  // back where it started
  // The tyres are turned separately from the drive animation, so they need their own check that
  // they stand still once the flag is cleared.
  const float stopped = obj("Tyre1").localEulerAngles().z;
  step(3);
  EXPECT_EQ(obj("Tyre1").localEulerAngles().z, stopped);
}

TEST_F(KitchenRoom, TheSinkFillsWhileTheTapRunsAndDrainsWhenItIsTurnedOff) {
  Image& water = image("SinkWater");
  Image& bubbles = image("Bubbles");
  AudioSource& running = *obj("WaterFromTap").getComponent<AudioSource>();
  tap("TapOn");
  EXPECT_TRUE(image("WaterFromTap").enabled());
  EXPECT_TRUE(running.isPlaying());
  // Short enough to catch the water partway, so filling is seen to be gradual. The bubbles must
  // share its colour, alpha included.
  runFor(0.35);
  EXPECT_GT(water.alpha(), 0.0f);
  EXPECT_LT(water.alpha(), 1.0f);
  EXPECT_EQ(bubbles.color, water.color);

  // More taps start more routines beside the first: the water still stops at full.
  tap("TapOn");
  tap("Faucet");
  // Checked on every frame, because routines running side by side could overshoot briefly and
  // still end at 1. The room's own counter is checked too, since the image's alpha alone might not
  // show it.
  for (int i = 0; i < 90; ++i) {
    step();
    ASSERT_LE(water.alpha(), 1.0f);
    ASSERT_LE(kitchen().waterLayerColor, 1.0f);
  }
  EXPECT_EQ(water.alpha(), 1.0f);
  EXPECT_TRUE(running.isPlaying());  // a running-water loop

  tap("TapOff");
  EXPECT_FALSE(image("WaterFromTap").enabled());
  EXPECT_FALSE(running.isPlaying());
  // The second tap does for draining what the extra taps did for filling: the level must not drop
  // below zero on any frame.
  tap("TapOff");
  for (int i = 0; i < 120; ++i) {
    step();
    ASSERT_GE(water.alpha(), 0.0f);
    ASSERT_GE(kitchen().waterLayerColor, 0.0f);
  }
  EXPECT_EQ(water.alpha(), 0.0f);
  EXPECT_EQ(bubbles.alpha(), 0.0f);
}

TEST_F(KitchenRoom, TheRunningWaterItselfTurnsTheTapOff) {
  tap("TapOn");
  runFor(0.3);
  tap("WaterFromTap");
  // The flag shows that the tap was taken as turning off; the hidden stream alone would not tell
  // how it came about.
  EXPECT_TRUE(kitchen()._Stop);
  EXPECT_FALSE(image("WaterFromTap").enabled());
}

TEST_F(KitchenRoom, ClosingTheFridgeFreezesTheFoodAndOpeningMakesItTouchableWithoutGravity) {
  SceneObject& cheese = obj("Cheese");
  body("Cheese").gravityScale = 1.0f;  // as if just dropped there
  body("Cheese").velocity = {0.3f, 0.0f};
  // DoorOpen is the door standing open, so tapping it closes the fridge, and tapping DoorClose
  // opens it.
  tap("DoorOpen");
  EXPECT_TRUE(obj("DoorClose").activeSelf());
  // The lookup passes over inactive objects, so finding nothing here means the open door was
  // switched off. It is still there and comes back later.
  EXPECT_FALSE(engine->find("DoorOpen"));
  EXPECT_EQ(playing(), objectSound(16));
  // Guards the loops below, which would pass without checking anything if the lists were empty.
  EXPECT_GT(kitchen().bxc.size(), 6u);  // the shelves and the food on them
  for (auto& c : kitchen().bxc) EXPECT_FALSE(c->enabled()) << c->object().name();
  for (auto& b : kitchen().rb) {
    EXPECT_EQ(b->gravityScale, 0.0f) << b->object().name();
    EXPECT_EQ(b->velocity, glm::vec2(0.0f)) << b->object().name();
  }
  // Noted after closing. With the speed and gravity given above, the cheese would move far more
  // than the tolerance within a second if it were not frozen.
  const glm::vec3 where = cheese.position();
  runFor(1.0);
  EXPECT_NEAR(glm::distance(cheese.position(), where), 0.0f, 1e-3f);

  // Behind the closed door the food cannot be picked up.
  carry(canvasOf(cheese), canvasOf(cheese) + glm::vec2(300, 0));
  EXPECT_FALSE(drag().draggedObject);
  input().release();
  step(2);

  tap("DoorClose", {0, -100});
  EXPECT_TRUE(obj("DoorOpen").activeSelf());
  for (auto& c : kitchen().bxc) EXPECT_TRUE(c->enabled()) << c->object().name();
  // Opening does not bring back the gravity of 1 set at the start; with it, the food would be
  // pulled down again.
  EXPECT_EQ(body("Cheese").gravityScale, 0.0f);
  runFor(1.0);
  // No gravity: it stays on its shelf (the shelf, solid again, only nudges it out of its skin).
  EXPECT_NEAR(glm::distance(cheese.position(), where), 0.0f, 0.05f);
  carry(canvasOf(cheese), {-200, -420});
  EXPECT_EQ(drag().draggedObject.get(), &cheese);
}

TEST_F(KitchenRoom, FoodPutBackOnAFridgeShelfStaysThereAndIsFrozenWithTheRest) {
  SceneObject& cake = obj("Cake");
  // Taking it out first makes the later parent check mean something: the cake has to be adopted by
  // the shelf anew.
  drop(canvasOf(cake), {-200, -420});  // onto the floor
  EXPECT_EQ(cake.parent(), &obj("ItemParent"));
  drop(canvasOf(cake), at("ShelfTop") + glm::vec2(0, 70));
  EXPECT_EQ(cake.parent(), &obj("ShelfTop"));
  EXPECT_EQ(body("Cake").gravityScale, 0.0f);
  const glm::vec3 resting = cake.position();
  runFor(1.0);
  EXPECT_NEAR(glm::distance(cake.position(), resting), 0.0f, 1e-3f);
  // Closing must also reach food that left the fridge and came back, not just what never moved.
  tap("DoorOpen");
  EXPECT_FALSE(cake.getComponent<BoxCollider2D>()->enabled());
}

// A shelf holds what rests on it however crowded it is: things squeezed in between others neither
// push them away nor creep themselves.
TEST_F(KitchenRoom, FoodOnACrowdedFridgeShelfStaysWhereItWasPut) {
  // The item is let go midway between its left and right neighbours, and the named shelf must take
  // it.
  struct Case {
    const char* item;
    const char* shelf;
    const char* left;
    const char* right;
  } cases[] = {
      {"Banana", "ShelfTop", "MilkBottle", "JuiceBox"},
      {"Cake", "ShelfBottom", "JuiceBottle", "Cheese"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Each case gets a fresh room, so what the first one moved cannot crowd or empty the shelf of
    // the second.
    ASSERT_TRUE(engine->loadSceneNow("4.Kitchen").empty());
    step(2);
    const glm::vec2 between = (at(c.left) + at(c.right)) / 2.0f;
    drop(canvasOf(obj(c.item)), between);
    ASSERT_EQ(obj(c.item).parent(), &obj(c.shelf));
    // Positions are copied once things have settled and serve as the reference for both waits
    // below.
    std::vector<std::pair<std::string, glm::vec2>> put;
    for (size_t i = 0; i < obj(c.shelf).childCount(); ++i) {
      SceneObject& o = *obj(c.shelf).child(i);
      put.emplace_back(o.name(), canvasOf(o));
    }
    ASSERT_EQ(put.size(), 3u);
    // The item joined the shelf last, so it is the last child and the last entry.
    EXPECT_LT(glm::distance(put.back().second, between), 60.0f) << "it lies about where it was let go";
    // The waits add up to 40 seconds against the same starting positions, so even a slow creep
    // adds up and shows.
    for (double seconds : {10.0, 30.0}) {
      runFor(seconds);
      for (auto& [name, where] : put)
        EXPECT_LT(glm::distance(at(name), where), 1.0f) << name << " after " << seconds << " s more";
      ASSERT_EQ(obj(c.shelf).childCount(), 3u) << "nothing left the shelf";
    }
    // Taken off again it is a prop like any other: let go in the air, it falls.
    drop(at(c.item), {-200.0f, -250.0f}, 2.0);
    EXPECT_EQ(obj(c.item).parent(), &obj("ItemParent"));
    // A kinematic body ignores gravity, so one left that way after leaving the shelf would hang in
    // the air.
    EXPECT_FALSE(body(c.item).isKinematic);
    EXPECT_LT(at(c.item).y, -300.0f);
  }
}

TEST_F(KitchenRoom, ACharacterDroppedOnAFridgeShelfKeepsItsFaceAndItsGravity) {
  SceneObject& boy = obj("Boy1");
  drop(canvasOf(boy), at("ShelfTop") + glm::vec2(0, 120), 1.5);
  EXPECT_NE(boy.parent(), &obj("ShelfTop"));
  ASSERT_GT(boy.childCount(), 0u);
  // The face must still be the first child. The next check makes sure the shelf did not take it in
  // place of the whole character.
  EXPECT_EQ(boy.child(0)->name(), "Face");
  EXPECT_EQ(obj("ShelfTop").findChild("Face"), nullptr);
  EXPECT_NE(boy.getComponent<Rigidbody2D>()->gravityScale, 0.0f);
}

TEST_F(KitchenRoom, CharactersOfEveryKindLandingOnTheShelvesAreLeftAlone) {
  // Characters of the seated rooms and the shop corners may come into the kitchen too.
  for (const char* kind : {"Girl1_Sitting", "Man1_Shop"}) {
    SCOPED_TRACE(kind);
    std::string error;
    // A null result comes with a reason in the string, which the assertion prints.
    auto original = engine->loader().templateRoot(kind, error);
    ASSERT_TRUE(original) << error;
    for (const char* shelf : {"ShelfTop", "CabinetShelf"}) {
      SCOPED_TRACE(shelf);
      // A new copy for each shelf, so nothing the first landing changed carries over to the
      // second.
      SceneObject& character = *engine->instantiate(*original, &obj("ItemParent"), false);
      const size_t parts = character.childCount();
      character.setPosition(obj(shelf).position() + glm::vec3(0.0f, 1.5f, 0.0f));
      // Triggers would fall through the shelf. Solid colliders and gravity let the copy, placed
      // 1.5 units above, really land.
      for (auto* c : character.getComponentsInChildren<BoxCollider2D>()) c->isTrigger = false;
      character.getComponent<Rigidbody2D>()->gravityScale = 1.0f;
      runFor(1.5);
      EXPECT_EQ(character.parent(), &obj("ItemParent"));
      EXPECT_EQ(character.childCount(), parts);
      // Food on a shelf loses its gravity; a character must keep it, or it would float when moved
      // away.
      EXPECT_NE(character.getComponent<Rigidbody2D>()->gravityScale, 0.0f);
      character.destroy();
      step();
    }
  }
}

TEST_F(KitchenRoom, TheBreadBoardCutsOneSliceAtATime) {
  SceneObject& board = obj("BreadPosition");
  tap("Loaf");
  ASSERT_EQ(board.childCount(), 1u);
  SceneObject& slice = *board.child(0);
  EXPECT_EQ(slice.tag(), "CanEat");
  EXPECT_EQ(slice.localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(kitchen()._tempBreadSlice.get(), &slice);
  EXPECT_EQ(playing(), objectSound(24));

  // While the slice lies on the board, a second tap only logs. The text is matched exactly, spaces
  // included.
  tap("Loaf");
  EXPECT_TRUE(log::contains(LogLevel::Info, "Finish First Slice Than Make Other "));
  EXPECT_EQ(board.childCount(), 1u);

  drop(canvasOf(slice), {300, -420});  // taken away
  // Leaving the board is what frees it for the next slice; the first one need not be eaten.
  EXPECT_EQ(board.childCount(), 0u);
  tap("Loaf");
  EXPECT_EQ(board.childCount(), 1u);
  // The first slice still exists on the floor, so a different address really means a new object.
  EXPECT_NE(board.child(0), &slice);
}

TEST_F(KitchenRoom, TheMilkMachineFillsItsCupAndIsBusyForTwoAndAHalfSeconds) {
  auto& button = *obj("MilkMachine").getComponent<Button>();
  tap("MilkMachine", {0, 100});
  EXPECT_TRUE(image("Falling").enabled());
  EXPECT_TRUE(image("Falling_Colliding").enabled());
  EXPECT_FALSE(button.enabled());
  EXPECT_EQ(sprite("Cup"), "MilkCup_Full");
  EXPECT_EQ(playing(), objectSound(5));
  // 2.4 s and then 0.2 s lie on either side of the two and a half seconds, so a pour that ends too
  // early fails as well as one that ends too late.
  runFor(2.4);
  EXPECT_TRUE(image("Falling").enabled());
  runFor(0.2);
  EXPECT_FALSE(image("Falling").enabled());
  EXPECT_FALSE(image("Falling_Colliding").enabled());
  EXPECT_TRUE(button.enabled());
  EXPECT_EQ(sprite("Cup"), "MilkCup_Full");  // nothing here empties it
}

// Adds the steps the coffee tests share: setting the mug down on the machine and starting the
// pour. putMugOnMachine asserts that the machine became the mug's parent, so a failed drop shows
// up at once.
class CoffeeRoom : public KitchenRoom {
 protected:
  SceneObject& machine() { return obj("CoffeeMachine"); }
  SceneObject& mug() { return obj("Mug"); }
  glm::vec2 aboveTray() { return canvasOf(machine()) + glm::vec2(0, -20); }
  void putMugOnMachine() {
    drop(canvasOf(mug()), aboveTray());
    ASSERT_EQ(mug().parent(), &machine());
  }
  // The tap lands 130 units above the spot where the mug is let go, so that it reaches the machine
  // and not the cup.
  void tapMachine() { tap("CoffeeMachine", {-40, 110}); }
};

TEST_F(CoffeeRoom, ACupDroppedOnTheMachineBecomesItsFirstChildAndIsFullASecondAfterATap) {
  putMugOnMachine();
  EXPECT_EQ(machine().child(0), &mug());
  // The machine remembers the cup's component apart from the parent link, which is why it can
  // still find a cup that was moved elsewhere.
  EXPECT_EQ(machine().getComponent<CoffeeMachine>()->tempCup.get(), mug().getComponent<CoffeeCups_WaterGlass>());
  EXPECT_TRUE(log::contains(LogLevel::Info, "Collision"));

  tapMachine();
  EXPECT_TRUE(image("CoffeeStream").enabled());
  EXPECT_FALSE(machine().getComponent<Button>()->enabled());
  EXPECT_EQ(playing(), objectSound(5));
  // Still empty at 0.9 s and full after 0.2 s more: the sprite changes when the pour ends, not
  // when it starts.
  runFor(0.9);
  EXPECT_EQ(sprite("Mug"), "Mug_Empty");
  runFor(0.2);
  EXPECT_EQ(sprite("Mug"), "Mug_Full");
  EXPECT_EQ(mug().size(), glm::vec2(image("Mug").sprite->width, image("Mug").sprite->height));
  EXPECT_FALSE(image("CoffeeStream").enabled());
  EXPECT_TRUE(machine().getComponent<Button>()->enabled());
}

TEST_F(CoffeeRoom, ACupDraggedAwayDuringThePourIsFilledWhereItIs) {
  putMugOnMachine();
  tapMachine();
  // The finger stays down while the pour ends. The cup is no longer at the machine, so it must be
  // filled through the remembered reference and without ending the drag.
  carry(canvasOf(mug()), {-150, -400});
  runFor(1.1);
  EXPECT_EQ(drag().draggedObject.get(), &mug());
  EXPECT_EQ(sprite("Mug"), "Mug_Full");
  input().release();
  step();
}

TEST_F(CoffeeRoom, WhateverLandsOnTheMachineBringsItsCupBackWhereItStandsOnScreen) {
  putMugOnMachine();
  drop(canvasOf(mug()), {-200, -420});
  const glm::vec3 onFloor = mug().position();
  EXPECT_NE(mug().parent(), &machine());
  // The teapot is no cup, yet its landing makes the machine take its remembered mug as a child
  // again. Only the parent changes: the mug stays at its place on the floor, within a small
  // tolerance.
  drop(at("Teapot"), aboveTray());
  EXPECT_EQ(mug().parent(), &machine());
  EXPECT_EQ(machine().child(0), &mug());
  EXPECT_NEAR(glm::distance(mug().position(), onFloor), 0.0f, 0.05f);
}

TEST_F(CoffeeRoom, ABinnedCupIsForgottenAndTheMachineStillPours) {
  putMugOnMachine();
  // Destroying the mug empties the machine's reference to it. The pour must then run to its end
  // without a cup, free the button and log no error.
  mug().destroy();
  step();
  tapMachine();
  runFor(1.2);
  EXPECT_FALSE(machine().getComponent<CoffeeMachine>()->tempCup);
  EXPECT_TRUE(machine().getComponent<Button>()->enabled());
  for (auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(KitchenRoom, FruitDroppedIntoTheJugIsLetGoAtOnceAndSitsInIt) {
  SceneObject& orange = obj("Orange");
  carry(canvasOf(orange), at("Jug"));
  EXPECT_FALSE(drag().draggedObject);  // let go while the finger is still down
  EXPECT_EQ(orange.parent(), &obj("Jug"));
  EXPECT_EQ(orange.localPosition(), glm::vec3(-7.0f, -14.0f, 0.0f));
  // With its collider and its body both off, the fruit can neither be picked up again nor pushed
  // out of its fixed place in the jug.
  EXPECT_FALSE(orange.getComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(body("Orange").simulated);
  // The finger is still down and moves on; the fruit must not follow, as the jug has already ended
  // the drag.
  input().move({0, -300});
  step(3);
  input().release();
  runFor(1.0);
  EXPECT_EQ(orange.parent(), &obj("Jug"));
  EXPECT_EQ(orange.localPosition(), glm::vec3(-7.0f, -14.0f, 0.0f));
}

TEST_F(KitchenRoom, TheCabinetShelfTakesWhatIsPutOnItButIgnoresPlayers) {
  struct Case {
    const char* tag;
    bool taken;
  } cases[] = {{"CanEat", true}, {"Player", false}};
  // Paired with the cases by index and given their tags below, so the tag decides and not the kind
  // of food.
  const char* foods[] = {"Cheese", "Banana"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].tag);
    SceneObject& food = obj(foods[i]);
    food.setTag(cases[i].tag);
    // Otherwise the "Done" logged for the first food would still be there when the second is
    // checked for its absence.
    log::clearCaptured();
    carry(canvasOf(food), at("CabinetShelf") + glm::vec2(i == 0 ? -60 : 60, 80));
    input().release();
    // Waits up to 60 frames for the shelf to take the food and stops once it has. For the refused
    // one, all 60 pass.
    for (int frame = 0; frame < 60 && food.parent() != &obj("Cabinet"); ++frame) step();
    if (cases[i].taken) {
      ASSERT_EQ(food.parent(), &obj("Cabinet"));
      // Siblings are drawn in order, so this index places the food over what comes before it and
      // behind the cabinet's front.
      EXPECT_EQ(food.siblingIndex(), 4);  // among its things, before its front
      runFor(1.0);
      EXPECT_EQ(food.parent(), &obj("Cabinet"));
      EXPECT_EQ(body(foods[i]).gravityScale, 0.0f);
      EXPECT_TRUE(log::contains(LogLevel::Info, "Done"));
    } else {
      EXPECT_NE(food.parent(), &obj("Cabinet"));
      EXPECT_FALSE(log::contains(LogLevel::Info, "Done"));
    }
  }
}

TEST_F(KitchenRoom, TapHandlersLogWhatFailsAndKeepWhatWasDone) {
  // With the reference emptied, the handler fails partway through, after it has already played its
  // click.
  kitchen().Carpet.reset();
  tap("Carpet");
  EXPECT_TRUE(playingAClick());  // the click came before the failing step
  bool logged = false;
  for (auto& line : log::captured()) logged = logged || line.level == LogLevel::Error;
  EXPECT_TRUE(logged);

  // A missing design is named, and nothing changes.
  log::clearCaptured();
  kitchen()._pics.clear();
  const std::string before = sprite("Pic");
  tap("Pic");
  EXPECT_EQ(sprite("Pic"), before);
  // The message gives the object's path, the list and the index, so a gap in the scene's data can
  // be found from the log.
  EXPECT_TRUE(log::contains(LogLevel::Error, "Kitchen on \"Canvas/Room\": _pics has no entry 0"));

  // Other arguments only click.
  kitchen().CarpetClicked(3);
  kitchen().PlantClicked(0);
  kitchen().SinkController(7);
  EXPECT_EQ(kitchen()._tempCarpetIndex, 0);
  EXPECT_EQ(kitchen()._tempFlowerIndex, 0);
  EXPECT_FALSE(kitchen()._Start || kitchen()._Stop);
}

TEST_F(KitchenRoom, TheRoomSelectionLeadsHereAndTheHomeButtonBack) {
  // Leaves the kitchen that SetUp loaded, so coming back through the button is a real change of
  // scene.
  ASSERT_TRUE(engine->loadSceneNow("2.Selection").empty());
  step();
  SceneObject& button = obj("Room_Kitchen");
  EXPECT_TRUE(button.getComponent<Button>()->interactable);
  tapAt(canvasOf(button));
  step();
  ASSERT_EQ(engine->activeSceneName(), "4.Kitchen");
  // The shared instance must be the newly loaded room's component, not the one from the kitchen
  // that was left.
  EXPECT_EQ(Kitchen::Instance.get().get(), engine->find("Room")->getComponent<Kitchen>());
  tap("HomeButton");
  step();
  EXPECT_EQ(engine->activeSceneName(), "2.Selection");
}

}  // namespace

namespace {

TEST_F(KitchenRoom, RubbishDroppedIntoTheBinIsSwallowed) {
  // The reference turns empty when its object is destroyed, so it can still be tested at the end,
  // where a plain reference would dangle.
  ObjectRef peel(&obj("BananaPeel"));
  SceneObject& bin = obj("Bin");
  carry(canvasOf(*peel), canvasOf(bin));
  ASSERT_TRUE(peel);
  EXPECT_EQ(peel->parent(), &bin);
  // The bin takes the peel while the finger is still down and ends the drag itself; the release
  // afterwards must not undo that.
  EXPECT_FALSE(drag().draggedObject);
  input().release();
  runFor(3.0);
  EXPECT_FALSE(peel);  // gone with the bin's animation
}

}  // namespace
