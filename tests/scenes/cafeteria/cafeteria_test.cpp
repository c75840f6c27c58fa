// The shipped cafeteria ("6.Cafeteria") played with the pointer: the oven and its hint, baking,
// the juicer, the main door and the coffee machine.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/DragAndDropVantor.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/Device.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/cafeteria/Cafeteria.h"
#include "scenes/cafeteria/OvenItemController.h"
#include "scenes/sound/SoundManager.h"
#include "tests/support/RoomTest.h"

using namespace nook;
using namespace nook::test;

namespace {

class CafeteriaRoom : public RoomTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    enter();
  }
  void enter() {
    ASSERT_TRUE(engine->loadSceneNow("6.Cafeteria").empty());
    step(2);
    log::clearCaptured();
  }


  void drop(glm::vec2 from, glm::vec2 to, double settle = 0.5) {
    carry(from, to);
    input().release();
    step();
    runFor(settle);
  }
  // The oven's cavity, where an item is dropped in.
  glm::vec2 cavity() { return at("OvenLight"); }

  Cafeteria& cafe() { return *obj("Room").getComponent<Cafeteria>(); }
  DragAndDropVantor& drag() { return *obj("DragController").getComponent<DragAndDropVantor>(); }
  Image& image(const std::string& name) { return *obj(name).getComponent<Image>(); }
  std::string sprite(SceneObject& o) {
    const auto& s = o.getComponent<Image>()->sprite;
    return s ? s->name : std::string("(none)");
  }
  // Also finds what is inactive: the room's own children by name.
  SceneObject& found(const std::string& name) {
    SceneObject* o = obj("Room").findChild(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  static void expectNoErrors() {
    for (auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
  bool ovenOpen() { return !image("OvenDoorClose").enabled() && image("OvenDoorOpen").enabled(); }
  bool ovenTakes() { return obj("OvenInside").getComponent<BoxCollider2D>()->enabled(); }
  KeyValueStore& store() { return Device::current().store(); }
  std::string playing() {
    AudioSource& s = *obj("SoundManager").getComponent<AudioSource>();
    return s.isPlaying() && s.clip ? s.clip->name : std::string("(silence)");
  }
  std::string objectSound(int index) {
    SoundManager& m = *obj("SoundManager").getComponent<SoundManager>();
    const auto& clip = m.*SoundManager::objectSoundField(index);
    return clip ? clip->name : std::string("(none)");
  }
};

TEST_F(CafeteriaRoom, TheItemHintShowsOnTheDevicesFirstOvenOpeningOnly) {
  EXPECT_EQ(store().getInt("IsFirstTimeClicked", -1), 0);  // written when the room starts
  SceneObject& hint = found("OvenItemHint");
  EXPECT_FALSE(hint.activeSelf());

  tap("Oven");
  EXPECT_TRUE(ovenOpen());
  EXPECT_EQ(playing(), objectSound(48));
  EXPECT_TRUE(hint.activeSelf());
  EXPECT_EQ(store().getInt("IsFirstTimeClicked", -1), 1);

  tap("Oven");  // closing hides it
  EXPECT_FALSE(ovenOpen());
  EXPECT_FALSE(hint.activeSelf());
  tap("Oven");
  EXPECT_TRUE(ovenOpen());
  EXPECT_FALSE(hint.activeSelf());

  // Another visit, another run: the device remembers.
  restartEngine();
  enter();
  EXPECT_FALSE(ovenOpen());
  tap("Oven");
  EXPECT_TRUE(ovenOpen());
  EXPECT_FALSE(found("OvenItemHint").activeSelf());
  EXPECT_EQ(store().getInt("IsFirstTimeClicked", -1), 1);
}

TEST_F(CafeteriaRoom, ABunPutInTheOpenOvenBakesFiveSecondsAndComesBackWithinReach) {
  SceneObject& bun = obj("Bun1");
  SceneObject& inside = obj("OvenInside");
  const glm::vec2 home = at("Bun1");

  drop(home, cavity());  // closed: the oven takes nothing
  EXPECT_NE(bun.parent(), &inside);
  drop(at("Bun1"), home);

  tap("Oven");
  drop(at("Bun1"), cavity(), 0.1);
  ASSERT_EQ(bun.parent(), &inside);
  EXPECT_EQ(glm::vec2(bun.localPosition()), glm::vec2(-33.0f, 728.0f));
  EXPECT_FALSE(drag().draggedObject);
  EXPECT_FALSE(bun.getComponent<Rigidbody2D>()->simulated);
  EXPECT_FALSE(bun.getComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(ovenOpen());  // the door shut behind it
  EXPECT_TRUE(image("OvenLight").enabled());
  EXPECT_FALSE(found("OvenHint").activeSelf());
  EXPECT_FALSE(ovenTakes());
  EXPECT_EQ(sprite(bun), "Bun_Raw");

  runFor(4.5);
  EXPECT_EQ(bun.parent(), &inside);
  runFor(0.6);
  EXPECT_EQ(sprite(bun), "Bun_Baked");
  EXPECT_TRUE(ovenOpen());
  EXPECT_FALSE(image("OvenLight").enabled());
  EXPECT_TRUE(ovenTakes());
  ASSERT_EQ(bun.parent(), drag().ItemParent.get());
  EXPECT_EQ(glm::vec2(bun.localPosition()), glm::vec2(-1096.0f, 156.0f));
  Rigidbody2D& body = *bun.getComponent<Rigidbody2D>();
  EXPECT_TRUE(body.simulated);
  EXPECT_EQ(body.gravityScale, 0.0f);
  EXPECT_FALSE(bun.getComponent<BoxCollider2D>()->isTrigger);

  // It lies on the canvas, clear of the panel and of the oven's mouth, and stays there.
  runFor(1.0);
  const glm::vec2 out = at("Bun1");
  EXPECT_LT(std::abs(out.x), 900.0f);
  EXPECT_GT(out.y, -500.0f);
  EXPECT_LT(out.y, 230.0f);
  EXPECT_EQ(bun.parent(), drag().ItemParent.get());

  // A child picks it up again and carries it off.
  const glm::vec2 away(-250.0f, 50.0f);
  input().press(out);
  step(2);
  EXPECT_EQ(drag().draggedObject.get(), &bun);
  input().move(away);
  step(3);
  EXPECT_LT(glm::distance(at("Bun1"), away), 5.0f);
  input().release();
  step();
}

TEST_F(CafeteriaRoom, TheOvenBakesOneItemAtATimeEvenWithItsDoorOpenedByHand) {
  tap("Oven");
  drop(at("Bun1"), cavity(), 0.1);
  ASSERT_EQ(obj("Bun1").parent(), &obj("OvenInside"));

  runFor(1.0);
  tap("Oven");  // opened by hand while baking
  EXPECT_TRUE(ovenOpen());
  drop(at("Bun2"), cavity(), 0.5);
  EXPECT_NE(obj("Bun2").parent(), &obj("OvenInside"));
  EXPECT_EQ(sprite(obj("Bun2")), "Bun_Raw");

  runFor(4.0);
  EXPECT_EQ(sprite(obj("Bun1")), "Bun_Baked");
  EXPECT_EQ(obj("Bun1").parent(), drag().ItemParent.get());
  EXPECT_FALSE(ovenOpen());  // the end of baking turned the hand-opened door back
  EXPECT_FALSE(image("OvenLight").enabled());
  EXPECT_TRUE(ovenTakes());

  // The next bun goes in once the door is open again.
  tap("Oven");
  drop(at("Bun2"), cavity(), 0.1);
  EXPECT_EQ(obj("Bun2").parent(), &obj("OvenInside"));
  expectNoErrors();
}

TEST_F(CafeteriaRoom, EachJuicerRunTurnsTheFruitInTheJugIntoTheNextJuiceKind) {
  SceneObject& juice = obj("Juice");
  SceneObject& jug = obj("Jug");
  AudioSource& motor = *obj("Juicer").getComponent<AudioSource>();
  Animator& button = *obj("JuicerButton").getComponent<Animator>();
  const char* kinds[] = {"Juice_Orange", "Juice_Berry", "Juice_Green"};
  const char* fruit[] = {"Orange", "Strawberry", "Lemon"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(fruit[i]);
    SceneObject& f = obj(fruit[i]);
    drop(at(fruit[i]), at("Jug"));
    ASSERT_EQ(f.parent(), &jug);
    EXPECT_EQ(glm::vec2(f.localPosition()), glm::vec2(-7.0f, -14.0f));

    tap("JuicerButton");
    EXPECT_TRUE(cafe().juicerPlay);
    EXPECT_TRUE(motor.isPlaying());
    EXPECT_EQ(button.currentState(), "1");
    bool mirrored = false;
    for (int s = 0; s < 30; ++s) {
      step();
      mirrored = mirrored || juice.localScale().x < 0.0f;
    }
    EXPECT_TRUE(mirrored);     // the juice shakes
    EXPECT_TRUE(f.activeSelf());  // used when the juicer stops, not when it starts

    tap("JuicerButton");
    EXPECT_FALSE(motor.isPlaying());
    EXPECT_EQ(button.currentState(), "2");
    runFor(0.25);
    EXPECT_EQ(sprite(juice), kinds[i]);
    EXPECT_FALSE(f.activeSelf());
    EXPECT_EQ(juice.localScale(), glm::vec3(1.0f));
    // Only the fruit goes: the jug and its juice stay.
    EXPECT_TRUE(jug.activeInHierarchy());
    EXPECT_TRUE(juice.activeInHierarchy());
  }
  EXPECT_EQ(cafe()._tempjuice, 0);  // round again
  EXPECT_EQ(cafe()._Jug.get(), &jug);
  expectNoErrors();
}

TEST_F(CafeteriaRoom, AQuickStopAndStartLeavesOneShakeAndSkipsNoJuiceKind) {
  SceneObject& juice = obj("Juice");
  SceneObject& orange = obj("Orange");
  drop(at("Orange"), at("Jug"));
  // A jug that is a body of its own, as a pickable one would be, is never used up.
  obj("Jug").addComponent<Rigidbody2D>()->simulated = false;

  tap("JuicerButton");
  runFor(0.35);
  // Stop and start again within one frame, long before the running shake looks at the flag.
  cafe().JuicerBtnCliked();
  cafe().JuicerBtnCliked();
  EXPECT_TRUE(cafe().juicerPlay);
  EXPECT_EQ(sprite(juice), "Juice_Orange");  // that stop made its juice
  EXPECT_FALSE(orange.activeSelf());
  EXPECT_EQ(cafe()._tempjuice, 1);

  int flips = 0;
  float last = juice.localScale().x;
  for (int s = 0; s < 60; ++s) {
    step();
    if (juice.localScale().x != last) ++flips;
    last = juice.localScale().x;
  }
  EXPECT_LE(flips, 11);  // one shake, 0.1 s a side

  tap("JuicerButton");
  runFor(0.25);
  EXPECT_EQ(sprite(juice), "Juice_Berry");
  EXPECT_EQ(cafe()._tempjuice, 2);
  EXPECT_TRUE(obj("Jug").activeSelf());
}

TEST_F(CafeteriaRoom, TheMainDoorAndTheCoffeeMachineRestTheirButtonsWhileBusy) {
  struct Case {
    const char* tapOn;
    const char* buttonOn;
    int sound;
    double busy;
  } cases[] = {{"MainDoor", "MainDoor", 16, 2.0}, {"CoffeeMachine", "CoffeeMachine", 5, 1.0}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.tapOn);
    Button& button = *obj(c.buttonOn).getComponent<Button>();
    tap(c.tapOn);
    EXPECT_EQ(playing(), objectSound(c.sound));
    EXPECT_FALSE(button.enabled());
    runFor(c.busy - 0.2);
    EXPECT_FALSE(button.enabled());
    runFor(0.3);
    EXPECT_TRUE(button.enabled());
  }
  // The door swung and closed again; the coffee poured for its second.
  Animation& door = *obj("MainDoor").getComponent<Animation>();
  EXPECT_FALSE(door.isPlaying());
  EXPECT_EQ(obj("Leaf").localScale(), glm::vec3(1.0f));
  Image& coffee = image("CoffeeStream");
  EXPECT_FALSE(coffee.enabled());
  tap("CoffeeMachine");
  EXPECT_TRUE(coffee.enabled());
  runFor(1.1);
  EXPECT_FALSE(coffee.enabled());
}

TEST_F(CafeteriaRoom, PropsRestWhereTheyStandAndTheShopkeeperTakesNothingByHimself) {
  const char* props[] = {"Bun1", "Bun2", "Bun3", "CoffeeCup", "JuiceGlass", "Cookie", "Sandwich", "Choco",
                         "Orange", "Strawberry", "Lemon"};
  std::vector<glm::vec2> before;
  for (const char* p : props) before.push_back(at(p));
  runFor(3.0);
  for (size_t i = 0; i < std::size(props); ++i) {
    SCOPED_TRACE(props[i]);
    SceneObject& o = obj(props[i]);
    EXPECT_TRUE(o.activeInHierarchy());
    EXPECT_LT(glm::distance(canvasOf(o), before[i]), 1.0f);
  }
  expectNoErrors();
}

TEST_F(CafeteriaRoom, AMissingPieceIsLoggedAndTheRoomPlaysOn) {
  // No juice kinds: the run still uses the fruit up and says what is missing.
  cafe().DiffertJuice.clear();
  SceneObject& orange = obj("Orange");
  drop(at("Orange"), at("Jug"));
  tap("JuicerButton");
  runFor(0.3);
  tap("JuicerButton");
  runFor(0.25);
  EXPECT_TRUE(log::contains(LogLevel::Error, "Cafeteria on \"Canvas/Room\": DiffertJuice has no entry 0"));
  EXPECT_EQ(sprite(obj("Juice")), "Juice_Empty");
  EXPECT_FALSE(orange.activeSelf());
  EXPECT_EQ(cafe()._tempjuice, 0);

  // A handler whose piece is gone logs and leaves the rest of the room working.
  log::clearCaptured();
  cafe().JuicerBtn = {};
  tap("JuicerButton");
  bool logged = false;
  for (auto& line : log::captured()) logged = logged || line.level == LogLevel::Error;
  EXPECT_TRUE(logged);
  tap("Oven");
  EXPECT_TRUE(ovenOpen());
}

TEST_F(CafeteriaRoom, TheSelectionLeadsHereAndTheHomeButtonBack) {
  ASSERT_TRUE(engine->loadSceneNow("2.Selection").empty());
  step(2);
  tap("Room_Cafeteria");
  step(2);
  ASSERT_EQ(engine->activeSceneName(), "6.Cafeteria");
  tap("HomeButton");
  step(2);
  EXPECT_EQ(engine->activeSceneName(), "2.Selection");
}

}  // namespace
