// What a press and a release do in the shipped Playroom when they land on something that already
// has a place: a receiver that took the held object, a seated character, the open boat.
#include <glm/gtc/epsilon.hpp>

#include "core/characters/BoatController.h"
#include "core/characters/NookvilleCharacters.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/core/PlayroomScene.h"

using namespace nook;
using namespace nook::test;

namespace {

bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

class PlayroomDrops : public PlayroomScene {
 protected:
  NookvilleCharacters& character(const std::string& name) { return *obj(name).getComponent<NookvilleCharacters>(); }
  BoxCollider2D& collider(const std::string& name) { return *obj(name).getComponent<BoxCollider2D>(); }
  // Boy1 out of the panel and seated on the plain chair.
  SceneObject& seatBoy() {
    drop(at("Boy1"), at("Chair"));
    runFor(1.0);
    EXPECT_EQ(character("Boy1").TempChair.get(), &obj("Chair"));
    return obj("Boy1");
  }
};

}  // namespace

TEST_F(PlayroomDrops, OnePressPicksUpOneThingEvenAfterAReceiverTookIt) {
  struct Case {
    const char* what;
    glm::vec2 taker;  // a place whose receiver takes it out of the finger
  };
  for (const Case& k : {Case{"Boy1", kBedSpot}, Case{"PaperBall", {250.0f, -380.0f}}}) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(engine->loadSceneNow("Playroom").empty());
    step(2);
    const ObjectRef taken(&obj(k.what));
    SceneObject& glass = obj("Glass");
    const glm::vec3 glassAt = glass.position();
    carry(at(k.what), k.taker);
    ASSERT_FALSE(drag().draggedObject) << "the receiver took it";
    // The finger goes on across the room, over props and characters, to the glass.
    for (glm::vec2 p : {glm::vec2(0.0f, 0.0f), glm::vec2(-500.0f, -100.0f), at("Glass")}) {
      moveTo(p);
      step(3);
      EXPECT_FALSE(drag().draggedObject) << p.x << "," << p.y;
    }
    release();
    step(3);
    EXPECT_TRUE(near(glass.position(), glassAt));
    EXPECT_TRUE(glass.getComponent<BoxCollider2D>()->enabled());

    press(at("Glass"));  // the next press picks up again
    step(2);
    EXPECT_EQ(drag().draggedObject.get(), &glass);
    release();
    step(2);
  }
}

TEST_F(PlayroomDrops, ASeatedCharacterKnockedAgainstAnotherSeatKeepsItsOwn) {
  seatBoy();
  drop(at("Man1"), at("Boy1"));  // let go on him, the man knocks him off towards the horse and the boat
  runFor(3.0);
  NookvilleCharacters& b = character("Boy1");
  EXPECT_EQ(b.TempChair.get(), &obj("Chair"));
  EXPECT_TRUE(b.isSitting);
  EXPECT_TRUE(collider("Horse").enabled());  // nobody took the horse
  EXPECT_FALSE(collider("Chair").enabled());
  EXPECT_NE(obj("Boy1").parent(), &obj("Boat"));  // and does not board the boat either

  press(at("Boy1"));  // taken up he frees his chair
  step(2);
  ASSERT_EQ(drag().draggedObject.get(), &obj("Boy1"));
  EXPECT_FALSE(b.TempChair);
  EXPECT_TRUE(collider("Chair").enabled());
  slide(at("Boy1"), at("Horse"));  // and sits where he is let go
  release();
  step(3);
  EXPECT_EQ(b.TempChair.get(), &obj("Horse"));
  EXPECT_FALSE(collider("Horse").enabled());
}

TEST_F(PlayroomDrops, ACharacterLetGoWhileOverTheBoatBoardsIt) {
  struct Case {
    const char* name;
    bool child;
  };
  for (Case k : {Case{"Boy1", true}, Case{"Man1", false}}) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(engine->loadSceneNow("Playroom").empty());
    step(2);
    SceneObject& boat = obj("Boat");
    const auto& places = *boat.getComponent<BoatController>();
    carry(at(k.name), at("Boat") + glm::vec2(0.0f, 20.0f));
    EXPECT_EQ(drag().draggedObject.get(), &obj(k.name));  // over the boat in the hand: not yet aboard
    release();
    step(3);
    SceneObject& o = obj(k.name);
    EXPECT_EQ(o.parent(), &boat);
    EXPECT_EQ(o.siblingIndex(), 0);
    EXPECT_TRUE(near(o.localPosition(), k.child ? places.childPosition : places.parentPosition));
    EXPECT_TRUE(near(o.localScale(), k.child ? places.childScale : places.parentScale));
    EXPECT_EQ(character(k.name).boat.get(), &places);
    runFor(1.0);
    EXPECT_EQ(o.parent(), &boat);
    EXPECT_TRUE(near(o.localPosition(), k.child ? places.childPosition : places.parentPosition));
  }
}

TEST_F(PlayroomDrops, APropLetGoOnACharacterPassesThroughItWithoutPushingIt) {
  struct Case {
    const char* prop;
    bool seated;  // on the chair; else standing on the floor
  };
  for (Case k : {Case{"PaperBall", true}, Case{"Green", true}, Case{"Coconut", false}, Case{"Red", false}}) {
    SCOPED_TRACE(k.prop);
    ASSERT_TRUE(engine->loadSceneNow("Playroom").empty());
    step(2);
    SceneObject* boy = nullptr;
    if (k.seated) {
      boy = &seatBoy();
    } else {
      drop(at("Boy1"), {870.0f, -250.0f});  // open floor, right of the bed
      runFor(1.5);
      boy = &obj("Boy1");
    }
    const glm::vec3 where = boy->position();
    const ObjectRef prop(&obj(k.prop));
    drop(at(k.prop), canvasOf(*boy) + glm::vec2(0.0f, 30.0f), 1);
    for (int i = 0; i < 8; ++i) {
      runFor(0.25);
      SCOPED_TRACE(i);
      EXPECT_LT(glm::distance(boy->position(), where), 1e-3f);
      EXPECT_EQ(boy->getComponent<Rigidbody2D>()->velocity, glm::vec2(0.0f));
    }
    if (k.seated) {
      EXPECT_EQ(character("Boy1").TempChair.get(), &obj("Chair"));
    }
    // Wherever it waits, it is not lost below the floor (its top 500 canvas units below the centre);
    // with the character gone it comes to rest there, solid.
    drop(at("Boy1"), kPanelLeft);
    runFor(1.0);
    ASSERT_TRUE(prop);
    EXPECT_FALSE(prop->getComponent<BoxCollider2D>()->isTrigger);
    const float bottom = canvasOf(*prop).y - prop->size().y * prop->lossyScale().y * 108.0f / 2.0f;
    EXPECT_GT(bottom, -503.0f);
    EXPECT_LT(bottom, canvasOf(*boy).y);
    EXPECT_NEAR(prop->getComponent<Rigidbody2D>()->velocity.y, 0.0f, 0.05f);
  }
}
