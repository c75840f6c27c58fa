// The nursery of the shipped Playroom: babies put to bed and woken, the sleeping mats rolled out and
// up, and the faces on the wall blinking on their own timers.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/characters/BedCollider.h"
#include "core/characters/NookvilleCharacters.h"
#include "core/characters/PlayerSittingController.h"
#include "core/characters/SleepingMatCollider.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/core/PlayroomScene.h"

using namespace nook;
using namespace nook::test;

namespace {

class Nursery : public PlayroomScene {
 protected:
  BedCollider& beds() { return *obj("Nursery").getComponent<BedCollider>(); }
  SceneObject& child(const std::string& parent, const std::string& name) {
    SceneObject* c = obj(parent).findChild(name);
    EXPECT_NE(c, nullptr) << parent << "/" << name;
    return *c;
  }
  Image& image(SceneObject& o) { return *o.getComponent<Image>(); }
  BoxCollider2D& collider(const std::string& name) { return *obj(name).getComponent<BoxCollider2D>(); }
  SleepingMatCollider& matPlace(const std::string& name) { return *obj(name).getComponent<SleepingMatCollider>(); }
  bool logged(const std::string& text) {
    const auto& lines = log::captured();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; });
  }
  // The finger takes `from` and carries it through each point in turn, holding it at the last.
  void carryThrough(glm::vec2 from, std::initializer_list<glm::vec2> points) {
    press(from);
    step(2);
    glm::vec2 at = from;
    for (glm::vec2 p : points) {
      slide(at, p);
      at = p;
    }
  }
  // Off the panel, down the right-hand side past the shelf to the top bunk (clear of the big bed).
  void carryToTopBunk(glm::vec2 from) { carryThrough(from, {{875.0f, 100.0f}, at("Bed2")}); }
  // Along the top, down past the bin and in to the mat from the side, under the big bed's mattress.
  void carryToMat(glm::vec2 from, const std::string& mat) {
    carryThrough(from, {{200.0f, 250.0f}, {200.0f, -470.0f}, at(mat)});
  }
  void unroll(const std::string& mat, const std::string& place) {
    drop(at(mat), at(place));
    runFor(0.5);
  }
  // A woken baby stands as a character that was let go: solid, at rest, at its panel scale, feet on
  // the floor (the floor's top is 500 canvas units below the centre).
  void expectStanding(SceneObject& baby, glm::vec3 scale) {
    EXPECT_TRUE(baby.activeSelf());
    for (auto* c : baby.getComponentsInChildren<BoxCollider2D>(true)) EXPECT_FALSE(c->isTrigger);
    auto& body = *baby.getComponent<Rigidbody2D>();
    EXPECT_EQ(body.gravityScale, 0.0f);
    EXPECT_LT(std::abs(body.velocity.y), 0.01f);
    EXPECT_EQ(baby.localScale(), scale);
    const float feet = canvasOf(baby).y - baby.size().y * baby.lossyScale().y * 108.0f / 2.0f;
    EXPECT_NEAR(feet, -500.0f, 3.0f);
  }
};

}  // namespace

TEST_F(Nursery, ABabyGirlPutInTheTopBunkSleepsAsHeadNineAndATapWakesHerStanding) {
  SceneObject& girl = obj("BabyGirl1");
  const glm::vec3 panelScale = girl.getComponent<NookvilleCharacters>()->myLocalScale;
  carryToTopBunk(at("BabyGirl1"));

  EXPECT_FALSE(girl.activeSelf());
  EXPECT_FALSE(drag().draggedObject);  // the bed took her out of the finger
  EXPECT_FALSE(collider("Bed2").enabled());
  SceneObject& head = child("Bed2", "SleepingHead2");
  EXPECT_TRUE(head.activeSelf());
  EXPECT_EQ(image(head).sprite, beds().Heads.at(9));
  EXPECT_EQ(head.size(), glm::vec2(194.0f, 170.0f));  // the head at its own size
  EXPECT_EQ(beds().SleepingCharName2, "BabyGirl1");
  EXPECT_EQ(beds()._bednumber, 2);
  release();
  step(3);
  EXPECT_FALSE(girl.activeSelf());  // letting go changes nothing

  tap(canvasOf(head));
  EXPECT_FALSE(head.activeSelf());
  EXPECT_TRUE(collider("Bed2").enabled());
  expectStanding(girl, panelScale);
  runFor(1.0);
  EXPECT_TRUE(girl.activeSelf());
  expectStanding(girl, panelScale);  // she stays on the floor
  EXPECT_TRUE(beds().SleepingCharName2.empty());
  for (auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(Nursery, OnTheRedMatABabyBoySleepsUnderItsBlanketAndTheHeadTapBringsHimBack) {
  unroll("Red", "Mivel2");
  EXPECT_FALSE(obj("Mivel2").findChild("Blanket2")->activeSelf());
  EXPECT_EQ(image(obj("Mivel2")).color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(engine->find("Red"), nullptr);
  EXPECT_TRUE(matPlace("Mivel2").isUnrolled());

  showGroup(0);  // the babies: BabyBoy2 sits in the group's list
  SceneObject& boy = obj("BabyBoy2");
  const glm::vec3 scale = boy.getComponent<PlayerSittingController>()->myLocalScale;
  carryToMat(at("BabyBoy2"), "Mivel2");
  release();
  step(3);
  SceneObject& head = child("Mivel2", "SleepingHead4");
  ASSERT_TRUE(head.activeSelf());
  EXPECT_FALSE(boy.activeSelf());
  EXPECT_EQ(image(head).sprite, beds().Heads.at(1));
  EXPECT_TRUE(child("Mivel2", "Blanket2").activeSelf());
  EXPECT_FALSE(collider("Mivel2").enabled());
  EXPECT_FALSE(obj("Mivel2").getComponent<Button>()->enabled());  // no rolling up under a baby

  tap(canvasOf(head));
  EXPECT_FALSE(head.activeSelf());
  EXPECT_FALSE(child("Mivel2", "Blanket2").activeSelf());
  EXPECT_TRUE(collider("Mivel2").enabled());
  EXPECT_TRUE(obj("Mivel2").getComponent<Button>()->enabled());
  step(2);
  expectStanding(boy, scale);
  EXPECT_TRUE(logged("NotMatched"));  // the other babies of the list
}

TEST_F(Nursery, TheRedMatOnTheGreenPlaceStaysRolledAndNoBabySleepsOnARolledMat) {
  const Color faint = image(obj("Mivel1")).color;
  carryThrough(at("Red"), {{0.0f, 300.0f}, at("Mivel1")});  // over the top, clear of the red place
  release();
  step(3);
  EXPECT_TRUE(logged("working"));
  EXPECT_TRUE(obj("Red").activeSelf());
  EXPECT_FALSE(matPlace("Mivel1").isUnrolled());
  EXPECT_EQ(image(obj("Mivel1")).color, faint);

  carryToMat(at("BabyGirl1"), "Mivel1");
  EXPECT_EQ(drag().draggedObject.get(), &obj("BabyGirl1"));  // still in the finger
  EXPECT_FALSE(obj("Mivel1").findChild("SleepingHead3")->activeSelf());
  EXPECT_TRUE(collider("Mivel1").enabled());
}

TEST_F(Nursery, ARolledUpMatLiesStillWhereTheMatWasAndUnrollsAgainWhenBroughtBack) {
  unroll("Green", "Mivel1");
  ASSERT_TRUE(matPlace("Mivel1").isUnrolled());
  const glm::vec3 place = obj("Mivel1").position();

  tap(at("Mivel1") + glm::vec2(50.0f, 0.0f));  // a tap on the mat rolls it up
  runFor(1.0);
  SceneObject& green = obj("Green");
  EXPECT_NEAR(green.position().x, place.x, 0.02f);
  EXPECT_FALSE(green.getComponent<BoxCollider2D>()->isTrigger);
  EXPECT_EQ(green.getComponent<Rigidbody2D>()->gravityScale, 0.0f);
  EXPECT_FALSE(matPlace("Mivel1").isUnrolled());  // lying on its place it does not unroll by itself
  EXPECT_TRUE(obj("Mivel1").activeSelf());

  carryThrough(at("Green"), {{420.0f, -250.0f}, at("Mivel1")});  // taken away and brought back
  EXPECT_TRUE(matPlace("Mivel1").isUnrolled());
  EXPECT_EQ(engine->find("Green"), nullptr);
  EXPECT_FALSE(drag().draggedObject);  // it left the finger as it unrolled
}

TEST_F(Nursery, TheBedsAskedForWhatIsNotThereChangeNothing) {
  BedCollider& b = beds();
  SceneObject& head = *obj("Bed1").findChild("SleepingHead");
  b.HeadCLicked(1);  // nobody sleeps in the lower bunk
  b.HeadCLicked(9);
  EXPECT_TRUE(collider("Bed1").enabled());
  EXPECT_FALSE(logged("NotMatched"));

  b.BedTrigger("Grandpa1", "Bed1");  // not a baby: the place is marked, no head drawn
  EXPECT_TRUE(logged("Character Not Matched"));
  EXPECT_EQ(b._bednumber, 1);
  b.BedTrigger("BabyBoy3", "Sofa");  // no such place: the last one used gets the head
  EXPECT_EQ(image(head).sprite, b.Heads.at(2));

  const SpriteRef before = image(head).sprite;
  const size_t seen = log::captured().size();
  b.ChangeHeadSprites(10, 1);
  b.ChangeHeadSprites(-1, 1);
  EXPECT_EQ(image(head).sprite, before);
  b.ChangeHeadSprites(0, 6);
  const auto lines = log::captured();
  EXPECT_EQ(std::count_if(lines.begin() + static_cast<long>(seen), lines.end(),
                          [](const LogLine& l) { return l.level == LogLevel::Error; }),
            2);  // each head index outside the list names itself
}

TEST_F(Nursery, TheSunAndTheClockBlinkOneLidTheMoonSwapsTwoFaces) {
  struct Face {
    const char* name;
    const char* shut;  // the image that is enabled while the eyes are shut
    double open, closed;
  };
  for (const Face& f : {Face{"Sun", "Lids", 1.5, 0.3}, Face{"Clock", "Lids", 1.5, 0.3}, Face{"Moon", "Shut", 1.5, 0.5}}) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(engine->loadSceneNow("Playroom").empty());
    step(1);
    const double started = engine->time().time;
    Image& shut = image(child(f.name, f.shut));
    Image* open = std::string(f.name) == "Moon" ? &image(child("Moon", "Open")) : nullptr;
    // Every change of the lid over six seconds, by the engine's clock.
    std::vector<double> changes;
    bool was = shut.enabled();
    EXPECT_FALSE(was);  // the first blink opens the eyes
    for (int i = 0; i < 360; ++i) {
      step();
      if (open) {
        EXPECT_NE(open->enabled(), shut.enabled());
      }
      if (shut.enabled() != was) {
        was = shut.enabled();
        changes.push_back(engine->time().time);
      }
    }
    ASSERT_GE(changes.size(), 4u);
    for (size_t i = 1; i < changes.size(); ++i) {
      const bool closing = i % 2 == 1;  // the first change shuts the eyes: odd spells are shut ones
      EXPECT_NEAR(changes[i] - changes[i - 1], closing ? f.closed : f.open, 1.0 / 60.0 + 1e-6) << i;
    }
    EXPECT_NEAR(changes[0] - started, f.open, 3.0 / 60.0);
  }
}
