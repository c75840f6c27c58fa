/*
 * Plays clips, state machines and tweens on objects loaded from fixture scenes and compares the
 * outcome with fixed numbers. A test starts something through Animation, Animator or TweenSystem,
 * advances the engine by a stretch of game time, then reads the pose, the current state, the
 * recorded events or the captured log. The fixture loads its scene after the recording component
 * is registered, so clip events have a receiver that notes both call and time. The tests on broken
 * files ask the asset store or the scene loader directly and compare whole error texts, so
 * rewording a message means changing it here too.
 */
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/assets/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

// Records the animation events it receives and when they came.
class Recorder : public Component {
 public:
  // Grows in step with the list of times below: entry i of both belongs to the same event.
  std::vector<std::string> seen;
  std::vector<float> at;
  void Note(std::string s) { got(s); }
  void Add(int n) { got("Add " + std::to_string(n)); }
  void Lights(bool on) { got(on ? "Lights on" : "Lights off"); }
  // The operations above funnel through here, so an event leaves one text and one time. The
  // argument becomes part of the text, which lets a test check name, argument and order with a
  // single comparison.
  void got(std::string s) {
    seen.push_back(std::move(s));
    at.push_back(Time::time());
  }
  // Clip events name their operation as text, and this table is what makes the three methods
  // reachable that way. got is left out, so a clip cannot call it.
  static void describe(TypeBuilder<Recorder>& t) { t.op("Note", &Recorder::Note).op("Add", &Recorder::Add).op("Lights", &Recorder::Lights); }
};

class Anim : public EngineTest {
 protected:
  // Order matters: Recorder must be registered before the scene that carries it is loaded, and the
  // content folder is set before the base class sets up the engine that reads clips from it.
  void SetUp() override {
    TypeRegistry::instance().add<Recorder>("Recorder");
    options.contentDir = fixturePath("content");
    EngineTest::SetUp();
    loadFixture("anim/Props");
  }
  // Dereferences without a check, so the loaded scene must hold a Bucket with an Animator. The two
  // helpers below lean on the scene in the same way.
  Animator& bucket() { return *obj("Bucket").getComponent<Animator>(); }
  Animation& player() { return *obj("Player").getComponent<Animation>(); }
  std::vector<std::string>& seen(const std::string& o) { return obj(o).getComponent<Recorder>()->seen; }
  // The clips start with the first frame, so clip time is run time: an event at clip time t comes in
  // the frame that reaches t.
  void expectTimes(const std::string& o, std::vector<float> times) {
    auto& at = obj(o).getComponent<Recorder>()->at;
    // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    ASSERT_EQ(at.size(), times.size());
    // An event may come up to one 60 Hz frame late but not early, so the window is centred half a
    // frame after the clip time. For 0.5 s it accepts about 0.4999 to 0.5168 s.
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], times[i] + 1.0f / 120, 1.0f / 120 + 1e-4f) << i;
  }
};

}  // namespace

TEST_F(Anim, EventsCallOperationsByNameWithTheirArgument) {
  ASSERT_TRUE(player().play("Bob"));
  // Runs past the clip's one second, so the events on its very last instant must have fired as
  // well.
  runFor(1.2);
  // Two events share the time 1.0, and the exact list also pins the order in which they are
  // called. The three entries cover a text, an integer and a boolean argument.
  EXPECT_EQ(seen("Player"), (std::vector<std::string>{"half", "Add 3", "Lights on"}));
  expectTimes("Player", {0.5f, 1.0f, 1.0f});
  auto& p = obj("Player");
  EXPECT_EQ(glm::vec2(p.localPosition()), glm::vec2(100, 50));  // the end pose stays
  auto* lid = p.findChild("Lid")->getComponent<Image>();
  EXPECT_EQ(lid->sprite->name, "Moon");
  EXPECT_FLOAT_EQ(lid->color.a, 0.5f);
}

TEST_F(Anim, AnEventNobodyTakesIsAnError) {
  obj("Player").getComponent<Recorder>()->destroy();
  // A frame passes between removing the receiver and starting the clip, so the event at 0.5 s
  // finds no taker in the 0.6 s that follow.
  step();
  player().play("Bob");
  runFor(0.6);
  EXPECT_TRUE(log::contains(
      LogLevel::Error,
      "animation event Note of clip \"Bob\" on \"Player\": no component there has that operation"));
}

TEST_F(Anim, IsPlayingEndsWithAClipUnlessItLoops) {
  // Bob lasts one second, so 0.9 s and 1.1 s lie on either side of its end. Spin has a cycle of
  // 0.5 s, so 3.0 s is the end of its sixth round and it must still be playing.
  struct Case {
    const char* clip;
    double after;
    bool playing;
  } cases[] = {{"Bob", 0.9, true}, {"Bob", 1.1, false}, {"Spin", 1.1, true}, {"Spin", 3.0, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + " after " + std::to_string(c.after));
    // Stopping first keeps the clip of the previous row from counting as the one that is playing.
    player().stop();
    ASSERT_TRUE(player().play(c.clip));
    runFor(c.after);
    EXPECT_EQ(player().isPlaying(), c.playing);
  }
  player().stop();
  EXPECT_FALSE(player().isPlaying());
  // An unknown clip name is a reported failure, told by the return value and the log.
  EXPECT_FALSE(player().play("Nope"));
  EXPECT_TRUE(log::contains(LogLevel::Error, "Animation on \"Player\": no clip \"Nope\""));
}

TEST_F(Anim, ALoopingClipFiresItsEventsEveryCycle) {
  player().play("Spin");
  runFor(1.3);  // 0.5 s cycles, event at 0.25 of each
  // A fourth event would be due at 1.75 s, beyond the run, so exactly three are expected.
  EXPECT_EQ(seen("Player"), (std::vector<std::string>(3, "Add 1")));
  expectTimes("Player", {0.25f, 0.75f, 1.25f});
}

TEST_F(Anim, AnimatorTransitionsOnIntegerParameters) {
  step();
  EXPECT_EQ(bucket().currentState(), "Idle");
  // The rows are one continuous story, not separate cases: the animator is not reset between them,
  // so each row starts in the state the row before left. Reordering them changes what they mean.
  // The value 3 appears twice for that reason, first too early to leave state 2 and then long
  // enough to reach Idle.
  struct Case {
    int state;
    double after;
    const char* expect;
  } cases[] = {
      {1, 0.1, "1"},    {2, 0.1, "2"},    {2, 1.0, "2"},  // stays: any-state transitions don't re-enter
      {3, 0.05, "2"},                                     // waits for the spin's loop to end
      {3, 0.5, "Idle"}, {7, 0.1, "Idle"},                 // no condition matches
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " for " + std::to_string(c.after));
    bucket().setInteger("State", c.state);
    EXPECT_EQ(bucket().getInteger("State"), c.state);
    runFor(c.after);
    EXPECT_EQ(bucket().currentState(), c.expect);
  }
}

TEST_F(Anim, RebindReturnsToTheFirstStateAndTheDefaults) {
  auto& o = obj("Bucket");
  bucket().setInteger("State", 1);
  runFor(0.6);  // Bob: half way there, lid swapped
  ASSERT_EQ(bucket().currentState(), "1");
  // The scene places the bucket at (5, 6). Being elsewhere now proves the clip has moved it,
  // without which the checks after the rebind would prove nothing.
  EXPECT_NE(glm::vec2(o.localPosition()), glm::vec2(5, 6));
  bucket().setEnabled(false);  // disabling pauses where it is
  glm::vec3 paused = o.localPosition();
  runFor(0.3);
  EXPECT_EQ(o.localPosition(), paused);

  // Called while the animator is disabled and checked before another frame runs, so state,
  // parameter, position, sprite and colour must all be restored by the call itself.
  bucket().rebind();
  EXPECT_EQ(bucket().currentState(), "Idle");
  EXPECT_EQ(bucket().getInteger("State"), 0);
  EXPECT_EQ(o.localPosition(), glm::vec3(5, 6, 0));
  auto* lid = o.findChild("Lid")->getComponent<Image>();
  EXPECT_EQ(lid->sprite->name, "Block");
  EXPECT_FLOAT_EQ(lid->color.a, 1.0f);
  bucket().setEnabled(true);
  // The lid tells how far Idle has run since the rebind: it is still shown at 0.25 s and hidden at
  // 0.75 s. An idle clip resumed from some later point would miss one of the two.
  runFor(0.25);
  EXPECT_GT(o.localScale().x, 1.0f);  // idle breathes again from its start
  EXPECT_TRUE(o.findChild("Lid")->activeSelf());
  runFor(0.5);
  EXPECT_FALSE(o.findChild("Lid")->activeSelf());

  // Playing a state by name enters it at once, with no parameter set and no frame in between. The
  // name 3 is refused because it is no state here, although the transitions test uses it as a
  // parameter value.
  EXPECT_TRUE(bucket().play("2"));
  EXPECT_EQ(bucket().currentState(), "2");
  EXPECT_FALSE(bucket().play("3"));
}

TEST_F(Anim, ATweenReachesItsEndValueAfterDelayAndDuration) {
  auto& o = obj("Player");
  o.setLocalScale(glm::vec3(0.0f));
  auto& tweens = TweenSystem::current();
  // The duration of 0.2 s comes before the delay of 0.5 s, so the tween moves from 0.5 s to 0.7 s.
  // The checks fall at 0.45 s, 0.6 s and just past 0.7 s.
  tweens.scale(o, glm::vec3(1.0f), 0.2f, 0.5f, Ease::OutBack);
  runFor(0.45);
  EXPECT_EQ(o.localScale(), glm::vec3(0.0f));  // still waiting
  runFor(0.15);
  // OutBack may pass its target on the way, so halfway through only a start is checked, not an
  // upper bound.
  EXPECT_GT(o.localScale().x, 0.0f);
  EXPECT_TRUE(tweens.isTweening(o));
  runFor(0.1 + 1.0 / 60);
  // Exact equality is meant: the last step must set the end value itself, not something close to
  // it.
  EXPECT_EQ(o.localScale(), glm::vec3(1.0f));
  EXPECT_FALSE(tweens.isTweening(o));

  // A new tween replaces the running one; a destroyed object ends its tween.
  tweens.scale(o, glm::vec3(2.0f), 1.0f);
  tweens.scale(o, glm::vec3(0.0f), 0.1f);
  runFor(0.2);
  // The replaced tween would still have most of its second to run towards 2, so an exact zero
  // shows that it no longer writes to the scale.
  EXPECT_EQ(o.localScale(), glm::vec3(0.0f));
  tweens.scale(o, glm::vec3(3.0f), 1.0f);
  o.destroy();
  step(2);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Anim, EasingCurvesStartAtZeroAndEndAtOne) {
  // A curve that missed either end would make a tween jump as it starts or finishes. The Back
  // curves leave the range in between, so only the ends are held for the whole list.
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                 Ease::InOutCubic, Ease::InOutSine, Ease::InBack, Ease::OutBack}) {
    EXPECT_NEAR(ease(e, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(ease(e, 1.0f), 1.0f, 1e-5f);
  }
  EXPECT_GT(ease(Ease::OutBack, 0.7f), 1.0f);  // overshoots
  EXPECT_FLOAT_EQ(ease(Ease::Linear, 0.25f), 0.25f);
}

TEST_F(Anim, BadAnimationFilesAreReportedWithTheirFileAndPlace) {
  struct Case {
    const char* kind;
    const char* name;
    const char* error;
  } cases[] = {
      {"anim", "BadProperty",
       "content/anim/bad/BadProperty.anim: /curves/0/property: unknown property \"wobble\" (position, rotation, scale, "
       "color, alpha, sprite, imageEnabled, active)"},
      {"anim", "MissingSprite",
       "content/anim/bad/MissingSprite.anim: /curves/0/keys/0/1: missing sprite \"NoSuchSprite\" (no "
       "content/sprites/**/NoSuchSprite.svg or .png)"},
      {"anim", "BadJson", "content/anim/bad/BadJson.anim: not valid JSON at line 2, column 29"},
      {"anim", "Unsorted",
       "content/anim/bad/Unsorted.anim: /curves/0/keys/1/0: keys must be in time order (and 1 more problem)"},
      {"anim", "Nothing", "missing animation clip \"Nothing\" (no content/anim/**/Nothing.anim)"},
      {"animator", "Lost",
       "content/anim/bad/Lost.controller: /states/0/clip: missing animation clip \"NoSuchClip\" (no "
       "content/anim/**/NoSuchClip.anim)"},
      {"animator", "BadCondition",
       "content/anim/bad/BadCondition.controller: /transitions/0/when/0/param: no parameter \"Stat\""},
      // Numbers a reader cannot hold, and clips so short that playing them would spin.
      {"anim", "Forever", "content/anim/bad/Forever.anim: number out of range at line 1, column 53 ('1e400')"},
      {"animator", "Overflow",
       "content/anim/bad/Overflow.controller: number out of range at line 3, column 86 ('1e400')"},
      {"animator", "Wide",
       "content/anim/bad/Wide.controller: /parameters/State: the number 3000000000 is out of the range of an int"},
      {"anim", "Blink", "content/anim/bad/Blink.anim: /length: a clip lasts 0 (a still pose) or at least 0.001 s"},
      {"anim", "Flicker", "content/anim/bad/Flicker.anim: /: a clip lasts 0 (a still pose) or at least 0.001 s"},
  };
  for (auto& c : cases) {
    // Fresh for each case, so a message left by an earlier one cannot pass for this one's.
    std::string error;
    EXPECT_EQ(engine->assets().find(c.kind, c.name, error), nullptr) << c.name;
    EXPECT_EQ(error, c.error);
  }
  // The path given with the text names the scene in messages. Bob exists and stays unmentioned, so
  // the single error points at index 1 of the clips.
  auto r = engine->loader().loadSceneText(
      R"({"objects": [{"components": [{"type": "Animation", "clips": ["Bob", "Gone"]}]}]})",
      "content/scenes/Inline.json");
  EXPECT_EQ(r.errors,
            std::vector<std::string>{"content/scenes/Inline.json: /objects/0/components/0/clips/1: missing "
                                     "animation clip \"Gone\" (no content/anim/**/Gone.anim)"});
}

// Keys marked relative are factors of the placed scale and offsets from the placed position and
// turn, so one clip suits objects placed at any size, and playing it again does not add up.
TEST_F(Anim, RelativeKeysFollowThePlacedValueWhateverItIs) {
  loadFixture("anim/Gulps");
  SceneObject& small = obj("SmallBin");
  SceneObject& big = obj("BigBin");
  auto* animator = small.getComponent<Animator>();
  auto* animation = big.getComponent<Animation>();
  // The second pass would show any drift, as when a factor is applied to the last value instead of
  // the placed one.
  for (int gulp = 0; gulp < 2; ++gulp) {
    SCOPED_TRACE(gulp);
    animator->rebind();
    animator->setEnabled(true);
    animation->play();
    runFor(0.25);
    // Both bins share the factors 1.2 and 0.8 but not their size: 0.65 becomes 0.78 wide and 0.52
    // high, and 1.5 becomes 1.8 wide. Offsets add instead: the turn goes from 20 to 30 degrees,
    // and the lids rise by 30, from 40 to 70 and from -10 to 20.
    EXPECT_NEAR(small.localScale().x, 0.65f * 1.2f, 1e-3f);
    EXPECT_NEAR(small.localScale().y, 0.65f * 0.8f, 1e-3f);
    EXPECT_NEAR(small.localEulerAngles().z, 30.0f, 0.2f);
    EXPECT_NEAR(small.findChild("Lid")->localPosition().y, 70.0f, 0.5f);
    EXPECT_NEAR(big.localScale().x, 1.5f * 1.2f, 1e-3f);
    EXPECT_NEAR(big.findChild("Lid")->localPosition().y, 20.0f, 0.5f);
    runFor(0.5);
    EXPECT_NEAR(small.localScale().x, 0.65f, 1e-4f);
    EXPECT_NEAR(small.localScale().y, 0.65f, 1e-4f);
    EXPECT_NEAR(small.localEulerAngles().z, 20.0f, 1e-3f);
    EXPECT_NEAR(small.findChild("Lid")->localPosition().y, 40.0f, 1e-3f);
    EXPECT_NEAR(big.localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(big.findChild("Lid")->localPosition().y, -10.0f, 1e-3f);
    // Disabled at rest, so the next pass begins with a rebind of a halted animator.
    animator->setEnabled(false);
  }
}

TEST_F(Anim, TheContentCheckNamesAbsoluteTransformKeysThatMissThePlacedValue) {
  auto r = engine->loader().checkSceneFile(fixturePath("anim/Misfits.json"));
  // A mismatch between clip and placement is only a warning, since the scene can still be loaded.
  // Bob starts at [0, 0], while the object it names is placed at [300, 0] and would jump there.
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.warnings,
            std::vector<std::string>{
                "anim/Misfits.json: /objects/0/children/1/components/0/clips: clip \"Bob\" keys the "
                "position from [0, 0] to [100, 50] but it is placed at [300, 0]: make the curve \"relative\" or key "
                "it from the placed value"});
  std::string error;
  EXPECT_EQ(engine->assets().find("anim", "RelativeColor", error), nullptr);
  EXPECT_EQ(error,
            "content/anim/bad/RelativeColor.anim: /curves/0/relative: only position, rotation and scale curves can be "
            "relative to the placed value");
}
