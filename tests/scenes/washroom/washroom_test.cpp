// The shipped washroom "3.Washroom" played with the finger: taps on its fixtures, props carried over
// mud, splashes and the picture, characters put in the tub, the shower and on the toilet.
#include <cmath>

#include "core/DragAndDropVantor.h"
#include "core/characters/NookvilleCharacters.h"
#include "core/characters/PlayerSittingController.h"
#include "platform/anim/Animation.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Types.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/sound/SoundManager.h"
#include "scenes/washroom/BroomController.h"
#include "scenes/washroom/BurshTipHandler.h"
#include "scenes/washroom/TissueController.h"
#include "scenes/washroom/WashRoom.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

std::vector<std::string> errorLines() {
  std::vector<std::string> out;
  for (auto& l : log::captured())
    if (l.level == LogLevel::Error) out.push_back(l.text);
  return out;
}

class Washroom : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine->loadSceneNow("3.Washroom").empty());
    step(2);
  }

  // Any object of the scene by name, active or not.
  SceneObject& any(const std::string& name) {
    SceneObject* found = nullptr;
    engine->forEachObject([&](SceneObject& o) {
      if (!found && o.name() == name && !o.destroyPending()) found = &o;
    });
    if (!found) throw std::runtime_error("no object named \"" + name + "\"");
    return *found;
  }
  int countNamed(const std::string& name) {
    int n = 0;
    engine->forEachObject([&](SceneObject& o) {
      if (o.name() == name && !o.destroyPending()) ++n;
    });
    return n;
  }
  WashRoom& room() { return *any("Room").getComponent<WashRoom>(); }
  Image& image(const std::string& name) { return *any(name).getComponent<Image>(); }
  bool shown(const std::string& name) { return image(name).enabled(); }
  float alpha(const std::string& name) { return image(name).alpha(); }

  // The sound manager's one source: the clip it is playing now, "" when silent.
  AudioSource& managerSource() { return *SoundManager::Instance()->object().getComponent<AudioSource>(); }
  std::string playing() {
    AudioSource& s = managerSource();
    return s.isPlaying() && s.clip ? s.clip->name : "";
  }

  static glm::vec2 canvasOf(const SceneObject& o) { return glm::vec2(o.position()) * kCanvasUnitsPerWorldUnit; }
  InputSystem& input() { return *engine->system<InputSystem>(); }
  // A finger tap on whatever is drawn at this object's place.
  void tap(const std::string& name, glm::vec2 nudge = {0.0f, 0.0f}) {
    input().press(canvasOf(any(name)) + nudge);
    step();
    input().release();
    step();
  }
  void press(glm::vec2 at) {
    input().press(at);
    step(2);
  }
  void moveTo(glm::vec2 at, int frames = 3) {
    input().move(at);
    step(frames);
  }
  void release(int frames = 3) {
    input().release();
    step(frames);
  }
  DragAndDropVantor& drag() { return *any("DragController").getComponent<DragAndDropVantor>(); }

  // Where the panel shows a boy (canvas units), and how to bring him into the room.
  static constexpr glm::vec2 kBoyInPanel{-261.0f, 380.0f};
  void bringBoyTo(glm::vec2 to) {
    press(kBoyInPanel);
    moveTo({kBoyInPanel.x, 150.0f});
    moveTo(to, 4);
    release(6);
  }
};

// --- the tub tap, the shower and its curtain

TEST_F(Washroom, TheTubTapTurnedOffDuringEitherWaterFrameHidesBothForGood) {
  struct Case {
    const char* frame;  // the frame showing when the tap is turned off
    double after;
  } cases[] = {{"TapWater2", 0.3}, {"TapWater", 0.5}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.frame);
    tap("TubTap");
    EXPECT_TRUE(room().WaterFlow);
    EXPECT_TRUE(any("TapWater2").getComponent<AudioSource>()->isPlaying());
    runFor(c.after);
    EXPECT_TRUE(shown(c.frame));
    EXPECT_NE(shown("TapWater"), shown("TapWater2"));  // the frames take turns
    tap("TubTap");
    EXPECT_FALSE(room().WaterFlow);
    EXPECT_FALSE(shown("TapWater"));
    EXPECT_FALSE(shown("TapWater2"));
    EXPECT_FALSE(any("TapWater2").getComponent<AudioSource>()->isPlaying());
    runFor(1.0);
    EXPECT_FALSE(shown("TapWater"));
    EXPECT_FALSE(shown("TapWater2"));
  }
}

TEST_F(Washroom, TheShowerRunsOnlyWhileTheTapRunsAndTheCurtainIsOpen) {
  SceneObject& particles = any("ShowerParticles");
  EXPECT_TRUE(shown("CurtainOpen"));
  EXPECT_FALSE(particles.activeSelf());

  tap("TubTap");  // curtain open, water on
  EXPECT_TRUE(particles.activeSelf());
  EXPECT_TRUE(particles.getComponent<ParticleSystem>()->isPlaying());

  tap("CurtainOpen");  // drawn closed
  EXPECT_EQ(playing(), "Curtain");
  EXPECT_FALSE(shown("CurtainOpen"));
  EXPECT_TRUE(shown("CurtainClose"));
  EXPECT_FALSE(particles.activeSelf());

  tap("CurtainClose");  // open again while the water runs
  EXPECT_TRUE(shown("CurtainOpen"));
  EXPECT_TRUE(particles.activeSelf());

  tap("TubTap");  // water off
  EXPECT_FALSE(particles.activeSelf());
  tap("CurtainOpen");
  tap("CurtainClose");  // opened with the tap off
  EXPECT_TRUE(shown("CurtainOpen"));
  EXPECT_FALSE(particles.activeSelf());
}

// --- the basin

TEST_F(Washroom, ABasinFillsInTenStepsAndDrainsATenthEveryFifthOfASecond) {
  struct Case {
    const char* tap;
    const char* stream;
    const char* water;
  } cases[] = {{"BasinTap", "BasinTapWater", "BasinWater"}, {"BasinTap2", "BasinTapWater2", "BasinWater2"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.tap);
    tap(c.tap);
    EXPECT_TRUE(shown(c.stream));
    EXPECT_TRUE(any(c.stream).getComponent<AudioSource>()->isPlaying());
    runFor(0.1);  // the taps themselves took a few frames: sample half way between steps
    for (int k = 1; k <= 10; ++k) {
      runFor(0.2);
      EXPECT_NEAR(alpha(c.water), 0.1f * static_cast<float>(k), 1e-4f) << "step " << k;
    }
    runFor(0.6);
    EXPECT_FLOAT_EQ(alpha(c.water), 1.0f);  // full, and no further

    tap(c.tap);
    EXPECT_FALSE(shown(c.stream));
    EXPECT_FALSE(any(c.stream).getComponent<AudioSource>()->isPlaying());
    runFor(0.1);
    for (int k = 1; k <= 3; ++k) {
      runFor(0.2);
      EXPECT_NEAR(alpha(c.water), 1.0f - 0.1f * static_cast<float>(k), 1e-4f) << "step " << k;
    }
    runFor(2.0);
    EXPECT_FLOAT_EQ(alpha(c.water), 0.0f);
  }
}

TEST_F(Washroom, QuickTapsOnABasinTapKeepItsWaterBetweenEmptyAndFull) {
  // Every tap starts another fade beside the running ones, so the level moves faster for a while.
  for (int i = 0; i < 5; ++i) tap("BasinTap");  // on, off, on, off, on
  float highest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    step(3);
    highest = std::max(highest, room()._waterColor);
    ASSERT_LE(alpha("BasinWater"), 1.0f);
  }
  EXPECT_FLOAT_EQ(highest, 1.0f);
  for (int i = 0; i < 5; ++i) tap("BasinTap");  // off, on, off, on, off
  for (int i = 0; i < 60; ++i) {
    step(3);
    ASSERT_GE(room()._waterColor, 0.0f);
    ASSERT_GE(alpha("BasinWater"), 0.0f);
  }
  EXPECT_FLOAT_EQ(alpha("BasinWater"), 0.0f);
}

// --- toilet, paper and tissues

TEST_F(Washroom, TheToiletDoorsOpenOntoASeatACharacterCanSitOn) {
  SceneObject& seat = any("SeatCoverOff");
  EXPECT_FALSE(seat.activeSelf());
  tap("DoorL");
  EXPECT_EQ(playing(), "Door");
  EXPECT_FALSE(shown("DoorL"));
  EXPECT_FALSE(shown("DoorR"));
  EXPECT_TRUE(shown("OpenDoorL"));
  EXPECT_TRUE(shown("OpenDoorR"));
  EXPECT_TRUE(seat.activeSelf());

  bringBoyTo(canvasOf(seat) + glm::vec2(0.0f, 40.0f));
  auto& boy = *any("Boy1").getComponent<NookvilleCharacters>();
  EXPECT_TRUE(boy.isSitting);
  EXPECT_EQ(boy.TempChair.get(), &seat);

  tap("OpenDoorR", {-60.0f, 0.0f});  // beside the narrow open door, on its hit area
  EXPECT_TRUE(shown("DoorL"));
  EXPECT_TRUE(shown("DoorR"));
  EXPECT_FALSE(shown("OpenDoorL"));
  EXPECT_FALSE(seat.activeSelf());
}

TEST_F(Washroom, TheFlushSwirlsTheWaterForASecond) {
  tap("Flush");  // behind the closed doors: the tap opens them
  EXPECT_TRUE(shown("OpenDoorL"));
  EXPECT_FALSE(shown("FlushLeverOn"));
  tap("Flush");
  EXPECT_EQ(playing(), "flush");
  EXPECT_TRUE(shown("FlushLeverOn"));
  EXPECT_FALSE(shown("FlushLeverOff"));
  EXPECT_TRUE(shown("ToiletWater"));
  runFor(1.0);
  EXPECT_FALSE(shown("FlushLeverOn"));
  EXPECT_TRUE(shown("FlushLeverOff"));
  EXPECT_FALSE(shown("ToiletWater"));
}

TEST_F(Washroom, TheRollGivesFiveSheetsAndStillSoundsWhenUsedUp) {
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    const uint64_t before = managerSource().playSerial();
    tap("ToiletRoll");
    EXPECT_EQ(playing(), "TissueOut");
    EXPECT_GT(managerSource().playSerial(), before);
    EXPECT_EQ(countNamed("ToiletPaper"), std::min(i, 5));
  }
  EXPECT_EQ(room().Count, 5);
  SceneObject& sheet = *room()._tempPaper;
  EXPECT_EQ(sheet.parent(), &any("ToiletPaperPosition"));
  EXPECT_EQ(sheet.localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(sheet.tag(), "BinItem");
}

TEST_F(Washroom, TheTissueBoxGivesFiveTissuesAndIsSilentWhenEmpty) {
  AudioSource& own = *any("TissueBox").getComponent<AudioSource>();
  auto& box = *any("TissueBox").getComponent<TissueController>();
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    const uint64_t before = own.playSerial();
    tap("TissueBox", {0.0f, -30.0f});  // the lower part of the box: the top holds the tissue pulled out
    EXPECT_EQ(own.playSerial(), i <= 5 ? before + 1 : before);
    EXPECT_EQ(countNamed("Tissue"), std::min(i, 5));
  }
  EXPECT_EQ(box.count, 5);
  EXPECT_EQ(box._tempTissue->parent(), &any("TissueMask"));
  EXPECT_EQ(box._tempTissue->localPosition(), glm::vec3(0.0f, -30.0f, 0.0f));
}

// --- toys, doors, lotion, vacuum

TEST_F(Washroom, BathToysSqueakWhenSqueezedAndComeBackAfterASecond) {
  struct Case {
    const char *rest, *squeezed, *clip;
  } cases[] = {{"Frog", "Frog1", "ToyFrog"}, {"Duck", "Duck1", "Toy"}, {"Osworld", "Osworld1", "Toy"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.rest);
    tap(c.rest);
    EXPECT_EQ(playing(), c.clip);
    EXPECT_FALSE(shown(c.rest));
    EXPECT_TRUE(shown(c.squeezed));
    runFor(1.0);
    EXPECT_TRUE(shown(c.rest));
    EXPECT_FALSE(shown(c.squeezed));
  }
}

TEST_F(Washroom, TheMainDoorOpensAndClosesAndTheLotionSquirts) {
  tap("CloseDoor");
  EXPECT_EQ(playing(), "Door");
  EXPECT_TRUE(any("OpenDoor").activeSelf());
  EXPECT_FALSE(any("CloseDoor").activeSelf());
  tap("OpenDoor");
  EXPECT_TRUE(any("CloseDoor").activeSelf());
  EXPECT_FALSE(any("OpenDoor").activeSelf());

  tap("Lotion");
  EXPECT_EQ(playing(), "WaterDropSound");
}

TEST_F(Washroom, TheVacuumRunsForTwoSecondsAndStopsOnlyItsOwnHum) {
  Button& button = *any("VacuumButton").getComponent<Button>();
  tap("VacuumButton");
  EXPECT_EQ(playing(), "VacumeCleaner");
  EXPECT_TRUE(any("Vacuum").getComponent<Animation>()->isPlaying());
  EXPECT_FALSE(button.enabled());
  runFor(2.0);
  EXPECT_TRUE(button.enabled());
  EXPECT_EQ(playing(), "");

  // A toy squeezed while the vacuum runs is not cut off when the vacuum stops.
  tap("VacuumButton");
  runFor(1.8);
  tap("Frog");
  EXPECT_EQ(playing(), "ToyFrog");
  runFor(0.2);
  EXPECT_TRUE(button.enabled());
  EXPECT_EQ(playing(), "ToyFrog");
}

// --- the towel

TEST_F(Washroom, TheTowelComesOffTheRailAndHangsBackWhenCarriedToIt) {
  SceneObject& towel = any("Towel");
  EXPECT_FALSE(towel.activeSelf());
  tap("RailWithTowel");
  EXPECT_TRUE(towel.activeSelf());
  EXPECT_TRUE(shown("RailEmpty"));
  EXPECT_FALSE(shown("RailWithTowel"));
  runFor(1.5);  // it drops to the floor

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const glm::vec2 at = canvasOf(towel);
    EXPECT_LT(at.y, -300.0f);
    press(at);
    moveTo(at + glm::vec2(0.0f, 200.0f));
    moveTo(canvasOf(any("TowelRail")));
    EXPECT_FALSE(towel.activeSelf());
    EXPECT_TRUE(shown("RailWithTowel"));
    EXPECT_FALSE(shown("RailEmpty"));
    release();
    EXPECT_FALSE(towel.activeSelf());

    // Taken again, it comes off where it first hung, clear of the rail, and drops again.
    tap("RailWithTowel");
    EXPECT_TRUE(towel.activeSelf());
    EXPECT_EQ(towel.parent(), &any("Room"));
    runFor(1.5);
    EXPECT_TRUE(towel.activeSelf());
  }
}

// --- broom and mud, cloth and splashes, brush and picture

TEST_F(Washroom, TenBroomStrokesWipeAMudPatchTheEleventhSweepsItAwayAndItGrowsBack) {
  SceneObject& broom = any("Broom");
  SceneObject& mud = any("Mud");
  BoxCollider2D& mudCollider = *mud.getComponent<BoxCollider2D>();
  const glm::vec3 home = broom.getComponent<BroomController>()->myPos;
  EXPECT_EQ(home, broom.localPosition());  // it stood still where the room put it
  SceneObject* homeParent = broom.parent();

  const glm::vec2 over = canvasOf(mud);
  const glm::vec2 away = over + glm::vec2(0.0f, 420.0f);
  press(canvasOf(broom));
  for (int stroke = 1; stroke <= 11; ++stroke) {
    SCOPED_TRACE(stroke);
    moveTo(away);
    moveTo(over);
    if (stroke <= 10) {
      EXPECT_NEAR(alpha("Mud"), std::max(0.0f, 1.0f - 0.1f * static_cast<float>(stroke)), 1e-4f);
      EXPECT_TRUE(mudCollider.enabled());
    }
  }
  EXPECT_FLOAT_EQ(alpha("Mud"), 0.0f);
  EXPECT_FALSE(mudCollider.enabled());

  release();  // let go over the mud: the broom goes back to where it stood
  EXPECT_EQ(broom.parent(), homeParent);
  EXPECT_NEAR(broom.localPosition().x, home.x, 1e-3f);
  EXPECT_NEAR(broom.localPosition().y, home.y, 1e-3f);
  runFor(1.0);
  EXPECT_NEAR(broom.localPosition().y, home.y, 1e-3f);  // and stays there

  runFor(4.0);  // 5 s after it was swept away
  EXPECT_FLOAT_EQ(alpha("Mud"), 1.0f);
  EXPECT_TRUE(mudCollider.enabled());
}

TEST_F(Washroom, TheClothWipesASplashThatComesBackFiveSecondsLater) {
  SceneObject& splash = any("Splash");
  BoxCollider2D& collider = *splash.getComponent<BoxCollider2D>();
  const glm::vec2 over = canvasOf(splash);
  const glm::vec2 away = over + glm::vec2(0.0f, 300.0f);
  press(canvasOf(any("Cloth")));
  for (int wipe = 1; wipe <= 11; ++wipe) {
    moveTo(over);
    moveTo(away);
  }
  EXPECT_FLOAT_EQ(alpha("Splash"), 0.0f);
  EXPECT_FALSE(collider.enabled());
  moveTo({-500.0f, 0.0f});
  release();  // well away, so the cloth does not fall back onto the splash
  runFor(5.0);
  EXPECT_FLOAT_EQ(alpha("Splash"), 1.0f);
  EXPECT_TRUE(collider.enabled());
}

TEST_F(Washroom, TheBrushTakesAPotsColourAndPaintsThePictureInStepByStep) {
  SceneObject& brush = any("PaintBrush");
  SceneObject& tip = *brush.child(0);
  EXPECT_EQ(tip.name(), "Yellow");  // it stands in the yellow pot
  const glm::vec2 grip = canvasOf(brush);
  const glm::vec2 tipOffset = canvasOf(tip) - grip;
  auto tipTo = [&](const std::string& target) { moveTo(canvasOf(any(target)) - tipOffset, 4); };

  press(grip);
  tipTo("Red");
  EXPECT_EQ(tip.name(), "Red");
  EXPECT_FLOAT_EQ(BurshTipHandler::tempcolor.get(), 0.0f);

  tipTo("CharacterImgs");
  EXPECT_EQ(playing(), "paintingSound");
  moveTo(canvasOf(any("CharacterImgs")) - tipOffset, 30);
  const float painted = alpha("CharacterImgs");
  EXPECT_GT(painted, 0.05f);
  EXPECT_LT(painted, 0.5f);

  moveTo(grip + glm::vec2(-120.0f, -260.0f), 4);  // off the picture: the painting sound ends
  EXPECT_EQ(playing(), "");
  EXPECT_FLOAT_EQ(alpha("CharacterImgs"), painted);  // it keeps the colour it got

  // Back without a dip: the picture goes on from where the brush left off.
  tipTo("CharacterImgs");
  EXPECT_GE(alpha("CharacterImgs"), painted);
  moveTo(canvasOf(any("CharacterImgs")) - tipOffset, 240);  // long enough to be fully painted
  EXPECT_FLOAT_EQ(alpha("CharacterImgs"), 1.0f);
  EXPECT_LE(BurshTipHandler::tempcolor.get(), 1.0f);

  // A sound asked for while painting is not cut off when the brush leaves the picture.
  any("Room").getComponent<WashRoom>()->ToysClicked(1);
  EXPECT_EQ(playing(), "ToyFrog");
  moveTo(grip + glm::vec2(-120.0f, -260.0f), 4);
  EXPECT_EQ(playing(), "ToyFrog");

  // A fresh dip starts the picture over from transparent.
  tipTo("Blue");
  EXPECT_EQ(tip.name(), "Blue");
  tipTo("CharacterImgs");
  EXPECT_LT(alpha("CharacterImgs"), 0.1f);
  release();
}

TEST_F(Washroom, TheBucketTurnsEveryThreeSecondsKeepingItsSize) {
  SceneObject& bucket = any("Bucket");
  const float size = std::fabs(bucket.localScale().x);
  EXPECT_LT(size, 1.0f);  // the room made it a little smaller
  EXPECT_FLOAT_EQ(bucket.localScale().x, -size);
  runFor(3.0);
  EXPECT_FLOAT_EQ(bucket.localScale().x, size);
  runFor(3.0);
  EXPECT_FLOAT_EQ(bucket.localScale().x, -size);
  EXPECT_FLOAT_EQ(bucket.localScale().y, size);
}

// --- characters in the water

TEST_F(Washroom, ACharacterStandsInTheShowerOrSitsInTheTub) {
  bringBoyTo(canvasOf(any("ShowerPos")) + glm::vec2(0.0f, 80.0f));  // let go over the shower
  runFor(1.0);  // he drops into it
  SceneObject& boy = any("Boy1");
  EXPECT_EQ(boy.parent(), &any("ShowerPos"));
  EXPECT_FALSE(any("ShowerCollider").getComponent<BoxCollider2D>()->enabled());

  press(canvasOf(boy));  // out of the shower and into the tub
  moveTo(canvasOf(boy) + glm::vec2(0.0f, 250.0f));
  moveTo(canvasOf(any("TubCollider")) + glm::vec2(0.0f, 40.0f), 4);
  release(6);
  auto& character = *boy.getComponent<NookvilleCharacters>();
  EXPECT_TRUE(character.isSitting);
  EXPECT_EQ(character.TempChair.get(), &any("TubCollider"));
  EXPECT_TRUE(any("ShowerCollider").getComponent<BoxCollider2D>()->enabled());  // free again
}

TEST_F(Washroom, SeatedCharactersFromThePopupSitInsideTheTubAndOnTheToilet) {
  tap("Icon");  // the popup's icon at the top right; then the kids' group
  runFor(0.4);
  input().press({880.0f, 430.0f - 0.8f * (150.0f + 140.0f)});
  step();
  input().release();
  step(2);

  SceneObject& tub = any("TubCollider");
  SceneObject& boy = any("Boy2");
  ASSERT_NE(boy.getComponent<PlayerSittingController>(), nullptr);
  press(canvasOf(boy));
  moveTo(canvasOf(boy) + glm::vec2(0.0f, -150.0f));
  moveTo(canvasOf(tub) + glm::vec2(0.0f, 40.0f), 4);
  release(6);
  EXPECT_EQ(boy.parent(), &tub);
  EXPECT_NEAR(boy.localPosition().x, 50.0f, 1e-3f);
  EXPECT_NEAR(boy.localPosition().y, -50.0f, 1e-3f);
  EXPECT_FALSE(tub.getComponent<BoxCollider2D>()->enabled());  // one bather at a time

  tap("DoorL");
  SceneObject& seat = any("SeatCoverOff");
  SceneObject& girl = any("Girl2");
  press(canvasOf(girl));
  moveTo(canvasOf(girl) + glm::vec2(0.0f, -150.0f));
  moveTo(canvasOf(seat) + glm::vec2(0.0f, 40.0f), 4);
  release(6);
  EXPECT_EQ(girl.parent(), &seat);
  EXPECT_NEAR(girl.position().y, seat.position().y + 0.5f, 1e-3f);  // half a unit above the seat
}

TEST_F(Washroom, UsedPaperAndTissuesGoInTheBin) {
  tap("ToiletRoll");
  tap("TissueBox", {0.0f, -30.0f});
  SceneObject& bin = any("Bin");
  for (const char* rubbish : {"ToiletPaper", "Tissue"}) {
    SCOPED_TRACE(rubbish);
    SceneObject& item = any(rubbish);
    press(canvasOf(item));
    moveTo(canvasOf(item) + glm::vec2(0.0f, -60.0f));
    moveTo(canvasOf(bin), 4);
    EXPECT_FALSE(drag().draggedObject);  // the bin took it from the finger
    release();
  }
  runFor(1.5);
  EXPECT_EQ(countNamed("ToiletPaper") + countNamed("Tissue"), 0);
}

TEST_F(Washroom, EverythingAChildTapsOrPicksUpIsAtLeastNinetyUnitsEachWay) {
  auto extent = [](SceneObject& o, glm::vec2 local) {  // in canvas units
    return glm::abs(local * glm::vec2(o.lossyScale())) * kCanvasUnitsPerWorldUnit;
  };
  SceneObject& room = any("Room");
  room.forEachDescendant([&](SceneObject& o) {
    SCOPED_TRACE(o.path());
    if (o.getComponent<Button>()) {
      // the largest of its own and its descendants' hit images
      glm::vec2 biggest{0.0f};
      o.forEachDescendant([&](SceneObject& d) {
        if (auto* image = d.getComponent<Image>(); image && image->raycastTarget)
          biggest = glm::max(biggest, extent(d, d.size()));
      });
      EXPECT_GE(std::min(biggest.x, biggest.y), 90.0f);
    }
    if (o.getComponent<Rigidbody2D>()) {  // a prop: the box the finger picks it up by
      auto* box = o.getComponent<BoxCollider2D>();
      ASSERT_NE(box, nullptr);
      const glm::vec2 size = extent(o, box->size == glm::vec2(0.0f) ? o.size() : box->size);
      EXPECT_GE(std::min(size.x, size.y), 90.0f);
    }
  });
}

// --- failures

TEST_F(Washroom, HandlersGivenAnUnknownTapOrToyLogOneLineAndChangeNothing) {
  struct Case {
    const char* op;
    int arg;
    const char* says;
  } cases[] = {{"BasinTapClicked", 3, "no basin tap 3"}, {"ToysClicked", 0, "no bath toy 0"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.op);
    log::clearCaptured();
    const uint64_t sounds = managerSource().playSerial();
    room().call(c.op, Arg(c.arg));
    auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    EXPECT_EQ(managerSource().playSerial(), sounds);
    EXPECT_FALSE(shown("BasinTapWater"));
    EXPECT_TRUE(shown("Frog"));
  }
}

TEST_F(Washroom, AHandlerWhosePropIsGoneLogsAndKeepsWhatItDid) {
  any("ShowerParticles").destroy();
  step();
  log::clearCaptured();
  tap("TubTap");
  EXPECT_TRUE(room().WaterFlow);  // it got as far as the particles
  EXPECT_TRUE(shown("TapWater"));
  auto errors = errorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("WashRoom on \"Canvas/Room\", TubTapClicked: "), std::string::npos) << errors[0];
}

TEST_F(Washroom, ARailInARoomWithoutAWashroomLetsTheTowelBe) {
  loadFixture("scenes/washroom/RailWithoutRoom");
  SceneObject& towel = obj("Towel");
  runFor(1.0);  // it falls through the rail
  EXPECT_TRUE(towel.activeSelf());
  EXPECT_LT(towel.position().y, -1.0f);
  EXPECT_FLOAT_EQ(towel.getComponent<Rigidbody2D>()->gravityScale, 1.0f);
  EXPECT_TRUE(errorLines().empty());
}

TEST_F(Washroom, TheRoomSelectionOpensTheWashroom) {
  ASSERT_TRUE(engine->loadSceneNow("2.Selection").empty());
  step(2);
  Button& button = *any("Room_Washroom").getComponent<Button>();
  EXPECT_TRUE(button.interactable);
  tap("Room_Washroom");
  step(2);
  EXPECT_EQ(engine->activeSceneName(), "3.Washroom");
}

}  // namespace
