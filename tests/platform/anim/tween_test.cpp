// Tweens of position, rotation, scale, colour and alpha: their values on the way and at the end,
// their completion, replacement and cancellation, and the content component that starts them.
#include "platform/anim/Tween.h"
#include "platform/anim/Tweener.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

class TweenWatcher : public Component {
 public:
  std::vector<std::string> done;
  // A completion given by operation name alone arrives with an empty text and is noted as "done";
  // a binding with an argument is noted by that argument.
  void Done(std::string what) { done.push_back(what.empty() ? "done" : what); }
  static void describe(TypeBuilder<TweenWatcher>& t) { t.op("Done", &TweenWatcher::Done); }
};

class Tweens : public EngineTest {
 protected:
  void SetUp() override {
    TypeRegistry::instance().add<TweenWatcher>("TweenWatcher");
    options.contentDir = fixturePath("content");
    EngineTest::SetUp();
    loadFixture("anim/Tweens");
  }
  TweenSystem& tweens() { return TweenSystem::current(); }
  SceneObject& star() { return obj("Star"); }
  Color colour() { return star().getComponent<Image>()->color; }
  std::vector<std::string>& done() { return star().getComponent<TweenWatcher>()->done; }
  // The name must be one registered in describe(), as "Done" is.
  static TweenOptions calling(const std::string& op) {
    TweenOptions o;
    o.onComplete = op;
    return o;
  }
};

// Compares exactly, with no tolerance, so it suits only end values, which a finished tween must
// hit precisely.
bool same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

TEST_F(Tweens, AColourTweenEndsAtItsValueAndCallsItsCompletionOnce) {
  const Color to{1.0f, 0.2f, 0.0f, 0.5f};
  tweens().color(star(), to, 0.5f, calling("Done"));
  runFor(0.25);
  Color mid = colour();
  EXPECT_GT(mid.g, 0.2f);
  EXPECT_LT(mid.g, 1.0f);
  EXPECT_TRUE(done().empty());
  runFor(0.3);
  EXPECT_TRUE(same(colour(), to));
  EXPECT_EQ(done(), std::vector<std::string>{"done"});
  // Another second passes to show that a finished tween is dropped and does not call its
  // completion again.
  runFor(1.0);
  EXPECT_EQ(done().size(), 1u);
  EXPECT_FALSE(tweens().isTweening(star()));
}

TEST_F(Tweens, EachPropertyPassesBetweenItsEndsAndArrives) {
  // start begins a tween of 1 s towards the value in to, and read fetches the one number that is
  // checked. from is the value the property has in the freshly loaded scene.
  struct Case {
    const char* what;
    std::function<void(SceneObject&)> start;
    std::function<float(SceneObject&)> read;
    float from, to;
  } cases[] = {
      {"position", [&](SceneObject& o) { tweens().position(o, {300, 0, 0}, 1.0f); },
       [](SceneObject& o) { return o.localPosition().x; }, 0, 300},
      {"rotation", [&](SceneObject& o) { tweens().rotation(o, {0, 0, 90}, 1.0f); },
       [](SceneObject& o) { return o.localEulerAngles().z; }, 0, 90},
      {"scale", [&](SceneObject& o) { tweens().scale(o, {3, 3, 1}, 1.0f, TweenOptions{}); },
       [](SceneObject& o) { return o.localScale().x; }, 1, 3},
      {"alpha", [&](SceneObject& o) { tweens().alpha(o, 0.0f, 1.0f); },
       [](SceneObject& o) { return o.getComponent<Image>()->color.a; }, 1, 0},
      {"a text's colour", [&](SceneObject&) { tweens().color(obj("Label"), {1, 1, 1, 1}, 1.0f); },
       [&](SceneObject&) { return obj("Label").getComponent<Text>()->color.r; }, 0, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts every property back to its starting value. It has to come before star(), because the
    // reference must belong to the newly loaded scene.
    loadFixture("anim/Tweens");
    SceneObject& o = star();
    c.start(o);
    runFor(0.5);
    float mid = c.read(o);
    // Taking min and max lets one check serve rising and falling values: half way, alpha going
    // from 1 to 0 must lie between 0.1 and 0.9, and x going from 0 to 300 between 0.1 and 299.9.
    EXPECT_GT(mid, std::min(c.from, c.to) + 0.1f);
    EXPECT_LT(mid, std::max(c.from, c.to) - 0.1f);
    runFor(0.55);
    EXPECT_NEAR(c.read(o), c.to, 1e-4f);
  }
}

TEST_F(Tweens, AnEasingCurveAndADelayShapeTheWay) {
  TweenOptions o;
  o.delay = 0.5f;
  o.ease = Ease::InQuad;
  tweens().position(star(), {100, 0, 0}, 1.0f, o);
  runFor(0.45);
  EXPECT_EQ(star().localPosition().x, 0.0f);
  runFor(0.55);  // half way through the duration: a quarter of the way
  // At this point x moves by about 100 units a second, or 1.7 per frame, so a tolerance of 3
  // allows for being one frame off.
  EXPECT_NEAR(star().localPosition().x, 25.0f, 3.0f);
}

TEST_F(Tweens, GoingInactiveCancelsWithoutCompleting) {
  SceneObject& s = star();
  auto& seen = done();
  tweens().position(s, {300, 0, 0}, 1.0f, calling("Done"));
  runFor(0.3);
  // Inactive for 1.5 s and then active for another second, the object has had more than the
  // tween's full length to move. An unchanged x therefore shows that the tween neither ran on
  // while hidden nor resumed afterwards.
  const float stopped = s.localPosition().x;
  s.setActive(false);
  runFor(1.5);
  s.setActive(true);
  runFor(1.0);
  EXPECT_FALSE(tweens().isTweening(s));
  EXPECT_EQ(s.localPosition().x, stopped);
  EXPECT_TRUE(seen.empty());
}

TEST_F(Tweens, ANewTweenOfTheSameChannelReplacesTheOldWhichNeverCompletes) {
  tweens().alpha(star(), 0.0f, 1.0f, calling("Done"));
  tweens().scale(star(), {2, 2, 1}, 0.2f, calling("Done"));  // another channel: both run
  // Colour and alpha share a channel, so this ends the alpha tween, and the final alpha is 1
  // instead of 0. The completion is given here as a member pointer, which reaches the same
  // operation as the name does.
  tweens().color(star(), {0, 0, 1, 1}, 0.2f, TweenOptions{}.completeWith(&TweenWatcher::Done));
  runFor(1.2);
  EXPECT_TRUE(same(colour(), {0, 0, 1, 1}));
  EXPECT_EQ(star().localScale().x, 2.0f);
  EXPECT_EQ(done(), (std::vector<std::string>{"done", "done"}));  // scale and colour; the alpha was replaced
}

TEST_F(Tweens, ACompletionMayStartTheNextTween) {
  TweenOptions o;
  // The callback runs as the first tween finishes, at about 0.2 s, and the tween it starts must
  // survive that. At 0.3 s the second one is under way, and by 0.6 s it has arrived. The first has
  // no onComplete, so the single entry in done() comes from the second.
  o.then = [&] { tweens().position(star(), {0, 0, 0}, 0.2f, calling("Done")); };
  tweens().position(star(), {100, 0, 0}, 0.2f, o);
  runFor(0.3);
  EXPECT_TRUE(tweens().isTweening(star()));
  runFor(0.3);
  EXPECT_EQ(star().localPosition().x, 0.0f);
  EXPECT_EQ(done().size(), 1u);
}

TEST_F(Tweens, AContentTweenerPlaysWhenShownAndCallsItsBindingOnce) {
  // The index depends on the order of the roots in the fixture scene; the name check below catches
  // a change in that order.
  SceneObject& popup = *engine->activeScene().roots()[2];
  ASSERT_EQ(popup.name(), "Popup");
  runFor(1.0);
  EXPECT_EQ(popup.localScale().x, 0.0f);  // inactive: nothing yet
  popup.setActive(true);
  runFor(0.2);
  EXPECT_GT(popup.localScale().x, 0.0f);
  EXPECT_TRUE(popup.getComponent<Tweener>()->isPlaying());
  runFor(0.3);
  EXPECT_EQ(popup.localScale(), glm::vec3(1, 1, 1));
  EXPECT_EQ(popup.getComponent<Image>()->color.a, 1.0f);
  EXPECT_EQ(glm::vec2(popup.localPosition()), glm::vec2(0, 200));
  // The entry is found on the star's watcher although the popup was animated: the binding calls an
  // operation on another object and passes it a text.
  EXPECT_EQ(done(), std::vector<std::string>{"popup"});
  EXPECT_FALSE(popup.getComponent<Tweener>()->isPlaying());

  // The finished run left the scale at 1, so it is set back by hand. Playing for 0.1 s and then
  // stopping must leave it at 0 a second later, with no second completion.
  popup.setLocalScale({0, 0, 1});
  popup.sendMessage("Play");
  runFor(0.1);
  popup.sendMessage("Stop");
  runFor(1.0);
  EXPECT_EQ(popup.localScale().x, 0.0f);
  EXPECT_EQ(done().size(), 1u);
}

TEST_F(Tweens, TheContentCheckRefusesABadTweener) {
  struct Case {
    const char* fields;
    const char* error;
  } cases[] = {
      {R"("ease": "Bouncy")",
       "/objects/0/components/0/ease: expected an easing curve (Linear, InQuad, OutQuad, InOutQuad, InCubic, "
       "OutCubic, InOutCubic, InOutSine, InBack, OutBack), got \"Bouncy\""},
      {R"("duration": -1)", "/objects/0/components/0/duration: must be at least 0, got -1"},
      {R"("position": [1])", "/objects/0/components/0/position: expected a 2D vector (array of 2 numbers), got a list"},
      {R"("color": "red")", "/objects/0/components/0/color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\""},
  };
  // Each case puts one bad field into an otherwise minimal Tweener, so exactly one error is
  // expected. The message begins with "t.json", the name passed along with the text.
  for (auto& c : cases) {
    auto r = engine->loader().loadSceneText(
        std::string(R"({"objects": [{"name": "T", "components": [{"type": "Tweener", )") + c.fields + "}]}]}",
        "t.json");
    ASSERT_EQ(r.errors.size(), 1u) << c.fields;
    EXPECT_EQ(r.errors[0], std::string("t.json: ") + c.error);
  }
}
