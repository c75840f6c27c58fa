// The shipped garden ("5.GardenScene") played with the pointer: toys down the slides, balls through
// the hoop, the train and the train set, the bee net, the magic box, the diamond and the hammer, the
// butterfly, the 3D corner and the storm cloud's bolt.
#include <glm/glm.hpp>
#include <cmath>
#include <string>

#include "core/DragAndDropVantor.h"
#include "core/characters/PlayerSittingController.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/effects/LightningMesh.h"
#include "scenes/effects/LightningRenderer.h"
#include "scenes/props/BasketBallColliderController.h"
#include "scenes/props/MagicBoxController.h"
#include "scenes/props/Train.h"
#include "scenes/sound/SoundManager.h"
#include "tests/support/RoomTest.h"

using namespace nook;
using namespace nook::test;

namespace {

// Plays the shipped garden scene with a simulated finger and checks what each toy, seat and effect
// does. SetUp loads the scene anew for each test and clears the log, so a test sees only its own
// messages. Most tests carry an object to a trigger's centre, let physics and timers run, then
// read parents, positions, sprites and sounds. Toys that ride or fall through the hoop are
// replaced by copies, so those tests hold an ObjectRef to the original and look the copy up by
// name under ItemParent. The bolt tests set the renderer's fields and read back its material and
// its lines, and the last test builds a mesh without the engine.
class GardenRoom : public RoomTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine->loadSceneNow("5.GardenScene").empty());
    step(2);
    log::clearCaptured();
  }

  // Where a trigger box sits on the canvas (its centre).
  glm::vec2 colliderAt(const std::string& name) {
    SceneObject& o = obj(name);
    auto* c = o.getComponent<BoxCollider2D>();
    // The offset is in the object's own units, and the 1 in w makes the matrix apply its position
    // too. Aiming at the object itself would miss a trigger whose box is set off from it.
    return glm::vec2(o.localToWorld() * glm::vec4(c->offset, 0.0f, 1.0f)) * kCanvasUnitsPerWorldUnit;
  }

  void drop(glm::vec2 from, glm::vec2 to, double settle = 0.0) {
    // carry leaves the finger down, so tests that check something before the release call carry
    // alone.
    carry(from, to);
    input().release();
    step();
    if (settle > 0) runFor(settle);
  }

  DragAndDropVantor& drag() { return *obj("DragController").getComponent<DragAndDropVantor>(); }
  Image& image(const std::string& name) { return *obj(name).getComponent<Image>(); }
  std::string sprite(const std::string& name) {
    const auto& s = image(name).sprite;
    // A missing sprite gives a readable name in the failure message instead of a null access.
    return s ? s->name : std::string("(none)");
  }
  AudioSource& soundSource() { return *obj("SoundManager").getComponent<AudioSource>(); }
  std::string playing() {
    AudioSource& s = soundSource();
    return s.isPlaying() && s.clip ? s.clip->name : std::string("(silence)");
  }
  std::string objectSound(int index) {
    SoundManager& m = *obj("SoundManager").getComponent<SoundManager>();
    // objectSoundField returns a pointer to a member, which is applied here to the scene's own
    // SoundManager.
    const auto& clip = m.*SoundManager::objectSoundField(index);
    return clip ? clip->name : std::string("(none)");
  }
  bool logged(const std::string& text) {
    // The whole text must match, not just a part of it.
    for (auto& l : log::captured())
      if (l.text == text) return true;
    return false;
  }
  SceneObject* childNamed(const std::string& parent, const std::string& name) {
    return obj(parent).findChild(name);
  }
  LightningRenderer& bolt() { return *obj("Bolt").getComponent<LightningRenderer>(); }
};

// --- slides and hoop

TEST_F(GardenRoom, AToyOnTheBigSlideRidesDownAndComesBackAsACopyAtTheFoot) {
  SceneObject& bunny = obj("ToyBunny");
  // Turns false once the object is destroyed. The reference above is needed as well, because the
  // toy is renamed during the ride and could no longer be found as ToyBunny.
  ObjectRef original(&bunny);
  carry(canvasOf(bunny), colliderAt("Slide"));
  EXPECT_EQ(drag().draggedObject.get(), nullptr);  // the slide took it out of the finger
  EXPECT_EQ(bunny.name(), "Bunny");
  EXPECT_EQ(bunny.parent(), &obj("Slide"));
  input().release();
  step();
  runFor(0.5);
  EXPECT_TRUE(obj("Slide").getComponent<Animation>()->isPlaying());

  // Together with the 0.5 s above this outlasts the ride, after which the original is destroyed
  // and the copy stands in ItemParent.
  runFor(1.2);
  EXPECT_FALSE(original) << "the toy that rode down is gone";
  SceneObject* copy = childNamed("ItemParent", "ToyBunny");
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->localPosition().x, -768.9f, 1e-3f);
  EXPECT_NEAR(copy->localPosition().y, -6.5f, 1e-3f);
  EXPECT_TRUE(copy->getComponent<Image>()->enabled());
  EXPECT_TRUE(copy->getComponent<BoxCollider2D>()->enabled());
  // Without gravity the copy stays at the foot of the slide instead of falling on.
  EXPECT_EQ(copy->getComponent<Rigidbody2D>()->gravityScale, 0.0f);
  // The toy's scale of 0.8 is multiplied by the canvas scale of 1/108, giving about 0.0074.
  EXPECT_NEAR(copy->lossyScale().x, 0.8f / kCanvasUnitsPerWorldUnit, 1e-5f);  // as big as before the ride
  EXPECT_EQ(childNamed("Slide", "Bunny"), nullptr);

  // It rides again from where it came back.
  ObjectRef again(copy);
  drop(canvasOf(*copy), colliderAt("Slide"), 2.0);
  EXPECT_FALSE(again);
  EXPECT_NE(childNamed("ItemParent", "ToyBunny"), nullptr);
}

TEST_F(GardenRoom, ASecondToyArrivingWhileTheSlideIsBusyIsLeftAloneAndTheFirstStillComesBack) {
  drop(at("ToyBunny"), colliderAt("Slide"));
  // Few enough frames that the bunny is still riding when the duck arrives.
  step(10);
  drop(at("ToyDuck"), colliderAt("Slide"));
  EXPECT_EQ(obj("ToyDuck").parent(), &obj("ItemParent"));  // the drag layer, not the slide
  runFor(2.0);
  EXPECT_NE(childNamed("ItemParent", "ToyBunny"), nullptr);
  EXPECT_NE(childNamed("ItemParent", "ToyDuck"), nullptr);
}

TEST_F(GardenRoom, TheSmallSlideReturnsItsToyAtItsOwnFoot) {
  // Round the big slide, which would take it on the way.
  const glm::vec2 below = at("ToyDuck") + glm::vec2(0, -140), to = colliderAt("SmallSlide");
  carry(at("ToyDuck"), below);
  // Four equal moves with a frame after each, so the toy is tested for contact along the lower
  // path: at a quarter, half, three quarters and the end.
  for (int i = 1; i <= 4; ++i) {
    input().move(below + (to - below) * (static_cast<float>(i) / 4.0f));
    step();
  }
  // The duck is called Bunny too while it rides, whichever toy it was; its copy gets the name
  // ToyDuck back.
  EXPECT_EQ(obj("Bunny").parent(), &obj("SmallSlide"));
  input().release();
  step();
  runFor(1.5);
  SceneObject* copy = childNamed("ItemParent", "ToyDuck");
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->localPosition().x, -493.9745f, 1e-3f);
  EXPECT_NEAR(copy->localPosition().y, 6.577698f, 1e-3f);
}

TEST_F(GardenRoom, ACharacterOnTheSmallSlideStaysOnItLaughing) {
  SceneObject& boy = obj("Boy1");
  drop(canvasOf(boy), colliderAt("SmallSlide"));
  EXPECT_EQ(boy.parent(), &obj("SmallSlide"));
  EXPECT_EQ(obj("SmallSlide").child(0), &boy);
  EXPECT_EQ(drag().draggedObject.get(), nullptr);
  auto& anim = *obj("SmallSlide").getComponent<Animator>();
  EXPECT_TRUE(anim.enabled());
  EXPECT_EQ(anim.currentState(), "CharacterSmallSlide");
  SoundManager& m = *obj("SoundManager").getComponent<SoundManager>();
  bool laughing = false;
  // Any clip of the list will do, since the test does not fix which laugh is picked.
  for (auto& c : m.BabyLaughing) laughing = laughing || (soundSource().isPlaying() && soundSource().clip == c);
  EXPECT_TRUE(laughing);
  // Long enough to show that a character, unlike a toy, is not replaced by a copy when the ride
  // would be over.
  runFor(1.0);
  EXPECT_EQ(boy.parent(), &obj("SmallSlide"));  // until picked up again
}

TEST_F(GardenRoom, ABallThroughTheHoopSoundsTheCelebrationAndLandsUnderIt) {
  SceneObject& ball = obj("Basketball");
  ObjectRef original(&ball);
  drop(canvasOf(ball), colliderAt("BasketHoop"));
  // Mind the capital B: in the hoop the ball is BasketBall, and its copy is Basketball again.
  EXPECT_EQ(ball.name(), "BasketBall");
  EXPECT_EQ(ball.parent(), &obj("BasketHoop"));
  EXPECT_EQ(ball.siblingIndex(), 1);
  // The celebration has not started in the frame after the release; it follows within the next
  // 0.12 s.
  EXPECT_NE(playing(), objectSound(BasketBallColliderController::kCelebration));
  runFor(0.12);
  EXPECT_EQ(playing(), objectSound(33));
  runFor(1.0);
  EXPECT_FALSE(original);
  SceneObject* copy = childNamed("ItemParent", "Basketball");
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->localPosition().x, -247.0988f, 1e-3f);
  EXPECT_NEAR(copy->localPosition().y, 40.54549f, 1e-3f);
}

// --- seats

TEST_F(GardenRoom, SeatedCharactersTakeTheSwingsThePlaneAndTheSeesaw) {
  std::string error;
  auto original = engine->loader().templateRoot("Girl1_Sitting", error);
  ASSERT_TRUE(original) << error;
  // The seat that catches the girl and the object she ends up under can differ: the plane passes
  // her on to its saddle.
  struct Case {
    const char* seat;
    const char* parent;  // where the sitter goes
    glm::vec2 local;
  } cases[] = {
      {"Swing1", "Swing1", {0, -285}},
      {"Swing2", "Swing2", {0, -285}},
      {"Plane", "Saddle", {0, -40}},
      {"CsaLeft", "CsaLeft", {0, 0}},
      {"CsaRight", "CsaRight", {0, 0}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.seat);
    SceneObject& girl = *engine->instantiate(*original, &obj("ItemParent"), false);
    girl.setLocalScale(glm::vec3(0.7f));  // as a child is in the room
    // She is never dragged here. Place, colliders and inPanel are set by hand to the state of a
    // child just let go, all before the next frame can look at her.
    girl.setPosition(glm::vec3(colliderAt(c.seat) / kCanvasUnitsPerWorldUnit, 0.0f));
    for (auto* b : girl.getComponentsInChildren<BoxCollider2D>()) b->isTrigger = false;
    girl.getComponent<PlayerSittingController>()->inPanel = false;  // let go in the room
    runFor(0.3);
    EXPECT_EQ(girl.parent(), &obj(c.parent));
    EXPECT_NEAR(girl.localPosition().x, c.local.x, 1e-3f);
    EXPECT_NEAR(girl.localPosition().y, c.local.y, 1e-3f);
    // With its box off, the seat cannot catch a second sitter.
    EXPECT_FALSE(obj(c.seat).getComponent<BoxCollider2D>()->enabled());  // one at a time
  }
}

// --- trampoline

TEST_F(GardenRoom, ABallDroppedOnTheTrampolineBouncesWithItsSoundAndTheBedRestsAMoment) {
  auto& bed = *obj("Trampoline").getComponent<BoxCollider2D>();
  auto& bounce = *obj("Trampoline").getComponent<AudioSource>();
  // Released 250 units above the bed, so the ball has to fall onto it.
  drop(at("Basketball2"), at("Trampoline") + glm::vec2(0, 250));
  bool jumped = false;
  // The frame of contact depends on the physics, so the test polls for the jumping sprite, for 120
  // frames at most, and stops at once to catch the sound.
  for (int i = 0; i < 120 && !jumped; ++i) {
    step();
    jumped = sprite("Trampoline") == "Trampoline_Jumping";
  }
  ASSERT_TRUE(jumped);
  EXPECT_TRUE(bounce.isPlaying());
  bool resting = false;
  // The bed's box goes off shortly after the bounce. Stopping at that very frame lets the checks
  // below see the resting sprite while the ball is still rising.
  for (int i = 0; i < 60 && !resting; ++i) {
    step();
    resting = !bed.enabled();
  }
  ASSERT_TRUE(resting) << "the ball flew off the bed";
  EXPECT_EQ(sprite("Trampoline"), "Trampoline_Normal");
  EXPECT_GT(obj("Basketball2").getComponent<Rigidbody2D>()->velocity.y, 0.0f);  // on its way up
  runFor(0.32);
  EXPECT_TRUE(bed.enabled());
}

// --- train and train set

TEST_F(GardenRoom, TheTrainRunsFromTheStartAndEveryTapTogglesItWithTheHorn) {
  auto& train = *obj("Train").getComponent<Train>();
  auto& running = *obj("Train").getComponent<AudioSource>();
  EXPECT_TRUE(train.IsStart);
  EXPECT_TRUE(running.isPlaying());
  const float x0 = obj("Train").localPosition().x;
  const float tyre0 = obj("Tyre1").localEulerAngles().z;
  step(3);
  // The train travels towards smaller x.
  EXPECT_LT(obj("Train").localPosition().x, x0);
  float turned = obj("Tyre1").localEulerAngles().z - tyre0;
  // The tyre turns the other way from a falling angle: from 350 to 5 the difference is -345, which
  // becomes 15, or 5 degrees for each of the three frames.
  if (turned < 0) turned += 360.0f;
  EXPECT_NEAR(turned, 15.0f, 1e-3f);

  tap("Train");
  EXPECT_FALSE(train.IsStart);
  EXPECT_FALSE(running.isPlaying());
  EXPECT_EQ(playing(), objectSound(27));
  const float stopped = obj("Train").localPosition().x;
  step(10);
  // Exact equality is right here, because a stopped train must not move at all.
  EXPECT_EQ(obj("Train").localPosition().x, stopped);

  // Silences the first horn, so that the sound found after the second tap must come from that tap.
  soundSource().stop();
  tap("Train");
  EXPECT_TRUE(train.IsStart);
  EXPECT_TRUE(running.isPlaying());
  EXPECT_EQ(playing(), objectSound(27));
}

TEST_F(GardenRoom, TheTrainComesRoundAgainAtItsStartOnceItHasPassedTheEnd) {
  SceneObject& t = obj("Train");
  auto& train = *t.getComponent<Train>();
  // As x falls along the route, one unit below EndingPosition is already past the end, and a
  // single frame must bring the train back.
  t.setLocalPosition({train.EndingPosition - 1.0f, t.localPosition().y, 0.0f});
  step();
  EXPECT_EQ(t.localPosition().x, train.StartPosition);
  EXPECT_EQ(t.localPosition().z, 0.0f);
}

TEST_F(GardenRoom, PiecesSnapIntoTheirSlotsAndStayThere) {
  struct Case {
    const char* piece;
    const char* slot;
    const char* slotSprite;
  } cases[] = {
      {"ToyTrain3", "Enginr", "TrainSet_Engine1"},  // Engine entry 0
      {"ToyTrain", "Enginr", "TrainSet_Engine3"},   // Engine entry 2
      {"CenterRed", "Boggi1", "TrainSet_Wagon6"},   // Boxes entry 5
      {"CenterYellow", "Boggi2", "TrainSet_Wagon4"},  // Boxes entry 3
      {"End1", "Boggi3", "TrainSet_Wagon7"},        // Boxes entry 6
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.piece);
    // Two cases use the slot Enginr, so without a reload the second would find it filled.
    ASSERT_TRUE(engine->loadSceneNow("5.GardenScene").empty());  // each slot empty
    step(2);
    SceneObject& piece = obj(c.piece);
    const glm::vec2 slot = at(c.slot);
    // Let go 30 units above the slot: near enough to be taken, yet far enough that the exact
    // position below proves the snap.
    carry(canvasOf(piece), slot + glm::vec2(0, 30));
    // The slot takes the piece while the finger is still down.
    EXPECT_EQ(drag().draggedObject.get(), nullptr);
    EXPECT_EQ(sprite(c.slot), c.slotSprite);
    EXPECT_FALSE(piece.getComponent<BoxCollider2D>()->isTrigger);
    input().release();
    step();
    runFor(1.0);
    // A local position can be compared with a canvas point only while the piece's parent shares
    // the canvas's origin and scale.
    EXPECT_NEAR(piece.localPosition().x, slot.x, 1e-3f);
    EXPECT_NEAR(piece.localPosition().y, slot.y, 1e-3f);
  }
}

TEST_F(GardenRoom, AnEngineIsNotTakenByAWagonSlot) {
  SceneObject& engineBox = obj("ToyTrain3");
  const std::string before = sprite("Boggi1");
  drop(canvasOf(engineBox), at("Boggi1") + glm::vec2(0, 30), 1.0);
  EXPECT_EQ(sprite("Boggi1"), before);
  // A snapped piece would lie at distance 0 from the slot.
  EXPECT_GT(glm::length(glm::vec2(engineBox.localPosition()) - at("Boggi1")), 1.0f);
}

// --- bee net, magic box, butterfly

TEST_F(GardenRoom, TheNetCatchesTheBeeForFiveSecondsEvenWhenPutAwayMeanwhile) {
  SceneObject& bee = obj("Bee");
  SceneObject& inNet = *obj("Net").findChild("NetBee");
  carry(at("Net"), at("Bee"));
  ASSERT_TRUE(logged("Bee Catch"));
  EXPECT_FALSE(bee.activeSelf());
  EXPECT_TRUE(inNet.activeSelf());
  input().release();
  step();
  // The five seconds must run on although the net is inactive, or the bee would never return.
  obj("Net").setActive(false);  // put away with the bee inside
  // With the 0.3 s below this makes 5.1 s, so the bee is checked just before and just after its
  // release.
  runFor(4.8);
  EXPECT_FALSE(bee.activeSelf());
  runFor(0.3);
  EXPECT_TRUE(bee.activeSelf());
  EXPECT_FALSE(inNet.activeSelf());
}

TEST_F(GardenRoom, TheMagicBoxShowsItsJokersInTurn) {
  auto& box = *obj("MagicBox").getComponent<MagicBoxController>();
  SceneObject& j1 = *box.joker1;
  SceneObject& j2 = *box.joker2;
  // The third round expects the first joker again, which shows that the turn wraps round.
  for (SceneObject* expected : {&j1, &j2, &j1}) {
    tap("MagicBox");
    EXPECT_EQ(j1.activeSelf(), expected == &j1);
    EXPECT_EQ(j2.activeSelf(), expected == &j2);
    EXPECT_FALSE(box.boxLid->enabled());
    EXPECT_FALSE(box.boxBtn->enabled());
    EXPECT_FALSE(box.boxBtn2->enabled());
    SoundManager& m = *obj("SoundManager").getComponent<SoundManager>();
    bool sparkle = false;
    // As with the laugh, any of the particle sounds counts.
    for (auto& c : m.particleSounds) sparkle = sparkle || (soundSource().isPlaying() && soundSource().clip == c);
    EXPECT_TRUE(sparkle);
    tap("MagicBox");  // closed meanwhile: no second joker
    EXPECT_EQ(j1.activeSelf(), expected == &j1);
    runFor(3.0);
    EXPECT_FALSE(j1.activeSelf());
    EXPECT_FALSE(j2.activeSelf());
    EXPECT_TRUE(box.boxLid->enabled());
    EXPECT_TRUE(box.boxBtn->enabled());
  }
}

TEST_F(GardenRoom, TheButterflyFliesItsRouteWithItsSoundAndCanBeTappedAgainWhenItLands) {
  auto& anim = *obj("Butterfly").getComponent<Animator>();
  auto& flutter = *obj("Butterfly").getComponent<AudioSource>();
  const glm::vec3 home = obj("Butterfly").localPosition();
  EXPECT_FALSE(anim.enabled());
  tap("Butterfly");
  EXPECT_TRUE(anim.enabled());
  EXPECT_TRUE(flutter.isPlaying());
  EXPECT_FALSE(obj("Butterfly").getComponent<Button>()->enabled());
  // Both buttons that can start the flight are off during it, so neither can start it again
  // halfway.
  EXPECT_FALSE(obj("FlowerBush").getComponent<Button>()->enabled());
  runFor(1.5);
  EXPECT_GT(glm::length(obj("Butterfly").localPosition() - home), 100.0f);
  runFor(3.0);
  EXPECT_FALSE(anim.enabled());
  EXPECT_FALSE(flutter.isPlaying());
  EXPECT_TRUE(obj("Butterfly").getComponent<Button>()->enabled());
  // The landing is accepted within 5 units of home, not at the exact point.
  EXPECT_LT(glm::length(obj("Butterfly").localPosition() - home), 5.0f);
  tap("FlowerBush");  // the flowers send it off too
  EXPECT_TRUE(anim.enabled());
  runFor(1.0);
  EXPECT_GT(glm::length(obj("Butterfly").localPosition() - home), 50.0f);
}

// --- diamond and hammer

TEST_F(GardenRoom, HammeringUncoversTheDiamondAKnockAndASmallStepAtATime) {
  SceneObject& diamond = obj("Diamond");
  Image& shine = *diamond.getComponent<Image>();
  const float start = shine.color.a;
  ASSERT_LT(start, 1.0f);
  // The hammer's tip sits above its middle; hold it so the tip is on the diamond.
  const glm::vec2 tipOffset = at("HammerTip") - at("Hammer");
  // Stopping above the diamond first shows that the colour is untouched before contact, so the
  // first change can be put down to the knock.
  carry(at("Hammer"), at("Diamond") - tipOffset + glm::vec2(0, 120));  // just above
  ASSERT_EQ(shine.color.a, start);
  input().move(at("Diamond") - tipOffset);
  float first = start;
  // Contact may take a few frames to be noticed, so the loop stops at the first change and gets
  // the knock's 0.01 alone, before the smaller steps add to it.
  for (int i = 0; i < 10 && first == start; ++i) {
    step();
    first = shine.color.a;
  }
  EXPECT_TRUE(logged("Hammer Tip"));
  EXPECT_TRUE(logged("Collide with : HammerTip"));
  EXPECT_NEAR(first, start + 0.01f, 1e-5f);
  float next = first;
  for (int i = 0; i < 10 && next == first; ++i) {
    step();
    next = shine.color.a;
  }
  EXPECT_NEAR(next - first, 0.005f, 1e-5f);  // or a multiple, when a frame ran two steps
  // The added 1e-6 keeps rounding from spoiling the remainder: 0.0049999 would leave 0.0049999,
  // but 0.0050009 leaves only 0.0000009.
  EXPECT_NEAR(std::fmod(next - first + 1e-6f, 0.005f), 0.0f, 1e-5f);

  // The next step of 0.005 would give 1.003, so this shows that the value is held at 1 and the tag
  // is taken away.
  shine.color.a = 0.998f;
  for (int i = 0; i < 10 && diamond.tag() != "Untagged"; ++i) step();
  EXPECT_EQ(diamond.tag(), "Untagged");
  EXPECT_EQ(shine.color.a, 1.0f);  // stops at 1
  input().release();
  step();
}

// --- the 3D corner

TEST_F(GardenRoom, TheJumpingBallIsPushedWhenPressedAndLeavesVanishOnTheGround) {
  auto& ball = *obj("JumpingBall").getComponent<Rigidbody3D>();
  runFor(1.0);  // settled on the ground
  tap("JumpingBall");
  EXPECT_TRUE(logged("Down"));
  bool pushLogged = false;
  // Only a part of the text is searched for, because the rest of the message is not fixed here.
  for (auto& l : log::captured()) pushLogged = pushLogged || l.text.find(" : ") != std::string::npos;
  EXPECT_TRUE(pushLogged);
  EXPECT_GT(glm::length(glm::vec2(ball.velocity)), 0.1f);

  // Shows that a leaf is still there before the wait, so its absence afterwards means something.
  EXPECT_NE(engine->find("Leaf1"), nullptr);
  runFor(6.0);
  for (const char* leaf : {"Leaf1", "Leaf2", "Leaf3"}) EXPECT_EQ(engine->find(leaf), nullptr) << leaf;
  EXPECT_NE(engine->find("JumpingBall"), nullptr);  // only leaves go
}

// --- the storm cloud's bolt

TEST_F(GardenRoom, TheBoltMeshHasTwentyLinesOfThirtyPoints) {
  const LightningMesh& mesh = *bolt()._mesh;
  EXPECT_EQ(mesh.lineCount(), 20);
  EXPECT_EQ(mesh.vertexCount(), 30);
  ASSERT_NE(mesh.sharedMesh(), nullptr);
  EXPECT_EQ(mesh.sharedMesh()->name, "Lines");
  EXPECT_EQ(mesh.sharedMesh()->vertices.size(), 600u);
  // Each line of 30 points has 29 segments with two indices each: 20 * 29 * 2 = 1160.
  EXPECT_EQ(mesh.sharedMesh()->indices.size(), 1160u);
  // Points are stored line by line, so index 31 is 1 * 30 + 1. x is the share of the way along the
  // line, 1/29 here, and y is the line's number counted from 1.
  EXPECT_EQ(mesh.sharedMesh()->vertices[31], glm::vec3(1.0f / 29.0f, 2.0f, 0.0f));  // line 2, second point
  // Far larger than the stored points, which span only 0 to 1 in x and 1 to 20 in y, so the bounds
  // do not come from them.
  EXPECT_EQ(mesh.sharedMesh()->boundsSize, glm::vec3(1000.0f));
}

TEST_F(GardenRoom, TappingTheCloudSetsOffTheBoltWhichFollowsItsEnds) {
  EXPECT_EQ(bolt().lines().lines(), 0);  // quiet until tapped
  tap("StormCloud");
  EXPECT_TRUE(obj("StormCloud").getComponent<AudioSource>()->isPlaying());
  int most = 0;
  for (int i = 0; i < 30; ++i) {
    step();
    // The number of lines changes from frame to frame and may be 0 in one of them, so the highest
    // of 30 frames is kept.
    most = std::max(most, bolt().lines().lines());
  }
  EXPECT_GT(most, 0);

  // A shaking cloud would move the bolt's start as well and spoil the difference measured below.
  runFor(0.7);  // the cloud has stopped shaking
  const glm::vec4 before = bolt().material()->getVector("_Point0");
  SceneObject& start = obj("BoltStart");
  start.setLocalPosition(start.localPosition() + glm::vec3(50.0f, 0.0f, 0.0f));
  step();
  const glm::vec4 after = bolt().material()->getVector("_Point0");
  // The move is made in the parent's units and the point is measured one level up, so a parent
  // scale of 0.5 would turn 50 into 25.
  EXPECT_NEAR(after.x - before.x, 50.0f * start.parent()->localScale().x, 1e-2f);
  // The bolt may have no line in this very frame, and then there is no first point to read.
  if (bolt().lines().lines() > 0) {
    const glm::vec3 first = bolt().lines().line(0)[0];
    EXPECT_NEAR(first.x, after.x, 1e-3f);
    EXPECT_NEAR(first.y, after.y, 1e-3f);
  }
  runFor(1.0);
  EXPECT_EQ(bolt().throttle(), 0.0f);
  EXPECT_EQ(bolt().lines().lines(), 0);
}

TEST_F(GardenRoom, TheBoltsFrameAndParametersFollowItsSettings) {
  LightningRenderer& r = bolt();
  // With no transforms to follow, the bolt takes the positions set below.
  r.setEmitterTransform(nullptr);
  r.setReceiverTransform(nullptr);
  struct Case {
    // a0 points from emitter to receiver, and a2 is the cross product of a0 and a1: (0, 1, 0) x
    // (0, 0, -1) = (-1, 0, 0).
    glm::vec3 from, to, a0, a1, a2;
  } cases[] = {
      {{0, 0, 0}, {0, 10, 0}, {0, 1, 0}, {0, 0, -1}, {-1, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
  };
  for (auto& c : cases) {
    r.setEmitterPosition(c.from);
    r.setReceiverPosition(c.to);
    step();
    const Material& m = *r.material();
    for (auto [name, want] : {std::pair{"_Axis0", c.a0}, std::pair{"_Axis1", c.a1}, std::pair{"_Axis2", c.a2}}) {
      const glm::vec4 got = m.getVector(name);
      EXPECT_NEAR(glm::length(glm::vec3(got) - want), 0.0f, 1e-5f) << name;
      EXPECT_EQ(got.w, 0.0f);
    }
    // The points are in the bolt's own units (under the canvas: 108 per world unit).
    EXPECT_NEAR(m.getFloat("_Distance"), 10.0f * kCanvasUnitsPerWorldUnit, 1e-2f);
  }
  const Material& m = *r.material();
  EXPECT_NEAR(m.getVector("_Interval").x, 0.01f, 1e-6f);
  EXPECT_NEAR(m.getVector("_Interval").y, 0.19f, 1e-6f);
  r._boltLength = 0.85f;
  r._lengthRandomness = 0.8f;
  r._randomSeed = 3;
  step();
  // The shortest bolt is 0.85 * (1 - 0.8) = 0.17 and the longest is the full 0.85.
  EXPECT_NEAR(m.getVector("_Length").x, 0.17f, 1e-6f);
  EXPECT_NEAR(m.getVector("_Length").y, 0.85f, 1e-6f);
  // Seed 3 times the mesh's 20 lines.
  EXPECT_EQ(m.getFloat("_Seed"), 60.0f);
  EXPECT_EQ(m.getVector("_NoiseFrequency"), glm::vec4(1.0f, 10.0f, 0.0f, 0.0f) * r.noiseFrequency());
  EXPECT_EQ(r.drawCalls() > 0, true);
}

TEST_F(GardenRoom, ABoltWithoutLengthOrWithTooShortAPulseDrawsNothing) {
  LightningRenderer& r = bolt();
  r.setThrottle(1.0f);
  step();
  // Lines must be drawn first, or the zero in the cases below would prove nothing.
  ASSERT_GT(r.lines().lines(), 0);
  struct Case {
    const char* what;
    bool samePoints;
    float pulse;
  } cases[] = {{"emitter on the receiver", true, 0.2f}, {"pulse under 0.01", false, 0.005f}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    r.setEmitterTransform(nullptr);
    r.setReceiverTransform(nullptr);
    r.setEmitterPosition({1, 2, 0});
    // The second case keeps the ends 5 units apart, so only its short pulse can stop the drawing.
    r.setReceiverPosition(c.samePoints ? glm::vec3(1, 2, 0) : glm::vec3(4, -2, 0));
    r.setPulseInterval(c.pulse);
    step();
    EXPECT_EQ(r.lines().lines(), 0);
    // With both ends on one point the direction has length 0, and normalising it plainly would
    // divide by zero and fill the material with NaN.
    for (const char* p : {"_Axis0", "_Axis1", "_Axis2", "_Point0", "_Distance"}) {
      const glm::vec4 v = r.material()->getVector(p);
      EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z)) << p;
    }
  }
}

TEST(LightningMeshLayout, CountsBelowTheirMinimumAreRaisedAndAMissingMeshIsReported) {
  LightningMesh m;
  m._lineCount = 0;
  m._vertexCount = 1;
  log::clearCaptured();
  // Called before onEnable, so there is no mesh to fill yet and an error must be logged.
  m.RebuildMesh();
  ASSERT_FALSE(log::captured().empty());
  EXPECT_EQ(log::captured().back().text, "Mesh asset is missing.");
  EXPECT_EQ(log::captured().back().level, LogLevel::Error);
  m.onEnable();
  m.RebuildMesh();
  ASSERT_NE(m.sharedMesh(), nullptr);
  // The counts of 0 and 1 are raised to 1 line and 2 points, the least that makes a segment.
  EXPECT_EQ(m.sharedMesh()->vertices.size(), 2u);  // one line of two points
  ASSERT_EQ(m.sharedMesh()->indices.size(), 2u);
  // The last point of the only line: x is 1 / (2 - 1) = 1, and y is line number 1.
  EXPECT_EQ(m.sharedMesh()->vertices[1], glm::vec3(1.0f, 1.0f, 0.0f));
}

}  // namespace
