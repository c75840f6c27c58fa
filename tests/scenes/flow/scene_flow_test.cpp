// The chain of scenes: splash, main menu, selection, rooms with their home button and hearts.
#include <glm/gtc/epsilon.hpp>
#include <limits>
#include <set>

#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Device.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/flow/LoadNewScene.h"
#include "scenes/flow/MainMenu.h"
#include "scenes/flow/UiController.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

// Plays the scene chain by tapping where objects are drawn, then checks the active scene, the
// pictures, the sounds, the stored hearts and the log. Tests load a scene or a small fixture and
// step a frame before they touch it. A tap takes two frames, and a further step lets a scene
// change it asked for take place. Hearts are counted in the device's store under "Coins", so a
// test that needs a certain count writes it before loading.
class Flow : public EngineTest {
 protected:
  void load(const std::string& scene) { ASSERT_TRUE(engine->loadSceneNow(scene).empty()) << scene; }
  // A finger tap on whatever is drawn at this object's place.
  void tap(SceneObject& o) {
    // The pointer works in canvas units, so the world position is scaled first. Press and release
    // each get a frame of their own.
    glm::vec3 w = o.position() * kCanvasUnitsPerWorldUnit;
    auto& input = *engine->system<InputSystem>();
    input.press({w.x, w.y});
    step();
    input.release();
    step();
  }
  AudioSource& welcome() { return *obj("Welcome").getComponent<AudioSource>(); }
  std::vector<SceneObject*> heartsUnder(SceneObject& o) {
    std::vector<SceneObject*> out;
    o.forEachDescendant(
        [&](SceneObject& d) {
          // A heart whose destruction is pending can still hang in the tree, so it is left out of
          // the count.
          if (d.name() == "Heart" && !d.destroyPending()) out.push_back(&d);
        },
        false);
    return out;
  }
  UiController& home() { return *obj("HomeButton").getComponent<UiController>(); }
  int coins() { return Device::current().store().getInt("Coins", 0); }
};

}  // namespace

TEST_F(Flow, TheSplashOpensTheMainMenuAfterThreeSecondsWhateverThePlayerDoes) {
  load("0.Splash");
  step();
  tap(obj("Title"));
  // The frames stepped so far and these 2.9 s must together stay under three seconds; the next 0.2
  // s then crosses the mark.
  runFor(2.9);
  EXPECT_EQ(engine->activeSceneName(), "0.Splash");
  runFor(0.2);
  EXPECT_EQ(engine->activeSceneName(), "1.MainMenu");
  // The background music came along and keeps playing.
  SceneObject* music = engine->find("BgSound");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->getComponent<AudioSource>()->isPlaying());
  load("2.Selection");
  step();
  // Comparing pointers shows that the same object survived both loads, not that a new one of that
  // name was made.
  EXPECT_EQ(engine->find("BgSound"), music);
}

TEST_F(Flow, TheWelcomePlaysOnTheFirstMenuVisitOfEachRunOnly) {
  Device::current().store().setInt("privacy", 1);  // the privacy notice was accepted before
  load("1.MainMenu");
  step();
  EXPECT_TRUE(welcome().isPlaying());
  EXPECT_EQ(MainMenu::playSound.get(), 1);

  tap(obj("PlayButton"));
  step();
  EXPECT_EQ(engine->activeSceneName(), "2.Selection");
  tap(obj("HomeButton"));
  step();
  ASSERT_EQ(engine->activeSceneName(), "1.MainMenu");
  EXPECT_FALSE(welcome().isPlaying());
  // Silence alone could mean the clip had already ended; a serial of 0 shows it was not started on
  // this visit.
  EXPECT_EQ(welcome().playSerial(), 0u);
  EXPECT_EQ(MainMenu::playSound.get(), 1);

  restartEngine();  // a fresh start of the app
  load("1.MainMenu");
  step();
  EXPECT_TRUE(welcome().isPlaying());
}

TEST_F(Flow, TheMenuGlowsTurnOneDegreePerFrameAndTheMouthKeepsChanging) {
  load("1.MainMenu");
  step(1);
  const float before = obj("Glow1").localEulerAngles().z;
  step(10);
  float turned = obj("Glow1").localEulerAngles().z - before;
  // Angles read back between 0 and 360: turning by -10 from 0 reads 350, and 350 - 360 gives -10
  // again.
  if (turned > 180.0f) turned -= 360.0f;
  EXPECT_NEAR(turned, -10.0f, 1e-3f);
  // Measured against the first glow's start, so both must begin at the same angle; a turn of -10
  // comes out as 350 here.
  EXPECT_NEAR(glm::mod(obj("Glow2").localEulerAngles().z - before + 360.0f, 360.0f), 350.0f, 1e-3f);

  // The 10 by 10 size is a marker: it disappears only if the mouth changed and was resized.
  // Setting it again shows that the changes go on.
  obj("Lips").setSize({10, 10});
  runFor(3.1);
  EXPECT_EQ(obj("Lips").size(), glm::vec2(300, 170));  // a mouth shape at its native size
  obj("Lips").setSize({10, 10});
  runFor(3.0);
  EXPECT_EQ(obj("Lips").size(), glm::vec2(300, 170));
}

TEST_F(Flow, RoomButtonsStayVisibleButOnlyRoomsThatExistCanBePressed) {
  load("2.Selection");
  step();
  int rooms = 0;
  for (auto* load : engine->findObjectsOfType<LoadNewScene>()) {
    SceneObject& button = *load->gameObject();
    if (button.name().rfind("Room_", 0) != 0) continue;
    ++rooms;
    SCOPED_TRACE(load->SceneName);
    EXPECT_TRUE(button.activeInHierarchy());
    // The expectation comes from the loader, so a newly added scene needs no edit here. The count
    // after the loop catches a missing button.
    EXPECT_EQ(button.getComponent<Button>()->interactable, engine->loader().sceneExists(load->SceneName));
  }
  EXPECT_EQ(rooms, 7);  // the six rooms and the playroom

  loadFixture("scenes/flow/Gates");
  step();
  EXPECT_TRUE(obj("Ready").getComponent<Button>()->interactable);
  EXPECT_FALSE(obj("NotYet").getComponent<Button>()->interactable);
  EXPECT_TRUE(obj("NotYet").activeInHierarchy());
  tap(obj("NotYet"));
  step();
  EXPECT_EQ(engine->activeSceneName(), "scenes/flow/Gates");
  tap(obj("Ready"));
  step();
  EXPECT_EQ(engine->activeSceneName(), "1.MainMenu");
}

TEST_F(Flow, GenerateHearthPlacesExactlyFiveHeartsOnePerArea) {
  loadFixture("scenes/flow/Room");
  step();
  std::set<std::string> used;
  // If both places of an area are equally likely, forty rounds miss a given one about once in 2^40
  // runs, so the final count of ten is dependable.
  for (int round = 0; round < 40; ++round) {
    home().GenerateHearth();
    for (int area = 0; area < 5; ++area) {
      SCOPED_TRACE("round " + std::to_string(round) + ", area " + std::to_string(area));
      auto hearts = heartsUnder(obj("Area" + std::to_string(area)));
      ASSERT_EQ(hearts.size(), 1u);
      EXPECT_EQ(hearts[0]->localPosition(), glm::vec3(0.0f));
      used.insert(hearts[0]->parent()->name());
    }
    // Five under the whole canvas, with one in each area, leaves no heart outside the areas.
    EXPECT_EQ(heartsUnder(obj("Canvas")).size(), 5u);
    for (auto* h : heartsUnder(obj("Canvas"))) h->destroy();
    step();
  }
  EXPECT_EQ(used.size(), 10u);  // either place of every area comes up
}

TEST_F(Flow, ThreeHeartsTappedOnADeviceWithFourLeaveSevenShownInTheCounter) {
  Device::current().store().setInt("Coins", 4);
  loadFixture("scenes/flow/Room");
  step();
  EXPECT_EQ(obj("HeartBg").child(0)->getComponent<Text>()->text, "4");
  home().GenerateHearth();
  step();
  auto hearts = heartsUnder(obj("Canvas"));
  ASSERT_EQ(hearts.size(), 5u);
  // The list was gathered before the taps. Each tap removes just its own heart, so the later
  // pointers stay valid, and the count goes 4, 5, 6, 7.
  for (int i = 0; i < 3; ++i) tap(*hearts[static_cast<size_t>(i)]);
  EXPECT_EQ(coins(), 7);
  EXPECT_EQ(obj("HeartBg").child(0)->getComponent<Text>()->text, "7");
  EXPECT_EQ(heartsUnder(obj("Canvas")).size(), 2u);
  EXPECT_EQ(log::count("you need To  UpdateTextBox Value"), 3u);

  // Without a counter on screen a tap still counts and removes the heart.
  obj("HeartBg").setActive(false);
  tap(*heartsUnder(obj("Canvas"))[0]);
  EXPECT_EQ(coins(), 8);
  EXPECT_EQ(heartsUnder(obj("Canvas")).size(), 1u);
}

TEST_F(Flow, TheHeartCountStopsAtTheTop) {
  // One below the limit: the first tap reaches it, and a second plain addition would overflow the
  // int.
  Device::current().store().setInt("Coins", std::numeric_limits<int>::max() - 1);
  loadFixture("scenes/flow/Room");
  step();
  home().GenerateHearth();
  step();
  auto hearts = heartsUnder(obj("Canvas"));
  ASSERT_GE(hearts.size(), 2u);
  tap(*hearts[0]);
  EXPECT_EQ(coins(), std::numeric_limits<int>::max());
  tap(*hearts[1]);
  EXPECT_EQ(coins(), std::numeric_limits<int>::max());
  EXPECT_EQ(obj("HeartBg").child(0)->getComponent<Text>()->text, std::to_string(std::numeric_limits<int>::max()));
}

TEST_F(Flow, TheHomeButtonLoadsItsScene) {
  loadFixture("scenes/flow/Room");
  step();
  tap(obj("HomeButton"));
  step();
  EXPECT_EQ(engine->activeSceneName(), "2.Selection");
}

TEST_F(Flow, AButtonNamingNoSceneSaysWhichButtonItIsWhenTapped) {
  load("2.Selection");
  step();
  // The parent is there for the messages, which must give the path "Tiles/EmptyTile" and not just
  // a name.
  SceneObject* tiles = engine->createObject("Tiles");
  auto* tile = engine->createObject("EmptyTile", tiles)->addComponent<LoadNewScene>();
  auto* homeButton = engine->createObject("EmptyHome", tiles)->addComponent<UiController>();
  log::clearCaptured();

  tile->LoadScene();
  homeButton->HomeBtnClicked();
  step(2);
  EXPECT_EQ(engine->activeSceneName(), "2.Selection");
  std::vector<std::string> errors;
  for (auto& l : log::captured())
    if (l.level == LogLevel::Error) errors.push_back(l.text);
  // The whole list is compared, so an extra error or a changed order fails too.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "LoadNewScene on \"Tiles/EmptyTile\": no SceneName: the button loads nothing",
                        "UiController on \"Tiles/EmptyHome\": no SceneName: the button loads nothing"}));
}
