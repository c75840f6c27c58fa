// Every receiver of the shipped rooms that takes a held thing out of the finger (the fish bucket, the
// slides, the hoop, the train set, the bin, the beds and mats, the oven, the jug, the panel, a face,
// the boat) still lets that release finish: the next press picks up something else.
#include <glm/glm.hpp>
#include <functional>
#include <ostream>
#include <string>

#include "core/DragAndDropVantor.h"
#include "core/characters/NookvilleCharacters.h"
#include "core/characters/NookvilleEating.h"
#include "core/characters/PlayerSittingController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Types.h"
#include "platform/ui/Image.h"
#include "scenes/beach/FishingRodController.h"
#include "tests/support/RoomTest.h"

using namespace nook;
using namespace nook::test;

namespace {

class Receivers;

struct Receiver {
  const char* room;
  const char* receiver;
  // Brings something to the receiver with the finger, lets go, and checks that it was taken.
  std::function<void(Receivers&)> give;
};

void PrintTo(const Receiver& r, std::ostream* os) { *os << r.room << " / " << r.receiver; }

class Receivers : public RoomTest, public ::testing::WithParamInterface<Receiver> {
 public:
  // The cases below drive the room through these.
  using RoomTest::at;
  using RoomTest::canvasOf;
  using RoomTest::input;
  using RoomTest::tap;
  using EngineTest::obj;
  using EngineTest::runFor;
  using EngineTest::step;

  DragAndDropVantor& drag() { return *obj("DragController").getComponent<DragAndDropVantor>(); }
  // The centre of an object's own box on the canvas.
  static glm::vec2 grip(SceneObject& o) {
    auto* c = o.getComponent<BoxCollider2D>();
    return glm::vec2(o.localToWorld() * glm::vec4(c->offset, 0.0f, 1.0f)) * kCanvasUnitsPerWorldUnit;
  }
  glm::vec2 gripOf(const std::string& name) { return grip(obj(name)); }
  // Takes what lies at `from` and moves it straight to `to` (nothing on the way sees it), still held.
  void take(glm::vec2 from, glm::vec2 to) {
    input().press(from);
    step(2);
    input().move(to);
    step(4);
  }
  void letGo() {
    input().release();
    step(4);
  }
  // Brings what lies at `from` to a receiver at `to`, which takes it out of the finger; then lets go.
  void handOver(glm::vec2 from, glm::vec2 to) {
    take(from, to);
    EXPECT_EQ(drag().draggedObject.get(), nullptr) << "taken from the finger";
    letGo();
  }
  void bring(glm::vec2 from, glm::vec2 to) {
    take(from, to);
    letGo();
  }
  // Opens the popup on one group of characters: 0 babies, 1 kids, 2 adults, 3 grandparents.
  void showGroup(int icon) {
    tapAt({880.0f, 430.0f});
    runFor(0.4);
    tapAt({880.0f, 430.0f - 0.8f * (150.0f + 140.0f * static_cast<float>(icon))});
    runFor(0.5);
  }
  // A character resting in whichever panel shows: the room's own or a group of the popup.
  SceneObject* panelCharacter() {
    for (auto* c : engine->findObjectsOfType<NookvilleCharacters>())
      if (c->inPanel) return c->gameObject();
    for (auto* c : engine->findObjectsOfType<PlayerSittingController>())
      if (c->inPanel) return c->gameObject();
    return nullptr;
  }
};

TEST_P(Receivers, AfterItTakesAnItemTheNextPressPicksUpAnother) {
  ASSERT_TRUE(engine->loadSceneNow(GetParam().room).empty());
  runFor(0.5);
  GetParam().give(*this);
  if (HasFatalFailure()) return;
  runFor(0.5);

  SceneObject* next = panelCharacter();
  ASSERT_NE(next, nullptr);
  input().press(grip(*next));
  step(2);
  EXPECT_EQ(drag().draggedObject.get(), next) << "the next press picks up " << next->name();
  letGo();
}

INSTANTIATE_TEST_SUITE_P(
    ShippedRooms, Receivers,
    ::testing::Values(
        Receiver{"7.1.Surfing", "FishBucket",
                 [](Receivers& r) {
                   r.tap("RodHandle");
                   r.runFor(4.5);  // a fish bites
                   Image* fish = r.obj("FishingRod").getComponent<FishingRodController>()->fish.get();
                   ASSERT_NE(fish, nullptr);
                   SceneObject& caught = *fish->gameObject();
                   r.handOver(r.canvasOf(caught), r.at("FishBucket"));
                   EXPECT_EQ(caught.parent(), &r.obj("FishBucket"));
                 }},
        Receiver{"5.GardenScene", "Slide",
                 [](Receivers& r) {
                   r.handOver(r.gripOf("ToyBunny"), r.gripOf("Slide"));
                 }},
        Receiver{"5.GardenScene", "SmallSlide",
                 [](Receivers& r) {
                   SceneObject& boy = r.obj("Boy1");
                   r.bring(r.grip(boy), r.gripOf("SmallSlide"));
                   EXPECT_EQ(boy.parent(), &r.obj("SmallSlide"));
                 }},
        Receiver{"5.GardenScene", "BasketHoop",
                 [](Receivers& r) {
                   r.handOver(r.gripOf("Basketball"), r.gripOf("BasketHoop"));
                 }},
        Receiver{"5.GardenScene", "Enginr",
                 [](Receivers& r) {
                   r.handOver(r.gripOf("ToyTrain3"), r.at("Enginr") + glm::vec2(0, 30));
                 }},
        Receiver{"Playroom", "Bin",
                 [](Receivers& r) {
                   r.handOver(r.gripOf("CrushedCan"), r.at("Bin"));
                 }},
        Receiver{"8.EatingRoom", "Bin",
                 [](Receivers& r) {
                   r.handOver(r.gripOf("PaperBall"), r.at("Bin"));
                 }},
        Receiver{"Playroom", "Bed",
                 [](Receivers& r) {
                   SceneObject& boy = r.obj("Boy1");
                   r.handOver(r.grip(boy), r.gripOf("Bed"));
                   EXPECT_EQ(boy.parent(), &r.obj("Bed"));
                 }},
        Receiver{"Playroom", "Bed2",
                 [](Receivers& r) {
                   SceneObject& baby = r.obj("BabyGirl1");
                   r.handOver(r.grip(baby), r.gripOf("Bed2"));
                   EXPECT_FALSE(baby.activeSelf()) << "asleep in the bunk";
                 }},
        Receiver{"Playroom", "Mivel2",
                 [](Receivers& r) {
                   SceneObject& mat = r.obj("Red");
                   r.handOver(r.grip(mat), r.gripOf("Mivel2"));
                   EXPECT_FALSE(mat.activeSelf()) << "unrolled";
                 }},
        Receiver{"Playroom", "CharacterPanel",
                 [](Receivers& r) {
                   SceneObject& boy = r.obj("Boy1");
                   r.take(r.grip(boy), {-140.0f, -250.0f});
                   r.input().move(r.at("PanelBack") + glm::vec2(780.0f, 0.0f));
                   r.step(4);
                   EXPECT_EQ(r.drag().draggedObject.get(), nullptr) << "taken from the finger";
                   r.letGo();
                   EXPECT_TRUE(boy.getComponent<NookvilleCharacters>()->inPanel);
                 }},
        Receiver{"Playroom", "Woman1/Face",
                 [](Receivers& r) {
                   SceneObject& woman = r.obj("Woman1");
                   r.bring(r.grip(woman), {-140.0f, -250.0f});
                   r.runFor(1.5);  // she stands on the floor
                   r.handOver(r.gripOf("GLasses5"), r.canvasOf(*woman.child(0)));
                   EXPECT_TRUE(woman.child(0)->getComponent<NookvilleEating>()->GlassesStand->enabled());
                 }},
        Receiver{"Playroom", "Boat",
                 [](Receivers& r) {
                   SceneObject& boy = r.obj("Boy1");
                   r.bring(r.grip(boy), r.at("Boat") + glm::vec2(0.0f, 20.0f));
                   EXPECT_EQ(boy.parent(), &r.obj("Boat"));
                 }},
        Receiver{"Playroom", "Bed (a seated kind)",
                 [](Receivers& r) {
                   r.showGroup(1);
                   SceneObject& boy = r.obj("Boy2");
                   r.handOver(r.grip(boy), r.gripOf("Bed"));
                   EXPECT_EQ(boy.parent(), &r.obj("Bed"));
                 }},
        Receiver{"Playroom", "Boy2 (an outfit)",
                 [](Receivers& r) {
                   r.showGroup(1);
                   SceneObject& boy = r.obj("Boy2");
                   r.bring(r.grip(boy), r.at("Chair"));
                   r.runFor(0.5);
                   SceneObject& outfit = r.obj("Dress2");
                   r.handOver(r.grip(outfit), r.at("Boy2"));
                   EXPECT_FALSE(outfit.activeSelf()) << "worn";
                 }},
        Receiver{"3.Washroom", "ShowerCollider",
                 [](Receivers& r) {
                   SceneObject& boy = r.obj("Boy1");
                   r.bring(r.grip(boy), r.canvasOf(r.obj("ShowerPos")) + glm::vec2(0.0f, 80.0f));
                   r.runFor(1.0);  // he drops into it
                   EXPECT_EQ(boy.parent(), &r.obj("ShowerPos"));
                 }},
        Receiver{"6.Cafeteria", "OvenInside",
                 [](Receivers& r) {
                   r.tap("Oven");
                   r.handOver(r.gripOf("Bun1"), r.at("OvenLight"));
                   EXPECT_EQ(r.obj("Bun1").parent(), &r.obj("OvenInside"));
                 }},
        Receiver{"4.Kitchen", "Jug",
                 [](Receivers& r) {
                   r.handOver(r.gripOf("Orange"), r.at("Jug"));
                   EXPECT_EQ(r.obj("Orange").parent(), &r.obj("Jug"));
                 }}),
    [](const ::testing::TestParamInfo<Receiver>& i) {
      std::string n = std::string(i.param.room) + "_" + i.param.receiver;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
