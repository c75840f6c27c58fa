// Every seat of every shipped room seats a child and an adult from the room's character panel let go
// over it, and is free again once the sitter is lifted off.
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "core/DragAndDropVantor.h"
#include "core/characters/NookvilleCharacters.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Types.h"
#include "tests/support/RoomTest.h"

using namespace nook;
using namespace nook::test;

namespace {

// Taps that bring a room's hidden seats out (the toilet seat is behind the washroom's doors).
const std::map<std::string, std::vector<std::string>> kReveals = {{"3.Washroom", {"DoorL"}}};

class Seats : public RoomTest, public ::testing::WithParamInterface<const char*> {
 protected:
  DragAndDropVantor& drag() { return *obj("DragController").getComponent<DragAndDropVantor>(); }
  // The centre of an object's own box on the canvas.
  static glm::vec2 grip(SceneObject& o) {
    auto* c = o.getComponent<BoxCollider2D>();
    return glm::vec2(o.localToWorld() * glm::vec4(c->offset, 0.0f, 1.0f)) * kCanvasUnitsPerWorldUnit;
  }
  // The first character of the room's panel of this kind (a child named as an adult is neither).
  NookvilleCharacters* fromPanel(bool child) {
    for (auto* c : engine->findObjectsOfType<NookvilleCharacters>()) {
      const SceneObject& o = *c->gameObject();
      const bool young = o.tag() == "Boy" || o.tag() == "Girl";
      if (c->inPanel && young == child && o.name().find("adult") == std::string::npos) return c;
    }
    return nullptr;
  }
  void open() {
    ASSERT_TRUE(engine->loadSceneNow(GetParam()).empty());
    runFor(1.0);  // who sits as the room opens has sat down
    if (auto r = kReveals.find(GetParam()); r != kReveals.end())
      for (const std::string& name : r->second) tap(name);
  }
  std::vector<SceneObject*> seats() {
    std::vector<SceneObject*> found;
    engine->forEachObject([&](SceneObject& o) {
      if (o.tag() == "Chair" && o.getComponent<BoxCollider2D>()) found.push_back(&o);
    });
    return found;
  }
  // Lets the character go over the seat; true when it took the seat.
  bool letGoOver(NookvilleCharacters& who, SceneObject& seat) {
    // Straight there, so that nothing on the way (a slide, a bed) takes it first.
    input().press(grip(*who.gameObject()));
    step(2);
    input().move(grip(seat));
    step(4);
    EXPECT_EQ(drag().draggedObject.get(), who.gameObject()) << "taken out of the panel";
    input().release();
    step(6);
    return who.TempChair.get() == &seat && who.isSitting;
  }
  // Lifts the character off its seat and puts it back into the panel.
  void liftOff(NookvilleCharacters& who, SceneObject& seat) {
    const glm::vec2 from = grip(*who.gameObject());
    carry(from, from + glm::vec2(0.0f, 160.0f));
    EXPECT_EQ(drag().draggedObject.get(), who.gameObject()) << "the sitter is lifted";
    EXPECT_FALSE(who.TempChair) << "lifted, it has left " << seat.name();
    EXPECT_FALSE(who.isSitting);
    EXPECT_TRUE(seat.getComponent<BoxCollider2D>()->enabled()) << seat.name() << " is free again";
    input().move(at("PanelBack") + glm::vec2(780.0f, 0.0f));  // clear of the others in the list
    step(4);
    input().release();
    step(4);
    EXPECT_TRUE(who.inPanel) << who.gameObject()->name() << " is back in the panel";
  }
};

TEST_P(Seats, EverySeatSeatsAChildAndAnAdultAndFreesWhenLifted) {
  open();
  std::vector<std::string> paths;
  for (SceneObject* seat : seats()) paths.push_back(seat->path());
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    open();  // each seat in a fresh room: nobody left lying about from the seat before
    SceneObject* seat = nullptr;
    for (SceneObject* s : seats())
      if (s->path() == path) seat = s;
    ASSERT_NE(seat, nullptr);
    ASSERT_TRUE(seat->activeInHierarchy()) << "a seat no child can reach";
    EXPECT_TRUE(seat->getComponent<BoxCollider2D>()->isTrigger) << "a solid seat pushes its sitter off";
    // A seat taken as the room opens (the girl at the eating table) is freed by lifting its sitter.
    for (auto* sitter : engine->findObjectsOfType<NookvilleCharacters>())
      if (sitter->TempChair.get() == seat) liftOff(*sitter, *seat);
    for (bool child : {true, false}) {
      NookvilleCharacters* who = fromPanel(child);
      ASSERT_NE(who, nullptr) << "the panel has no " << (child ? "child" : "adult");
      SCOPED_TRACE(who->gameObject()->name());
      // The beach swing is for children only.
      const bool sits = child || seat->name() != "Beach_Swing";
      ASSERT_EQ(letGoOver(*who, *seat), sits);
      if (sits) liftOff(*who, *seat);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedRooms, Seats,
                         ::testing::Values("Playroom", "3.Washroom", "4.Kitchen", "5.GardenScene",
                                           "6.Cafeteria", "7.Beach", "8.EatingRoom"),
                         roomCaseName);

}  // namespace
