// The shipped eating room ("8.EatingRoom") played with the pointer: the radio, the worms, the
// cracker, the stove's fires and food, the fridge door, and a girl at the table eating.
#include <glm/glm.hpp>
#include <string>

#include "core/DragAndDropVantor.h"
#include "core/characters/NookvilleCharacters.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "scenes/eating/EatingScene.h"
#include "tests/support/RoomTest.h"

using namespace nook;
using namespace nook::test;

namespace {

class EatingRoom : public RoomTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine->loadSceneNow("8.EatingRoom").empty());
    step(2);
    log::clearCaptured();
  }

  void letGo() {
    input().release();
    step();
  }

  EatingScene& room() { return *obj("Room").getComponent<EatingScene>(); }
  DragAndDropVantor& drag() { return *obj("DragController").getComponent<DragAndDropVantor>(); }
  Image& image(SceneObject& o) { return *o.getComponent<Image>(); }
  std::string sprite(const std::string& name) {
    const auto& s = image(obj(name)).sprite;
    return s ? s->name : std::string("(none)");
  }
  BoxCollider2D& collider(const std::string& name) { return *obj(name).getComponent<BoxCollider2D>(); }
  // The clip the sound manager plays, if any.
  std::string playing() {
    AudioSource& s = *obj("SoundManager").getComponent<AudioSource>();
    return s.isPlaying() && s.clip ? s.clip->name : std::string("(silence)");
  }
  bool anyError() {
    for (auto& line : log::captured())
      if (line.level == LogLevel::Error) return true;
    return false;
  }
  // Cooks the food on pan `index` with a tap on it.
  void cook(const std::string& food) { tap(food); }
  // The girl who sits at the table when the room opens: her mouth, in canvas units.
  glm::vec2 girlsMouth() { return canvasOf(*obj("Girl2").findChild("Face")); }
};

TEST_F(EatingRoom, TheRadioPlaysARandomLoopingTuneInsteadOfTheRoomSoundAndTapsAlwaysToggleIt) {
  SceneObject& radio = obj("Radio");
  auto& dance = *radio.getComponent<Animation>();
  auto& tune = *radio.getComponent<AudioSource>();
  AudioSource& ambience = *engine->find("RoomSound")->getComponent<AudioSource>();
  EXPECT_TRUE(ambience.isPlaying());

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    tap("Radio");
    ASSERT_TRUE(dance.isPlaying());
    ASSERT_TRUE(tune.isPlaying());
    ASSERT_TRUE(tune.clip);
    bool known = false;
    for (auto& c : room().radioClips) known = known || c == tune.clip;
    EXPECT_TRUE(known) << tune.clip->name;
    EXPECT_FALSE(engine->find("RoomSound"));  // silenced with its object
    // Past the longest tune it still plays, so the next tap switches it off.
    runFor(round == 0 ? 4.5 : 0.5);
    EXPECT_TRUE(dance.isPlaying());
    EXPECT_TRUE(tune.isPlaying());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(image(*radio.child(i)).enabled()) << i;

    tap("Radio");
    EXPECT_FALSE(dance.isPlaying());
    EXPECT_FALSE(tune.isPlaying());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(image(*radio.child(i)).enabled()) << i;
    ASSERT_TRUE(engine->find("RoomSound"));
    EXPECT_TRUE(ambience.isPlaying());  // back from the start
  }
}

TEST_F(EatingRoom, ATappedWormIsFlatForFiveSecondsThenGrowsBackInTenStepsAndIsTappableAgain) {
  SceneObject& worm = obj("Worm1");
  const float width = worm.localScale().x;
  tap("Worm1");
  const double tapped = engine->time().time;
  EXPECT_EQ(worm.localScale(), glm::vec3(width, 0.0f, 1.0f));  // z kept at 1
  EXPECT_EQ(obj("Worm2").localScale().y, 1.0f);                // the other one stays up
  runFor(4.9);
  EXPECT_EQ(worm.localScale().y, 0.0f);
  tapAt(at("Worm1") + glm::vec2(0, 40));  // flat: nothing there to tap
  // Ten steps of 0.1, one every 0.1 s.
  int steps = 0;
  float last = 0.0f;
  for (int frame = 0; frame < 120 && worm.localScale().y < 1.0f; ++frame) {
    step();
    const float y = worm.localScale().y;
    if (y != last) {
      ++steps;
      EXPECT_NEAR(y - last, 0.1f, 1e-3f);
      last = y;
    }
  }
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(worm.localScale(), glm::vec3(width, 1.0f, 1.0f));
  EXPECT_NEAR(engine->time().time - tapped, 6.0, 0.1);
  runFor(0.3);
  EXPECT_EQ(worm.localScale().y, 1.0f);

  tap("Worm1", {0, 40});
  EXPECT_EQ(worm.localScale().y, 0.0f);
}

TEST_F(EatingRoom, AWormTappedWhileItGrowsDucksAgainForTheWholeFiveSeconds) {
  SceneObject& worm = obj("Worm2");
  tap("Worm2", {0, 40});
  runFor(5.55);
  ASSERT_GT(worm.localScale().y, 0.2f);
  ASSERT_LT(worm.localScale().y, 1.0f);
  tap("Worm2", {0, 15});  // on what shows of it
  EXPECT_EQ(worm.localScale().y, 0.0f);
  runFor(4.9);
  EXPECT_EQ(worm.localScale().y, 0.0f);  // no earlier routine growing it meanwhile
  runFor(1.2);
  EXPECT_EQ(worm.localScale().y, 1.0f);
}

TEST_F(EatingRoom, TheCrackerSwapsItsTwoFacesOnEachTap) {
  SceneObject& one = obj("Face1");
  SceneObject& two = *obj("Cracker").findChild("Face2");
  for (int i = 0; i < 3; ++i) {
    tap("Cracker");
    EXPECT_EQ(one.activeSelf(), i % 2 == 1);
    EXPECT_EQ(two.activeSelf(), i % 2 == 0);
  }
}

TEST_F(EatingRoom, AStoveKnobLightsItsFireWithItsCrackleAndTurnsItOff) {
  struct Case {
    const char* knob;
    const char* fire;
    const char* other;
  } cases[] = {{"Knob0", "Fire0", "Fire1"}, {"Knob1", "Fire1", "Fire0"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.knob);
    SceneObject& fire = obj(c.fire);
    auto& flames = *fire.getComponent<Animation>();
    auto& crackle = *fire.getComponent<AudioSource>();
    tap(c.knob);
    EXPECT_TRUE(flames.isPlaying());
    EXPECT_TRUE(crackle.isPlaying());
    EXPECT_FALSE(obj(c.other).getComponent<Animation>()->isPlaying());
    runFor(2.5);  // past the crackle's length
    EXPECT_TRUE(flames.isPlaying());
    EXPECT_TRUE(crackle.isPlaying());
    EXPECT_TRUE(image(*fire.child(0)).enabled());
    EXPECT_TRUE(image(*fire.child(1)).enabled());
    tap(c.knob);
    EXPECT_FALSE(flames.isPlaying());
    EXPECT_FALSE(crackle.isPlaying());
    EXPECT_FALSE(image(*fire.child(0)).enabled());
    EXPECT_FALSE(image(*fire.child(1)).enabled());
  }
}

TEST_F(EatingRoom, RawFoodCooksAtATapAndCanThenBePickedUpButNotCookedAgain) {
  struct Case {
    const char* food;
    const char* raw;
    const char* cooked;
  } cases[] = {{"Egg", "Egg_Raw", "Egg_Fried"}, {"Drumstick", "Drumstick_Raw", "Drumstick_Cooked"}};
  for (int i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.food);
    SceneObject& food = obj(c.food);
    EXPECT_EQ(sprite(c.food), c.raw);
    EXPECT_EQ(food.tag(), "CanEat");
    // Raw, it stays in its pan.
    carry(canvasOf(food), canvasOf(food) + glm::vec2(0, 200));
    EXPECT_FALSE(drag().draggedObject);
    letGo();

    AudioSource& sizzle = *obj(i == 0 ? "Pan0" : "Pan1").getComponent<AudioSource>();
    EXPECT_EQ(sprite(c.food), c.raw);  // the press above was not a tap on it
    tap(c.food);
    EXPECT_EQ(sprite(c.food), c.cooked);
    EXPECT_TRUE(sizzle.isPlaying());
    EXPECT_TRUE(collider(c.food).enabled());
    EXPECT_FALSE(food.getComponent<Button>()->enabled());

    // Tapped again it is only picked up and put back: it stays cooked, in its pan.
    runFor(2.1);  // the sizzle is over
    EXPECT_FALSE(sizzle.isPlaying());
    const glm::vec3 inPan = food.position();
    tap(c.food);
    runFor(0.5);
    EXPECT_FALSE(sizzle.isPlaying());
    EXPECT_EQ(sprite(c.food), c.cooked);
    EXPECT_NEAR(glm::distance(food.position(), inPan), 0.0f, 0.1f);

    carry(canvasOf(food), canvasOf(food) + glm::vec2(0, 200));
    EXPECT_EQ(drag().draggedObject.get(), &food);
    letGo();
    runFor(0.5);
  }
  EXPECT_FALSE(anyError());
}

TEST_F(EatingRoom, TheGirlAtTheTableEatsTheFriedEggBiteByBiteAndTheDrumstickDownToItsBone) {
  SceneObject& girl = obj("Girl2");
  EXPECT_EQ(girl.getComponent<Rigidbody2D>()->gravityScale, 0.0f);  // seated when the room opens
  EXPECT_EQ(girl.position().y, obj("ChairLeft").position().y + 0.5f);

  cook("Egg");
  ObjectRef egg(&obj("Egg"));
  carry(canvasOf(*egg), girlsMouth());
  EXPECT_TRUE(egg->getComponent<Animator>()->enabled());
  runFor(0.5);
  EXPECT_EQ(sprite("Egg"), "Egg_Bite1");
  runFor(1.0);
  EXPECT_FALSE(egg);  // eaten up
  letGo();

  cook("Drumstick");
  ObjectRef leg(&obj("Drumstick"));
  carry(canvasOf(*leg), girlsMouth());
  runFor(1.0);
  ASSERT_TRUE(leg);
  EXPECT_EQ(sprite("Drumstick"), "Drumstick_Bone");
  EXPECT_EQ(leg->tag(), "BinItem");  // the bone is rubbish now
  letGo();

  // ... and the bin takes it.
  runFor(1.0);
  carry(canvasOf(*leg), at("Bin"));
  EXPECT_EQ(leg->parent(), &obj("Bin"));
  letGo();
  runFor(3.0);
  EXPECT_FALSE(leg);
  EXPECT_FALSE(anyError());
}

TEST_F(EatingRoom, ABoyFromThePanelTakesTheFreeChairAndTheTakenOneStaysHers) {
  SceneObject& boy = obj("Boy1");
  carry(canvasOf(boy), at("ChairRight") + glm::vec2(0, 60));
  letGo();
  runFor(1.0);
  auto& seated = *boy.getComponent<NookvilleCharacters>();
  EXPECT_TRUE(seated.isSitting);
  EXPECT_EQ(seated.TempChair.get(), &obj("ChairRight"));
  EXPECT_NEAR(boy.position().y, obj("ChairRight").position().y + 0.5f, 1e-4f);
  EXPECT_FALSE(collider("ChairRight").enabled());  // no second child on it
  EXPECT_FALSE(collider("ChairLeft").enabled());   // the girl's

  SceneObject& girl = *boy.parent()->findChild("Girl2");
  EXPECT_EQ(girl.getComponent<NookvilleCharacters>()->TempChair.get(), &obj("ChairLeft"));
}

TEST_F(EatingRoom, FoodLetGoAtASeatedBoysMouthIsEatenWithoutPushingHimOffHisChair) {
  // Out of the panel and seated, his colliders are solid, unlike the girl's.
  SceneObject& boy = obj("Boy1");
  carry(canvasOf(boy), at("ChairRight") + glm::vec2(0, 60));
  letGo();
  runFor(1.0);
  ASSERT_TRUE(boy.getComponent<NookvilleCharacters>()->isSitting);
  ASSERT_FALSE(boy.getComponent<BoxCollider2D>()->isTrigger);
  const glm::vec3 seat = boy.position();

  cook("Egg");
  ObjectRef egg(&obj("Egg"));
  carry(canvasOf(*egg), canvasOf(*boy.findChild("Face")));
  letGo();
  EXPECT_TRUE(egg->getComponent<Animator>()->enabled());  // the release is not a pull away
  for (int i = 0; i < 8; ++i) {
    runFor(0.25);
    SCOPED_TRACE(i);
    EXPECT_NEAR(glm::distance(boy.position(), seat), 0.0f, 1e-4f);
    EXPECT_EQ(boy.getComponent<Rigidbody2D>()->velocity, glm::vec2(0.0f));
  }
  EXPECT_FALSE(egg);  // eaten up
  EXPECT_FALSE(anyError());
}

TEST_F(EatingRoom, ClosingTheFridgeDisablesTheCollidersGatheredAtStartWhereverTheyAreNow) {
  EatingScene& r = room();
  ASSERT_EQ(r.tempColliders.size(), 6u);  // two shelves and the four things on them
  ObjectRef yogurt(&obj("Yogurt"));
  SceneObject& milk = obj("Milk");

  // The milk is taken out onto the table; the yogurt is eaten up, empty cup and all.
  carry(canvasOf(milk), at("TableTop") + glm::vec2(-40, 90));
  letGo();
  runFor(1.0);
  ASSERT_NE(milk.parent(), &obj("ShelfTop"));
  yogurt->destroy();
  step();
  ASSERT_FALSE(yogurt);

  tap("DoorOpen");
  EXPECT_EQ(playing(), "Door");
  EXPECT_FALSE(image(obj("DoorOpen")).enabled());
  EXPECT_TRUE(image(obj("DoorClose")).enabled());
  for (auto& c : r.tempColliders) {
    if (c) { EXPECT_FALSE(c->enabled()) << c->object().name(); }
  }
  EXPECT_FALSE(milk.getComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(anyError());  // the eaten yogurt's collider is skipped

  // Behind the closed door nothing can be taken, and on the table the milk can't either.
  carry(at("Juice"), {300, -100});
  EXPECT_FALSE(drag().draggedObject);
  letGo();
  carry(canvasOf(milk), {300, -100});
  EXPECT_FALSE(drag().draggedObject);
  letGo();

  runFor(0.5);
  tap("DoorClose", {0, -100});
  EXPECT_EQ(playing(), "Door");
  EXPECT_TRUE(image(obj("DoorOpen")).enabled());
  EXPECT_FALSE(image(obj("DoorClose")).enabled());
  for (auto& c : r.tempColliders) {
    if (c) { EXPECT_TRUE(c->enabled()) << c->object().name(); }
  }
  carry(at("Juice"), {300, -100});
  EXPECT_EQ(drag().draggedObject.get(), &obj("Juice"));
  letGo();
}

TEST_F(EatingRoom, BoxColliderStatusSwitchesTheGatheredCollidersEitherWay) {
  EatingScene& r = room();
  r.BoxColliderStatus(false);
  for (auto& c : r.tempColliders) EXPECT_FALSE(c->enabled()) << c->object().name();
  r.BoxColliderStatus(true);
  for (auto& c : r.tempColliders) EXPECT_TRUE(c->enabled()) << c->object().name();
}

TEST_F(EatingRoom, HandlersGivenAnIndexBeyondTheirListsChangeNothingAndNameTheList) {
  EatingScene& r = room();
  r.WarmClicked(2);
  r.FireClicked(-1);
  r.ChangeFoodSprite(5);
  EXPECT_TRUE(log::contains(LogLevel::Error, "EatingScene on \"Canvas/Room\": warms has no entry 2"));
  EXPECT_TRUE(log::contains(LogLevel::Error, "EatingScene on \"Canvas/Room\": fire has no entry -1"));
  EXPECT_TRUE(log::contains(LogLevel::Error, "EatingScene on \"Canvas/Room\": food has no entry 5"));
  EXPECT_EQ(obj("Worm1").localScale().y, 1.0f);
  EXPECT_FALSE(obj("Fire0").getComponent<Animation>()->isPlaying());
  EXPECT_EQ(sprite("Egg"), "Egg_Raw");

  // A worm that has gone (or a radio without tunes) is reported the same way.
  obj("Worm2").destroy();
  step();
  log::clearCaptured();
  r.WarmClicked(1);
  EXPECT_TRUE(log::contains(LogLevel::Error, "EatingScene on \"Canvas/Room\": warms entry 1 is gone"));
  r.radioClips.clear();
  r.RadioClicked();
  EXPECT_TRUE(log::contains(LogLevel::Error, "EatingScene on \"Canvas/Room\": radioClips is empty"));
  EXPECT_FALSE(obj("Radio").getComponent<Animation>()->isPlaying());
  EXPECT_TRUE(engine->find("RoomSound"));
}

TEST_F(EatingRoom, TheRoomSelectionLeadsHereAndTheHomeButtonBack) {
  ASSERT_TRUE(engine->loadSceneNow("2.Selection").empty());
  step();
  SceneObject& button = obj("Room_EatingRoom");
  EXPECT_TRUE(button.getComponent<Button>()->interactable);
  tapAt(canvasOf(button));
  step();
  ASSERT_EQ(engine->activeSceneName(), "8.EatingRoom");
  tap("HomeButton");
  step();
  EXPECT_EQ(engine->activeSceneName(), "2.Selection");
}

}  // namespace

namespace {

TEST_F(EngineTest, TheContentCheckNamesARadioThatStopsByItselfAndFoodWithoutItsCookedLook) {
  auto r = engine->loader().checkSceneFile(fixturePath("scenes/EatingCheck.json"));
  const std::string at = "tests/fixtures/scenes/EatingCheck.json: /objects/0/components/0/";
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0], at + "cookedFood: has 0 entries for 1 foods");
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_EQ(r.warnings[0],
            at + "radio: the radio's clip \"Egg_Bites\" does not loop: a tap after it ends starts it again");
}

}  // namespace
