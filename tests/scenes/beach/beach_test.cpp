// The shipped sea rooms ("7.Beach", "7.1.Surfing", "7.2.Underwater") and the selection's car, played
// with the pointer.
#include <glm/glm.hpp>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/DragAndDropVantor.h"
#include "core/characters/BoatController.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/base/Log.h"
#include "scenes/beach/BeachScene.h"
#include "scenes/beach/FishingRodController.h"
#include "scenes/beach/SurfingScene.h"
#include "scenes/beach/UnderwaterScene.h"
#include "scenes/props/ChangeSpritesOnClick.h"
#include "scenes/props/MoveLeftRight.h"
#include "scenes/sound/SoundManager.h"
#include "tests/support/RoomTest.h"

using namespace nook;
using namespace nook::test;

namespace {

// The helpers reduce pictures, clips and sounds to their names. A missing one becomes "(none)" or
// "(silence)", so a test fails on a readable comparison instead of reading through a null pointer.
class SeaRoom : public RoomTest {
 protected:
  // ASSERT_TRUE returns from the function it stands in, so this has to return void, and a failed
  // load ends load() but not the test that called it. The log is cleared last, so logged() does
  // not find messages from the loading.
  void load(const std::string& scene) {
    ASSERT_TRUE(engine->loadSceneNow(scene).empty());
    step(2);
    log::clearCaptured();
  }
  std::string sprite(const std::string& name) {
    auto& s = obj(name).getComponent<Image>()->sprite;
    return s ? s->name : std::string("(none)");
  }
  std::string clipOf(const std::string& name) {
    auto& c = obj(name).getComponent<Animation>()->clip;
    return c ? c->name : std::string("(none)");
  }
  // The whole text has to match, not a part of it.
  static bool logged(const std::string& text) {
    for (const auto& l : log::captured())
      if (l.text == text) return true;
    return false;
  }
  // This is the source shared through SoundManager. The showers, chests, clock and others have
  // sources of their own, which playing() does not see.
  AudioSource& soundSource() { return *obj("SoundManager").getComponent<AudioSource>(); }
  // A source can keep its clip after the sound has ended, so the name counts only while it is
  // playing.
  std::string playing() {
    AudioSource& s = soundSource();
    return s.isPlaying() && s.clip ? s.clip->name : std::string("(silence)");
  }
};

// The count is read before and after each frame to predict the scale: -1 when the new count is a
// multiple of ten, otherwise 1. Count 20 gives -1 and 21 gives 1 again.
TEST_F(SeaRoom, BeachFanFlipsOnEveryTenthFrameAndItsCounterWrapsAtHundred) {
  load("7.Beach");
  BeachScene& beach = *obj("Room").getComponent<BeachScene>();
  SceneObject& fan = obj("Fan");
  bool wrapped = false;
  // The counter repeats after 100 frames, so 250 frames contain at least two restarts, whatever
  // value it has after loading.
  for (int i = 0; i < 250; ++i) {
    const int before = beach.fanState;
    step();
    const int now = beach.fanState;
    if (before == 99) {  // 100 is a flip frame, then the counter restarts
      EXPECT_EQ(now, 0);
      EXPECT_EQ(fan.localScale().y, -1.0f);
      wrapped = true;
      continue;
    }
    ASSERT_EQ(now, before + 1);
    EXPECT_LT(now, 100);
    EXPECT_EQ(fan.localScale().y, now % 10 == 0 ? -1.0f : 1.0f) << "frame count " << now;
  }
  EXPECT_TRUE(wrapped);
}

// With the taps at 0 and 4 seconds, the octopus goes back at about 8 s, is idle by 9.7 s, and goes
// back once more at about 12 s. The second tap neither cancels nor delays the return of the first.
TEST_F(SeaRoom, OctopusTappedTwiceFourSecondsApartGoesBackEightSecondsAfterEachTap) {
  for (const char* scene : {"7.Beach", "7.1.Surfing"}) {
    SCOPED_TRACE(scene);
    load(scene);
    tap("Octopus");
    EXPECT_EQ(clipOf("Octopus"), "Ocotupus_Beach");
    EXPECT_TRUE(logged("Change"));
    runFor(4.0);
    tap("Octopus", {0, 63});  // it has risen out of the water
    runFor(3.8);              // 7.8 s after the first tap
    EXPECT_EQ(clipOf("Octopus"), "Ocotupus_Beach");
    runFor(0.3);
    EXPECT_EQ(clipOf("Octopus"), "Ocotupus_back_Beach");
    runFor(1.6);
    EXPECT_EQ(clipOf("Octopus"), "Ocotupus_idel_Beach");
    runFor(2.4);  // just past 8 s after the second tap: its own return
    EXPECT_EQ(clipOf("Octopus"), "Ocotupus_back_Beach");
    runFor(1.6);
    EXPECT_EQ(clipOf("Octopus"), "Ocotupus_idel_Beach");
  }
}

TEST_F(SeaRoom, ShowerSoundRunsWhileEitherShowerIsOnAndStopsWhenBothAreOff) {
  load("7.Beach");
  AudioSource& sound = *obj("ShowerSound").getComponent<AudioSource>();
  ParticleSystem& one = *obj("Shower1").findChild("Water")->getComponent<ParticleSystem>();
  ParticleSystem& two = *obj("Shower2").findChild("Water")->getComponent<ParticleSystem>();
  // Positions are in world units and the pointer works in canvas units, hence the factor. Both
  // showers name their parts alike, so each button is looked up under its own shower.
  const glm::vec2 button1 = glm::vec2(obj("Shower1").findChild("ShowerButton")->position()) * kCanvasUnitsPerWorldUnit;
  const glm::vec2 button2 = glm::vec2(obj("Shower2").findChild("ShowerButton")->position()) * kCanvasUnitsPerWorldUnit;
  tapAt(button1);
  EXPECT_TRUE(one.isPlaying());
  EXPECT_TRUE(sound.isPlaying());
  tapAt(button2);
  // The order matters: the second shower is running before the first is turned off, so the shared
  // sound has a reason to go on.
  tapAt(button1);  // one off, two still on
  EXPECT_FALSE(one.isPlaying());
  EXPECT_TRUE(two.isPlaying());
  runFor(1.5);
  EXPECT_TRUE(sound.isPlaying());
  tapAt(button2);
  EXPECT_FALSE(sound.isPlaying());
  EXPECT_TRUE(logged("StopSound"));
  // A sound restarted late by one of the showers would show up after this wait.
  runFor(1.5);
  EXPECT_FALSE(sound.isPlaying());
}

// State 1 scoops and state 2 pours. After the first tap the bucket alternates between these two
// and does not return to its starting state.
TEST_F(SeaRoom, SandBucketStatesGoOneTwoOne) {
  load("7.Beach");
  Animator& bucket = *obj("SandBucket").getComponent<Animator>();
  for (int expected : {1, 2, 1, 2}) {
    tap("SandBucket");
    EXPECT_EQ(bucket.getInteger("State"), expected);
    // Each movement gets 1.2 seconds to finish before the next tap.
    runFor(1.2);
  }
}

// Hiding sets the y scale to 0 and growing brings it back to exactly 1. At 5.5 s the worm is
// partly grown, and a second later it is full size and can be hidden again.
TEST_F(SeaRoom, WormHidesAndGrowsBackToFullSizeOnceWithItsZScaleKept) {
  load("7.Beach");
  SceneObject& worm = obj("Worm1");
  tap("Worm1");
  EXPECT_EQ(worm.localScale().y, 0.0f);
  // Only the height may shrink. A z scale of 0 would flatten the object in depth too, and the
  // growing would have to restore it.
  EXPECT_EQ(worm.localScale().z, 1.0f);
  runFor(5.5);
  EXPECT_GT(worm.localScale().y, 0.0f);
  tap("Worm1");  // growing: a second tap does not hide it again
  EXPECT_GT(worm.localScale().y, 0.0f);
  runFor(1.0);
  EXPECT_EQ(worm.localScale().y, 1.0f);
  EXPECT_EQ(worm.localScale().z, 1.0f);
  tap("Worm1");  // tappable again
  EXPECT_EQ(worm.localScale().y, 0.0f);
}

// Eleven taps cover the step from 10 back to 1. They follow each other without a pause, so a new
// number has to replace the one still being spoken.
TEST_F(SeaRoom, NumbersSpeakOneToTenAndStartAgain) {
  load("7.Beach");
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) {
    tap("Numbers");
    EXPECT_EQ(sprite("Numbers"), "Numbers_" + std::to_string(n));
    EXPECT_EQ(playing(), "Number" + std::to_string(n));
  }
}

// The button goes off with the tap and comes back with the last picture, Puffer_4. At 5.0 s the
// fish is still on its way, and at 5.5 s both the picture and the button are back.
TEST_F(SeaRoom, PufferFishCannotBeTappedAgainUntilItsLastFrame) {
  load("7.2.Underwater");
  Button& button = *obj("PufferFish").getComponent<Button>();
  tap("PufferFish");
  EXPECT_FALSE(button.enabled());
  runFor(0.3);
  EXPECT_EQ(sprite("PufferFish"), "Puffer_1");  // fully blown up
  runFor(4.7);  // blown up for 5 s, then three frames back
  EXPECT_FALSE(button.enabled());
  EXPECT_NE(sprite("PufferFish"), "Puffer_4");
  runFor(0.5);
  EXPECT_EQ(sprite("PufferFish"), "Puffer_4");
  EXPECT_TRUE(button.enabled());
}

// The particle systems share one list: entry 0 belongs to the shell and entries 5 to 8 to the
// treasure box. Entry 1 lies outside the box's range and must stay still when the box opens.
TEST_F(SeaRoom, ChestsSparkleOnlyWhileOpenUnderWater) {
  load("7.2.Underwater");
  UnderwaterScene& sea = *obj("Room").getComponent<UnderwaterScene>();
  // Within this test the name means "the systems from first to last, both included, are running"
  // and hides the fixture's playing().
  auto playing = [&](int first, int last) {
    for (int i = first; i <= last; ++i)
      if (!sea.jewleryParticles[static_cast<size_t>(i)]->isPlaying()) return false;
    return true;
  };
  // The size is asserted first because the checks below index the list directly, up to entry 8.
  ASSERT_EQ(sea.jewleryParticles.size(), 9u);
  // The second round shows that the sparkle starts again after it has been stopped.
  for (int round = 0; round < 2; ++round) {
    tap("TreasureBox");
    EXPECT_EQ(sprite("TreasureBox"), "Chest_Open");
    EXPECT_TRUE(playing(5, 8));
    EXPECT_FALSE(sea.jewleryParticles[1]->isPlaying());
    EXPECT_TRUE(obj("TreasureBox").getComponent<AudioSource>()->isPlaying());
    tap("TreasureBox");
    EXPECT_EQ(sprite("TreasureBox"), "Chest_Closed");
    // Each system is checked separately: the lambda would already return false with just one of
    // the four stopped.
    for (int i = 5; i <= 8; ++i) EXPECT_FALSE(sea.jewleryParticles[static_cast<size_t>(i)]->isPlaying());
  }
  tap("Shell");
  EXPECT_TRUE(playing(0, 0));
}

TEST_F(SeaRoom, UmbrellasOnTheBeachOnlySwapTheirPicturesWithTheirSound) {
  load("7.Beach");
  // The umbrella has no scene object attached through tempScene, so its tap is limited to the
  // pictures and the sound.
  EXPECT_FALSE(obj("Umberalla1").getComponent<ChangeSpritesOnClick>()->tempScene.get());
  tap("Umberalla1", {0, 100});
  EXPECT_EQ(sprite("Umberalla1"), "Umbrella_Closed");
  EXPECT_EQ(playing(), "Umberallah");
  // The pause lets the first sound end, so the one found after the next tap belongs to that tap.
  runFor(1.0);
  tap("Umberalla1");
  EXPECT_EQ(sprite("Umberalla1"), "Umbrella_Open");
  EXPECT_EQ(playing(), "Umberallah");  // on every tap
  runFor(1.0);
  // "Umbrallah" sounds only as it opens.
  tap("Umbrallah");
  EXPECT_EQ(sprite("Umbrallah"), "Umbrella2_Open");
  EXPECT_EQ(playing(), "Umberallah");
  // Without this pause the sound of the opening could still be running, and the silence expected
  // after closing would fail.
  runFor(1.0);
  tap("Umbrallah");
  EXPECT_EQ(sprite("Umbrallah"), "Umbrella2_Closed");
  EXPECT_EQ(playing(), "(silence)");
}

TEST_F(SeaRoom, AquariumFishStaysFastUntilFiveSecondsAfterTheLastTap) {
  load("7.2.Underwater");
  MoveLeftRight& fish = *obj("AquariumFish").getComponent<MoveLeftRight>();
  const float normal = fish.MovingSpeed;
  for (int i = 0; i < 3; ++i) {
    tap("AquariumFish");
    EXPECT_EQ(fish.MovingSpeed, normal + 100.0f);
    runFor(2.0);
  }
  runFor(2.8);  // 4.8 s after the last tap
  EXPECT_EQ(fish.MovingSpeed, normal + 100.0f);
  runFor(0.4);
  EXPECT_EQ(fish.MovingSpeed, normal);
}

TEST_F(SeaRoom, SelectionCarDrivesFromTheFirstFrameAndTurnsAtTheEnds) {
  load("2.Selection");
  SceneObject& car = obj("Car");
  MoveLeftRight& drive = *car.getComponent<MoveLeftRight>();
  EXPECT_TRUE(drive.isStart);
  const float x0 = car.localPosition().x;
  step();
  // The car sets off to the left, so x has to fall within a single frame of driving.
  EXPECT_LT(car.localPosition().x, x0);
  runFor(10.0);
  // The turn comes after an end has been reached, so the car may pass it by part of a frame's
  // movement; 10 units are allowed for that.
  EXPECT_GE(car.localPosition().x, drive.Left_X_Pos - 10.0f);
  EXPECT_LE(car.localPosition().x, drive.Right_X_Pos + 10.0f);
  EXPECT_EQ(car.localScale().z, 1.0f);
}

// SetState goes from 1 (casting) to 2 (biting) by itself and from 3 (reeling) to 0 by itself. A
// tap counts in states 0 and 2 and is ignored in 1 and 3.
TEST_F(SeaRoom, RodCastsBitesAndReelsIgnoringTapsWhileMoving) {
  load("7.1.Surfing");
  Animator& rod = *obj("FishingRod").getComponent<Animator>();
  FishingRodController& ctl = *obj("FishingRod").getComponent<FishingRodController>();
  tap("RodHandle");
  EXPECT_EQ(rod.getInteger("SetState"), 1);
  tap("RodHandle");  // casting: nothing
  EXPECT_EQ(rod.getInteger("SetState"), 1);
  runFor(4.5);
  EXPECT_EQ(rod.getInteger("SetState"), 2);
  // The controller holds a fish once there is a bite. The assertion protects the dereference on
  // the next line.
  ASSERT_TRUE(ctl.fish.get());
  EXPECT_TRUE(ctl.fish->enabled());
  tap("RodHandle");
  EXPECT_EQ(rod.getInteger("SetState"), 3);
  tap("RodHandle");  // reeling: nothing
  EXPECT_EQ(rod.getInteger("SetState"), 3);
  runFor(1.5);
  EXPECT_EQ(rod.getInteger("SetState"), 0);
}

TEST_F(SeaRoom, CaughtFishDroppedInTheBucketLiesInItTurned) {
  load("7.1.Surfing");
  FishingRodController& ctl = *obj("FishingRod").getComponent<FishingRodController>();
  tap("RodHandle");
  runFor(4.5);
  ASSERT_TRUE(ctl.fish.get());
  SceneObject& fish = ctl.fish->object();
  const glm::vec2 from = glm::vec2(fish.position()) * kCanvasUnitsPerWorldUnit;
  const glm::vec2 to = at("FishBucket");
  input().press(from);
  // The drag handler needs frames to see the press and take hold of the fish before the pointer
  // moves away.
  step(2);
  // The fish is carried in six equal steps, with a frame after each, so it passes over the ground
  // in between like a real drag.
  for (int i = 1; i <= 6; ++i) {
    input().move(from + (to - from) * (static_cast<float>(i) / 6.0f));
    step();
  }
  step(3);
  input().release();
  step();
  runFor(0.5);
  SceneObject& bucket = obj("FishBucket");
  ASSERT_EQ(fish.parent(), &bucket);
  // As the first child, the fish is drawn before the bucket's other children and so lies behind
  // them.
  EXPECT_EQ(bucket.child(0), &fish);
  const glm::vec3 p = fish.localPosition();
  // The resting place varies: x is some whole number from -31 to 14, while y is fixed at 51. The
  // check therefore covers the range and the missing fraction, not one value.
  EXPECT_GE(p.x, -31.0f);
  EXPECT_LE(p.x, 14.0f);
  EXPECT_EQ(p.x, static_cast<float>(static_cast<int>(p.x)));
  EXPECT_EQ(p.y, 51.0f);
  EXPECT_NEAR(fish.localEulerAngles().z, -90.0f, 0.01f);
  EXPECT_EQ(fish.localScale().z, 1.0f);
  // The hook keeps a hidden copy for the next catch.
  SceneObject* hook = obj("FishingRod").child(0);
  ASSERT_EQ(hook->childCount(), 1u);
  EXPECT_FALSE(hook->child(0)->getComponent<Image>()->enabled());
}

// Odd taps scoop and even taps pour. The clip on the bucket's source tells which of the two
// happened, and the sand in the bucket rises with the pour alone.
TEST_F(SeaRoom, SpoonScoopsAtTheSandPileAndFillsTheBucketUntilFullWithOneSoundPath) {
  load("7.Beach");
  SceneObject& bucketSand = obj("BucketSand");
  Image& spoonSand = *obj("SpoonSand").getComponent<Image>();
  AudioSource& bucketAudio = *obj("SandBucket").getComponent<AudioSource>();
  EXPECT_EQ(obj("Spoon").getComponent<AudioSource>(), nullptr);  // the bucket's clips make the sound
  const float empty = bucketSand.localPosition().y;
  ASSERT_LT(empty, -40.5f);
  // The expected height is followed alongside the scene. From -60, for example, it would go to
  // -55, -50, -45 and -40, and the fifth spoonful would change nothing, since -40 is already above
  // the limit of -40.5.
  float expected = empty;
  for (int spoonful = 0; spoonful < 5; ++spoonful) {
    SCOPED_TRACE(spoonful);
    tap("SandBucket");  // scoop
    runFor(1.2);
    EXPECT_TRUE(spoonSand.enabled());
    ASSERT_TRUE(bucketAudio.clip);
    EXPECT_EQ(bucketAudio.clip->name, "SandInBucket");
    tap("SandBucket");  // pour
    runFor(1.2);
    EXPECT_FALSE(spoonSand.enabled());
    EXPECT_EQ(bucketAudio.clip->name, "SandOutFromBucket");
    if (expected < -40.5f) expected += 5.0f;  // a full bucket takes no more
    EXPECT_FLOAT_EQ(bucketSand.localPosition().y, expected);
    EXPECT_EQ(bucketSand.localPosition().z, 0.0f);
  }
  // Five spoonfuls have to be enough to fill the bucket, so the scene's empty height may not lie
  // lower than -65.5.
  EXPECT_GE(expected, -40.5f);
}

TEST_F(SeaRoom, CaughtFishDroppedOutsideTheBucketLandsOnTheFloorAndCanBeTakenAgain) {
  load("7.1.Surfing");
  FishingRodController& ctl = *obj("FishingRod").getComponent<FishingRodController>();
  tap("RodHandle");
  runFor(4.5);
  ASSERT_TRUE(ctl.fish.get());
  SceneObject& fish = ctl.fish->object();
  const glm::vec2 from = glm::vec2(fish.position()) * kCanvasUnitsPerWorldUnit;
  const glm::vec2 to(150.0f, 0.0f);  // over open water, far from the bucket
  input().press(from);
  step(2);
  input().move(to);
  step(3);
  input().release();
  step();
  runFor(2.0);
  EXPECT_NE(fish.parent(), &obj("FishBucket"));
  // The floor's top edge is taken as 20 canvas units above its position.
  const float floorTop = (obj("Floor").position().y * kCanvasUnitsPerWorldUnit) + 20.0f;
  const glm::vec2 rest = glm::vec2(fish.position()) * kCanvasUnitsPerWorldUnit;
  EXPECT_NEAR(rest.x, to.x, 5.0f);
  // The fish's position is its own reference point and not its lower edge, so it rests somewhat
  // above the floor's top; up to 60 units are accepted.
  EXPECT_LT(rest.y, floorTop + 60.0f);  // lying on the floor
  EXPECT_GT(rest.y, floorTop);
  // The collider and the picture have to be on again after the landing, or the press below could
  // not pick the fish up.
  ASSERT_TRUE(fish.getComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(fish.getComponent<Image>()->enabled());
  input().press(rest);
  step(2);
  EXPECT_EQ(DragAndDropVantor::Instance()->draggedObject.get(), &fish);
  input().release();
  step();
}

// One path lets the horn run out, the other cuts it short. Checks at 4.8 and 5.1 seconds enclose
// the five seconds of the automatic stop.
TEST_F(SeaRoom, SelectionCarHornStopsByItselfAfterFiveSecondsOrAtOnceOnASecondTap) {
  load("2.Selection");
  SceneObject& car = obj("Car");
  MoveLeftRight& drive = *car.getComponent<MoveLeftRight>();
  AudioSource& horn = *car.getComponent<AudioSource>();
  horn.loop = true;  // the clip is short: keep it sounding so only the component stops it
  auto tapCar = [&] { tapAt(glm::vec2(car.position()) * kCanvasUnitsPerWorldUnit); };
  tapCar();
  EXPECT_TRUE(drive.playhorn);
  EXPECT_TRUE(horn.isPlaying());
  runFor(4.8);
  EXPECT_TRUE(horn.isPlaying());
  runFor(0.3);
  EXPECT_FALSE(horn.isPlaying());
  EXPECT_FALSE(drive.playhorn);

  tapCar();
  EXPECT_TRUE(horn.isPlaying());
  // The automatic stop is a pending call of PlayCarHorn, which switches the horn over. A second
  // tap has to cancel it, or the call would find the horn off and turn it on.
  EXPECT_TRUE(drive.isInvoking("PlayCarHorn"));
  tapCar();
  EXPECT_FALSE(horn.isPlaying());
  EXPECT_FALSE(drive.isInvoking("PlayCarHorn"));
  // Six seconds go past the moment at which the call set by the first of these two taps would have
  // come.
  runFor(6.0);  // the cancelled stop does not come back to turn the horn on again
  EXPECT_FALSE(horn.isPlaying());
  EXPECT_FALSE(drive.playhorn);
}

// StartCar works as a switch: sent to a driving car it stops it, and sent again it starts it. The
// returned 1 says that one receiver took the message.
TEST_F(SeaRoom, StartCarOnTheSelectionStopsTheDrivingCarAndStartsItAgain) {
  load("2.Selection");
  SceneObject& car = obj("Car");
  MoveLeftRight& drive = *car.getComponent<MoveLeftRight>();
  ASSERT_TRUE(drive.isStart);
  EXPECT_EQ(car.sendMessage("StartCar"), 1);
  EXPECT_FALSE(drive.isStart);
  const float x = car.localPosition().x;
  const float tyre = obj("Tyre1").localEulerAngles().z;
  runFor(1.0);
  // Exact equality is right here, because a stopped car must not be moved at all, and its tyre
  // must not turn either.
  EXPECT_EQ(car.localPosition().x, x);
  EXPECT_EQ(obj("Tyre1").localEulerAngles().z, tyre);
  car.sendMessage("StartCar");
  step(2);
  EXPECT_NE(car.localPosition().x, x);
}

// This fixture scene has the chest and the tap but not what they act on in the full rooms. They
// still swap or keep their pictures, stay silent and log no error.
TEST_F(SeaRoom, AChestOutsideTheUnderwaterRoomOnlySwapsItsPicturesAndFillGlassWithoutACupDoesNothing) {
  loadFixture("scenes/props/TapProps");
  step(2);
  log::clearCaptured();
  AudioSource& chestSound = *obj("TreasureBox").getComponent<AudioSource>();
  for (const char* expected : {"Chest_Open", "Chest_Closed", "Chest_Open", "Chest_Closed"}) {
    tap("TreasureBox");
    EXPECT_EQ(sprite("TreasureBox"), expected);
    EXPECT_FALSE(chestSound.isPlaying());
  }
  tap("Tap");
  EXPECT_EQ(sprite("Tap"), "WaterCooler");
  for (const auto& l : log::captured()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST_F(SeaRoom, ASwitchHidesAndShowsItsPictureWithAClickEachTime) {
  loadFixture("scenes/props/TapProps");
  step(2);
  log::clearCaptured();
  Image& glow = *obj("Glow").getComponent<Image>();
  ASSERT_TRUE(glow.enabled());
  for (bool shown : {false, true, false}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    // The shared source is stopped before each tap, so a click left over from the previous round
    // cannot pass for a new one.
    soundSource().stop();
    tap("Switch");
    EXPECT_EQ(glow.enabled(), shown);
    EXPECT_EQ(sprite("Glow"), "Heart");  // the picture itself stays
    EXPECT_TRUE(playing().starts_with("Click")) << playing();
  }
  for (const auto& l : log::captured()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

// Six taps are made for five coconuts. The sixth must add neither a coconut nor a thud.
TEST_F(SeaRoom, PalmDropsAtMostFiveCoconutsThatFallToTheSandWithAThudAndCanBeCarried) {
  load("7.Beach");
  SceneObject& layer = obj("ItemParent");
  AudioSource& thud = *obj("CoconutTree").getComponent<AudioSource>();
  // The list is collected anew on each call, because every successful tap adds a child to the
  // layer.
  auto coconuts = [&] {
    std::vector<SceneObject*> found;
    for (size_t i = 0; i < layer.childCount(); ++i)
      if (layer.child(i)->name().starts_with("Coconut")) found.push_back(layer.child(i));
    return found;
  };
  for (int t = 1; t <= 6; ++t) {
    SCOPED_TRACE(t);
    tap("CoconutTree", {0.0f, 150.0f});  // the crown, above any coconut on the sand
    EXPECT_EQ(coconuts().size(), static_cast<size_t>(std::min(t, 5)));
    // The landing is enclosed by two checks: silence 0.8 s after the tap and the thud at 1.1 s.
    // The further second lets the sound end before the next round expects silence.
    runFor(0.8);
    if (t <= 5) {
      EXPECT_FALSE(thud.isPlaying());  // it sounds as it lands, a second after the tap
    }
    runFor(0.3);
    EXPECT_EQ(thud.isPlaying(), t <= 5);
    runFor(1.0);
  }
  const float floorTop = obj("Floor").position().y * kCanvasUnitsPerWorldUnit + 20.0f;
  const float crown = obj("CoconutSpawn").position().y * kCanvasUnitsPerWorldUnit;
  for (SceneObject* c : coconuts()) {  // all came down onto the sand (or onto each other) and lie still
    const glm::vec2 p = glm::vec2(c->position()) * kCanvasUnitsPerWorldUnit;
    EXPECT_GT(p.y, floorTop);
    // A coconut hanging near the crown would also be above the floor, so it must have come down by
    // at least 200 canvas units.
    EXPECT_LT(p.y, crown - 200.0f);
    EXPECT_GT(p.x, -960.0f);
    EXPECT_LT(glm::length(c->getComponent<Rigidbody2D>()->velocity), 0.05f);
    // Solid colliders let the coconuts rest on the sand and on each other; a trigger would let
    // them fall through.
    EXPECT_FALSE(c->getComponent<BoxCollider2D>()->isTrigger);
  }
  std::vector<SceneObject*> all = coconuts();
  // The lowest one is picked because a coconut lying on top could be hit by the press instead. The
  // assertion on draggedObject then compares with exactly this one.
  SceneObject& first = **std::min_element(all.begin(), all.end(), [](SceneObject* a, SceneObject* b) {
    return a->position().y < b->position().y;  // one on the sand, not under another
  });
  const glm::vec2 from = glm::vec2(first.position()) * kCanvasUnitsPerWorldUnit;
  input().press(from);
  step(2);
  EXPECT_EQ(DragAndDropVantor::Instance()->draggedObject.get(), &first);
  input().move(from + glm::vec2(300.0f, 250.0f));
  step(2);
  // The coconut follows the pointer by the same 300 units; 2 units of difference are tolerated.
  EXPECT_NEAR(first.position().x * kCanvasUnitsPerWorldUnit, from.x + 300.0f, 2.0f);
  input().release();
  step();
}

TEST_F(SeaRoom, ACharacterDroppedOnAFloatingToyRidesItAndTheToyItselfIsNotPickedUp) {
  load("7.Beach");
  SceneObject& ring = *obj("SwimRing").findChild("Body");
  // The tag marks the toy as something that carries characters. The press that follows shows that
  // it cannot be dragged itself.
  ASSERT_EQ(ring.tag(), "WaterItems");
  const glm::vec2 ringAt = glm::vec2(ring.position()) * kCanvasUnitsPerWorldUnit;
  input().press(ringAt);  // the toy stays where it floats
  step(2);
  EXPECT_FALSE(DragAndDropVantor::Instance()->draggedObject.get());
  input().release();
  step();

  SceneObject& boy = obj("Boy1");
  const glm::vec2 from = glm::vec2(boy.position()) * kCanvasUnitsPerWorldUnit;
  input().press(from);
  step(2);
  ASSERT_EQ(DragAndDropVantor::Instance()->draggedObject.get(), &boy);
  for (int i = 1; i <= 8; ++i) {
    // The boy is let go 260 canvas units above the ring and has to fall onto it, so the landing
    // makes him its child, not the drop position.
    input().move(from + (ringAt + glm::vec2(0.0f, 260.0f) - from) * (static_cast<float>(i) / 8.0f));
    step();
  }
  input().release();
  step();
  runFor(1.5);
  ASSERT_EQ(boy.parent(), &ring);
  // The extremes start far outside any real position, so the first frame sets both.
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 150; ++i) {  // one bob of the waves
    step();
    low = std::min(low, boy.position().y);
    high = std::max(high, boy.position().y);
    ASSERT_EQ(boy.parent(), &ring);
  }
  // A rider that was attached but left standing would pass the parent check, so a travel of more
  // than 8 canvas units is required as well.
  EXPECT_GT((high - low) * kCanvasUnitsPerWorldUnit, 8.0f);  // up and down with the toy
}

TEST_F(SeaRoom, HutDoorsOpenAndCloseEachOnItsOwnWithTheDoorSoundEveryTime) {
  load("7.Beach");
  SceneObject& door1 = obj("HutDoor1");
  SceneObject& door2 = obj("HutDoor2");
  // Reading the state also checks that exactly one of the two pictures is active, since a door
  // showing both or neither would look wrong without changing "Open".
  auto isOpen = [](SceneObject& d) {
    const bool open = d.findChild("Open")->activeSelf();
    EXPECT_NE(open, d.findChild("Closed")->activeSelf()) << d.name() << " shows one picture";
    return open;
  };
  ASSERT_FALSE(isOpen(door1));
  ASSERT_FALSE(isOpen(door2));
  for (bool expected : {true, false}) {
    // The clip has the same name at each tap, so the serial number is what proves that the sound
    // was started again.
    const uint64_t before = soundSource().playSerial();
    tap("HutDoor1");
    EXPECT_EQ(isOpen(door1), expected);
    EXPECT_FALSE(isOpen(door2));
    EXPECT_EQ(playing(), "Cabin");
    EXPECT_GT(soundSource().playSerial(), before);
    runFor(1.0);
  }
  tap("HutDoor2");
  EXPECT_TRUE(isOpen(door2));
  EXPECT_FALSE(isOpen(door1));
}

TEST_F(SeaRoom, HutClockRacesItsHandsAndRingsItsBellUntilTappedAgain) {
  load("7.Beach");
  SceneObject& minute = obj("Minute");
  SceneObject& hour = obj("Hour");
  AudioSource& ring = *obj("WallClock").getComponent<AudioSource>();
  Animation& bell = *obj("Bell").getComponent<Animation>();
  const float m0 = minute.localEulerAngles().z, h0 = hour.localEulerAngles().z;
  step(5);
  EXPECT_EQ(minute.localEulerAngles().z, m0);  // still until tapped
  tap("WallClock");
  EXPECT_TRUE(ring.isPlaying());
  EXPECT_TRUE(bell.isPlaying());
  // The tap itself lets frames pass, in which the hands may already move. The angles are therefore
  // read again after it, as the base for the ten frames below.
  const float m1 = minute.localEulerAngles().z, h1 = hour.localEulerAngles().z;
  step(10);
  // The difference is brought into the range from -180 to 180, so passing the full circle does not
  // matter: from 10 to 320 degrees gives -50, not 310.
  auto turned = [](float from, float to) { return std::remainder(to - from, 360.0f); };
  // Ten frames turn the minute hand by -50 degrees and the hour hand by -20, which is 5 and 2
  // degrees a frame. Negative angles run clockwise.
  EXPECT_NEAR(turned(m1, minute.localEulerAngles().z), -50.0f, 0.01f);
  EXPECT_NEAR(turned(h1, hour.localEulerAngles().z), -20.0f, 0.01f);
  runFor(3.0);
  EXPECT_TRUE(ring.isPlaying());  // it rings as long as the clock runs
  tap("WallClock");
  EXPECT_FALSE(ring.isPlaying());
  EXPECT_FALSE(bell.isPlaying());
  const float m2 = minute.localEulerAngles().z;
  step(10);
  EXPECT_EQ(minute.localEulerAngles().z, m2);
  EXPECT_NE(m2, m0);
  EXPECT_NE(hour.localEulerAngles().z, h0);
}

TEST_F(SeaRoom, BirdsChangeTheirPoseAndSingOnEveryTap) {
  load("7.Beach");
  // The tree and the hut each have a bird of the same name, looked up under its parent. The second
  // bird starts its poses from the beginning, so the two do not share a counter.
  for (SceneObject* bird : {&obj("CoconutTree"), &obj("ChangingHut")}) {
    SceneObject& b = *bird->findChild("Bird");
    const glm::vec2 at = glm::vec2(b.position()) * kCanvasUnitsPerWorldUnit;
    // Starting in the first pose, the taps go through 2 and 3, back to 1 and on to 2, which covers
    // the wrap.
    for (const char* pose : {"Bird_2", "Bird_3", "Bird_1", "Bird_2"}) {
      tapAt(at);
      EXPECT_EQ(b.getComponent<Image>()->sprite->name, pose);
      // The song may be any clip whose name begins with "Bird", so only that beginning is
      // compared.
      EXPECT_TRUE(playing().starts_with("Bird")) << playing();
      runFor(0.6);
    }
  }
}

TEST_F(SeaRoom, WaterCoolerFillsTheGlassOnThePicnicTable) {
  load("7.Beach");
  EXPECT_EQ(sprite("Glass"), "Glass_Empty");
  tap("WaterCooler");
  EXPECT_EQ(sprite("Glass"), "Glass_Full");
  EXPECT_EQ(playing(), "CoffeePour");
  tap("WaterCooler");  // already full: stays full
  EXPECT_EQ(sprite("Glass"), "Glass_Full");
}

TEST_F(SeaRoom, ABoyFromThePanelLetGoAboveTheBoatFallsInAndSitsInIt) {
  load("7.Beach");
  SceneObject& boy = obj("Boy1");
  SceneObject& boat = obj("Boat");
  const glm::vec2 from = glm::vec2(boy.position()) * kCanvasUnitsPerWorldUnit;
  const glm::vec2 to = glm::vec2(boat.position()) * kCanvasUnitsPerWorldUnit + glm::vec2(0.0f, 160.0f);
  input().press(from);
  step(3);
  // Thirty small moves bring the boy from the panel to a point 160 canvas units above the boat. He
  // then has to fall in, since he is not let go on the seat.
  for (int i = 1; i <= 30; ++i) {
    input().move(from + (to - from) * (static_cast<float>(i) / 30.0f));
    step();
  }
  input().release();
  step();
  runFor(1.0);
  ASSERT_EQ(boy.parent(), &boat);
  EXPECT_EQ(boat.child(0), &boy);  // behind the boat's side
  // The seat is read from the boat's controller, so moving it in the scene does not break the
  // test.
  const glm::vec3 seat = boat.getComponent<BoatController>()->childPosition;
  EXPECT_EQ(boy.localPosition(), seat);
  runFor(2.0);
  EXPECT_EQ(boy.parent(), &boat);  // and stays on board
}

// The fixture leaves lists empty or too short and then calls the handlers by name. Each call
// either reports the missing entry together with the object's path or does nothing, and the scene
// goes on.
TEST_F(SeaRoom, EmptyOrShortListsAreReportedByNameAndChangeNothingElse) {
  loadFixture("scenes/beach/SeaShortLists");
  step(2);
  struct Case {
    const char* object;
    const char* op;
    // The argument of the call; -1 means that the message is sent without one.
    int arg;
    const char* error;  // what the error line says, or "" when the call quietly does nothing
  };
  const Case cases[] = {
      {"Beach", "WarmClicked", 0, "warms has no entry 0"},
      {"Beach", "BalloonClicked", 2, "balloons has no entry 2"},
      {"Beach", "ShowerBtnClicked", 1, "shower has no entry 1"},
      {"Beach", "SandBucketClicked", -1, "no sand bucket"},
      {"Beach", "OctupusClicked", -1, "no octopus"},
      {"Beach", "GlodFishClicked", -1, ""},
      {"Beach", "SubmarineClicked", -1, ""},
      {"TreasureBox", "Clicked", -1, "jewleryParticles has no entry 5"},
      {"Splashes", "StartSplashAnimation", -1, ""},
      {"Rod", "FishSpriteEnabled", -1, ""},
      {"Doors", "DoorClicked", 0, "doorItems has no entry 0"},
      {"Swings", "SwingClicked", 3, "swing has no entry 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + "." + c.op);
    // Errors are collected for each row separately, so the log of the previous row has to go
    // first.
    log::clearCaptured();
    SceneObject& o = obj(c.object);
    // A result of 1 shows that the operation was found on the object. A misspelt name would
    // otherwise look like a call that quietly does nothing.
    EXPECT_EQ(c.arg >= 0 ? o.sendMessage(c.op, Arg(c.arg)) : o.sendMessage(c.op), 1);
    // Some of the work may go on in later frames, so errors get half a second to appear.
    runFor(0.5);
    std::vector<std::string> errors;
    for (const auto& l : log::captured())
      if (l.level == LogLevel::Error) errors.push_back(l.text);
    if (*c.error) {
      // This has to be an ASSERT, because the next lines read the first entry.
      ASSERT_FALSE(errors.empty());
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(o.path()), std::string::npos) << errors[0];
    } else {
      // The message on the right is evaluated only if the check fails, and then the list has a
      // first entry.
      EXPECT_TRUE(errors.empty()) << errors.front();
    }
  }
  EXPECT_EQ(obj("Rod").getComponent<Animator>()->getInteger("SetState"), 2);  // no fish to show, still biting
  // A puffer fish with a single picture still comes back to be tapped.
  Button& puffer = *obj("PufferFish").getComponent<Button>();
  tap("PufferFish");
  EXPECT_FALSE(puffer.enabled());
  runFor(5.2);
  EXPECT_TRUE(puffer.enabled());
  EXPECT_EQ(sprite("PufferFish"), "Puffer_4");
}

TEST_F(SeaRoom, SurfingGlitterTogglesAtFortyAndEightyOfEveryHundredFrames) {
  load("7.1.Surfing");
  SurfingScene& surf = *obj("Room").getComponent<SurfingScene>();
  Image& glitter = *obj("Glitter").getComponent<Image>();
  std::vector<int> toggles;
  bool was = glitter.enabled();
  // Three hundred frames are about three rounds with two changes each. The count may begin partway
  // through a round, so five changes are required and not six.
  for (int frame = 1; frame <= 300; ++frame) {
    const int count = surf.bgCount;
    step();
    // The count was read before the frame, and the frame adds one: a change seen after reading 39
    // happened at 40.
    if (glitter.enabled() != was) toggles.push_back(count + 1);
    was = glitter.enabled();
    ASSERT_LE(surf.bgCount, 100);
  }
  ASSERT_GE(toggles.size(), 5u);
  for (int t : toggles) EXPECT_TRUE(t == 40 || t == 80) << t;
}

TEST_F(SeaRoom, LeapingSeaFishSplashesOutAndInWithOneSplashSoundAndGoesUnderBetweenLeaps) {
  load("7.1.Surfing");
  Image& fish = *obj("SeaFish").getComponent<Image>();
  Image& out = *obj("SplashOut").getComponent<Image>();
  Image& in = *obj("SplashIn").getComponent<Image>();
  AudioSource& splash = *obj("Splashes").getComponent<AudioSource>();
  bool sawOut = false, sawIn = false, sawFish = false, sawHidden = false, sounded = false;
  std::vector<std::string> frames;
  // The number of starts is noted before the leap, so that the later comparison proves exactly one
  // sound, which sawing the source play could not.
  const uint64_t serial = splash.playSerial();
  for (int i = 0; i < 330; ++i) {  // one leap of 5 s and a little more
    step();
    sawOut = sawOut || out.enabled();
    sawFish = sawFish || fish.enabled();
    // Being hidden counts only after the fish has been visible, so its hidden state before the
    // leap does not satisfy the check.
    sawHidden = sawHidden || (sawFish && !fish.enabled());
    if (in.enabled()) {
      sawIn = true;
      sounded = sounded || splash.isPlaying();
      // A picture stays for several frames, so a name is added only when it differs from the last
      // one. The list then shows the order of the splash, each picture once.
      if (frames.empty() || frames.back() != in.sprite->name) frames.push_back(in.sprite->name);
    }
  }
  EXPECT_TRUE(sawOut && sawIn && sawFish && sawHidden);
  EXPECT_TRUE(sounded);
  EXPECT_EQ(splash.playSerial(), serial + 1);  // the dive back in, not the leap out
  EXPECT_EQ(frames, (std::vector<std::string>{"Splash_1", "Splash_2", "Splash_3"}));
}

TEST_F(SeaRoom, SwimmingFishGoesInFrontOfTheRockAndBehindItAgain) {
  load("7.2.Underwater");
  Canvas& layer = *obj("SwimmingFish").getComponent<Canvas>();
  std::vector<int> orders;
  for (int i = 0; i < 600; ++i) {
    step();
    if (orders.empty() || orders.back() != layer.sortingOrder) orders.push_back(layer.sortingOrder);
  }
  // Three entries mean two changes of place, so the fish has gone from one side of the rock to the
  // other and back again.
  ASSERT_GE(orders.size(), 3u);
  for (size_t i = 0; i < orders.size(); ++i) {  // in front (1) and behind (-5) in turn
    EXPECT_TRUE(orders[i] == 1 || orders[i] == -5) << orders[i];
    if (i > 0) {
      EXPECT_NE(orders[i], orders[i - 1]);
    }
  }
}

TEST_F(SeaRoom, BeachSwingSwaysWithItsCreakAndTheCrabClicksUntilTappedAgain) {
  load("7.Beach");
  struct Case {
    const char* name;
    glm::vec2 offset;
  };
  for (const Case& c : {Case{"Beach_Swing", {0.0f, 0.0f}}, Case{"Crab", {0.0f, 0.0f}}}) {
    SCOPED_TRACE(c.name);
    SceneObject& o = obj(c.name);
    AudioSource& sound = *o.getComponent<AudioSource>();
    sound.loop = true;  // keep a short clip sounding so only the taps stop it
    // One of the two may have no Animation. The pointer is therefore tested before each check, and
    // the sound is then the sole evidence.
    Animation* sway = o.getComponent<Animation>();
    tapAt(glm::vec2(o.position()) * kCanvasUnitsPerWorldUnit + c.offset);
    EXPECT_TRUE(sound.isPlaying());
    if (sway) {
      EXPECT_TRUE(sway->isPlaying());
    }
    runFor(2.0);
    EXPECT_TRUE(sound.isPlaying());
    tapAt(glm::vec2(o.position()) * kCanvasUnitsPerWorldUnit + c.offset);
    EXPECT_FALSE(sound.isPlaying());
    if (sway) {
      EXPECT_FALSE(sway->isPlaying());
    }
  }
}

TEST_F(SeaRoom, BalloonsGoldFishAndTheSubmarineDoorAnswerTheirTaps) {
  load("7.Beach");
  auto anim = [&](const std::string& name) -> Animation& { return *obj(name).getComponent<Animation>(); };
  tap("Balloon2");
  EXPECT_TRUE(anim("Balloon2").isPlaying());
  // The tap must start the balloon at its own index and leave its neighbours alone.
  EXPECT_FALSE(anim("Balloon1").isPlaying());
  EXPECT_FALSE(anim("Balloon3").isPlaying());
  tap("GoldFish");
  EXPECT_TRUE(anim("GoldFish").isPlaying());
  // The submarine's door is not started over by a tap while it opens.
  Animation& door = *obj("Submarine").findChild("Door")->getComponent<Animation>();
  tap("Submarine", {-100.0f, 0.0f});
  ASSERT_TRUE(door.isPlaying());
  step(10);
  // Ten frames into the opening the clip has a time well above zero. A restart would put it back
  // near the beginning, so a later time after the second tap shows that it ran on.
  const float t = door.time();
  tap("Submarine", {-100.0f, 0.0f});
  EXPECT_GT(door.time(), t);
}

TEST_F(SeaRoom, ChildrenLetGoOverTheBeachChairsAndTheSwingSitThere) {
  struct Case {
    const char* seat;
    const char* character;
    // Where the character has to end up, measured from the seat. The chairs use their own origin,
    // while the swing's place is lower and to the left.
    glm::vec3 local;
  };
  const Case cases[] = {{"Beach_Chair1", "Boy1", {0.0f, 0.0f, 0.0f}},
                        {"Beach_Chair2", "Girl1", {0.0f, 0.0f, 0.0f}},
                        {"Beach_Swing", "Girl1", {-40.0f, -110.0f, 0.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seat);
    // The scene is loaded again for each row, because Girl1 is used twice and a taken seat no
    // longer accepts anyone.
    load("7.Beach");
    SceneObject& who = obj(c.character);
    SceneObject& seat = obj(c.seat);
    const glm::vec2 from = glm::vec2(who.position()) * kCanvasUnitsPerWorldUnit;
    const glm::vec2 to = glm::vec2(seat.position()) * kCanvasUnitsPerWorldUnit;
    input().press(from);
    step(3);
    for (int i = 1; i <= 10; ++i) {
      input().move(from + (to - from) * (static_cast<float>(i) / 10.0f));
      step();
    }
    input().release();
    step();
    runFor(1.0);  // long enough to be pushed onto a neighbouring seat, if it touched one
    ASSERT_EQ(who.parent(), &seat);
    EXPECT_NEAR(glm::length(who.localPosition() - c.local), 0.0f, 0.01f);
    // The seat's collider goes off while someone sits there, which keeps a second character from
    // landing on it.
    EXPECT_FALSE(seat.getComponent<BoxCollider2D>()->enabled());  // one at a time
  }
}

TEST_F(SeaRoom, TheSeaRoomsRunWithoutAnAdConfigurationAndLogNoErrors) {
  for (const char* scene : {"7.Beach", "7.1.Surfing", "7.2.Underwater"}) {
    SCOPED_TRACE(scene);
    log::clearCaptured();
    // The scene is loaded directly here, since load() clears the log afterwards and would throw
    // away errors raised during loading.
    ASSERT_TRUE(engine->loadSceneNow(scene).empty());
    runFor(6.0);  // every looping clip with its events, the fish's leap, the swimmer's turns
    for (const auto& l : log::captured()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
  }
}

}  // namespace

// Moved by code (its bob stopped), the float carries its rider at any speed, down to a creep smaller
// than any tolerance of a step.
TEST_F(SeaRoom, ARiderKeepsItsPlaceOnAFloatMovedByCode) {
  // Over 100 frames the faster speed lifts the ring by 180 canvas units and the slower by 0.04. A
  // carrier that ignores very small steps would pass the first and fail the second.
  for (float perFrame : {1.8f, 0.0004f}) {  // canvas units of the float's parent
    SCOPED_TRACE(perFrame);
    load("7.Beach");
    SceneObject& swimRing = obj("SwimRing");
    SceneObject& ring = *swimRing.findChild("Body");
    const glm::vec2 ringAt = canvasOf(ring);
    SceneObject& boy = obj("Boy1");
    const glm::vec2 from = canvasOf(boy);
    input().press(from);
    step(2);
    for (int i = 1; i <= 8; ++i) {
      input().move(from + (ringAt + glm::vec2(0.0f, 260.0f) - from) * (static_cast<float>(i) / 8.0f));
      step();
    }
    input().release();
    runFor(1.5);
    ASSERT_EQ(boy.parent(), &ring);
    // The bobbing clip would write the ring's position too and overrule the movement set below.
    swimRing.getComponent<Animation>()->stop();
    step();
    // The starting values are taken after the clip has stopped and one frame has passed, so none
    // of its last movement is counted.
    const glm::vec3 onRing = boy.localPosition(), ringStart = ring.position(), boyStart = boy.position();
    for (int i = 0; i < 100; ++i) {  // up, clear of the other toys
      ring.setLocalPosition(ring.localPosition() + glm::vec3(0.0f, perFrame, 0.0f));
      step();
    }
    ASSERT_EQ(boy.parent(), &ring);
    // The two distances are compared in world space, where the rider must rise exactly as far as
    // the ring. The local position below then shows that he has not slid along it.
    EXPECT_NEAR(boy.position().y - boyStart.y, ring.position().y - ringStart.y, 1e-4f);
    EXPECT_NEAR(boy.localPosition().x, onRing.x, 0.05f);  // canvas units
    EXPECT_NEAR(boy.localPosition().y, onRing.y, 0.05f);
  }
}
