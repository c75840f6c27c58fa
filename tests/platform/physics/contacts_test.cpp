/*
 * Builds small scenes of boxes, steps the engine 0.02 s at a time and compares the contact events
 * recorded by the probes with the expected ones. An event reads "label.kind Other@Body": the
 * probe's label, what happened, the other collider's object and the object holding that collider's
 * body, or "-" if it has none. Pairs with a trigger give enter, stay and exit; solid pairs give
 * hit and part. The record is shared and keeps growing, so tests clear it between phases, and
 * tests that loop over cases restart the engine for each one.
 */
#include <functional>

#include "tests/platform/physics/PhysicsTest.h"

using namespace nook;
using namespace nook::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
class Contacts : public PhysicsTest {};
}  // namespace

TEST_F(Contacts, TriggerBeginsContinuesEachStepAndEnds) {
  SceneObject* mover = box("Glass", {-5, 0}, {1, 1}, true);
  body(mover);
  probe(mover, "glass");
  SceneObject* shelf = box("Shelf", {0, 0}, {2, 2});
  probe(shelf, "shelf");

  step(2);
  EXPECT_THAT(events(), IsEmpty());
  // The glass now spans x 0 to 1 and the shelf -1 to 1, so they overlap without any movement
  // through the space between.
  mover->setPosition({0.5f, 0, 0});  // teleported onto the shelf by code
  step(1);
  EXPECT_THAT(events(), ElementsAre("glass.enter Shelf@-", "shelf.enter Glass@Glass"));
  events().clear();
  step(3);
  EXPECT_EQ(countEvents("glass.stay Shelf@-"), 3);
  EXPECT_EQ(countEvents("shelf.stay Glass@Glass"), 3);
  // Three steps with two sides each make six events, so no second enter or early exit is hidden
  // among the stays.
  EXPECT_EQ(events().size(), 6u);
  events().clear();
  mover->setPosition({5, 0, 0});
  step(1);
  EXPECT_THAT(events(), ElementsAre("glass.exit Shelf@-", "shelf.exit Glass@Glass"));
  events().clear();
  step(2);
  EXPECT_THAT(events(), IsEmpty());
}

// All three boxes overlap, but a pair needs at least one dynamic body: A and B have no body and
// K's is kinematic, so nothing is heard even though A is a trigger.
TEST_F(Contacts, StaticAndBodilessPairsReportNothing) {
  SceneObject* a = box("A", {0, 0}, {1, 1}, true);
  probe(a, "a");
  box("B", {0.2f, 0});
  SceneObject* k = box("K", {0, 0.2f});
  body(k)->isKinematic = true;
  step(3);
  EXPECT_THAT(events(), IsEmpty());
}

// Switching a touching collider out of the simulation ends its contacts with end events.
TEST_F(Contacts, LeavingTheSimulationEndsContacts) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& glass)> leave;
    bool atEndOfFrame;  // the end comes when the object really goes (after this frame's step)
    int staysFirst;     // steps still touching before the end
  };
  const Case cases[] = {
      {"disable collider", [](SceneObject& g) { g.getComponent<BoxCollider2D>()->setEnabled(false); }, false,
       0},
      {"deactivate object", [](SceneObject& g) { g.setActive(false); }, false, 0},
      {"deactivate parent", [](SceneObject& g) { g.parent()->setActive(false); }, false, 0},
      {"destroy object", [](SceneObject& g) { g.destroy(); }, true, 1},
      {"remove body", [](SceneObject& g) { g.getComponent<Rigidbody2D>()->destroy(); }, true, 1},
      {"simulation off", [](SceneObject& g) { g.getComponent<Rigidbody2D>()->simulated = false; }, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restartEngine();
    events().clear();
    SceneObject* holder = engine->createObject("Holder");
    SceneObject* glass = box("Glass", {0, 0}, {1, 1}, true, holder);
    body(glass);
    // The character has no body, so the pair exists only through the glass's body. The probe sits
    // on the side that stays, which must hear the end whatever happens to the glass.
    SceneObject* character = box("Character", {0.3f, 0}, {1, 1});
    probe(character, "character");
    step(2);
    ASSERT_EQ(countEvents("character.enter Glass@Glass"), 1);
    events().clear();
    c.leave(*glass);
    // These cases must report the end inside the call itself, before any step is taken.
    if (!c.atEndOfFrame) { EXPECT_THAT(events(), ElementsAre("character.exit Glass@Glass")); }
    step(1);
    // Still counts an end reported before the step, so both timings must give exactly one. Either
    // form is accepted because the glass's body may already be gone when the end is told.
    EXPECT_EQ(countEvents("character.exit Glass@Glass") + countEvents("character.exit Glass@-"), 1);
    // A destroyed object or body still takes part in this frame's step and gives one stay.
    // Switching simulated off is also noticed only in the step, but gives no stay.
    EXPECT_EQ(countEvents("character.stay Glass@Glass"), c.staysFirst);
    events().clear();
    step(2);
    EXPECT_THAT(events(), IsEmpty());  // a static glass next to a static character: nothing more
  }
}

// Hand and apple have colliders but no body; their parents have the bodies. Each side tells the
// collider's object first and then the body's, and the hand's side comes first as it was
// registered first. One trigger in the pair is enough to make it an enter, though the apple is
// solid.
TEST_F(Contacts, DeliveredToColliderAndBodyObjectsOnBothSides) {
  SceneObject* boy = engine->createObject("Boy");
  body(boy);
  probe(boy, "boy");
  SceneObject* hand = box("Hand", {0, 0}, {1, 1}, true, boy);
  probe(hand, "hand");
  SceneObject* cart = engine->createObject("Cart");
  cart->setPosition({0.5f, 0, 0});
  body(cart);
  probe(cart, "cart");
  SceneObject* apple = box("Apple", {0, 0}, {1, 1}, false, cart);
  apple->setTag("CanEat");
  probe(apple, "apple");

  step(1);
  EXPECT_THAT(events(), ElementsAre("hand.enter Apple@Cart", "boy.enter Apple@Cart", "apple.enter Hand@Boy",
                                    "cart.enter Hand@Boy"));
}

TEST_F(Contacts, FallingBodyLandsOnStaticFloor) {
  SceneObject* floor = box("Floor", {0, -1}, {10, 1});
  probe(floor, "floor");
  SceneObject* crate = box("Crate", {0, 2});
  Rigidbody2D* rb = body(crate, 1.0f);
  // Without rotation the box stays level, so its resting height is exactly half its size above the
  // floor.
  rb->freezeRotation = true;
  probe(crate, "crate");
  runFor(2.0);
  // The whole list is compared: 100 steps of falling and resting give one hit per side, with no
  // bounce and no event for each step at rest.
  EXPECT_THAT(events(), ElementsAre("floor.hit Crate@Crate", "crate.hit Floor@-"));
  EXPECT_NEAR(crate->position().y, 0.0f, 0.02f);  // resting on the floor's top at -0.5
  EXPECT_NEAR(rb->velocity.y, 0.0f, 0.05f);
  events().clear();
  crate->setPosition({0, 3, 0});
  // Short enough not to land again: five steps of free fall cover about 0.06 units (9.81 * 0.02² *
  // 15), and the crate starts 3 above its resting place.
  runFor(0.1);
  EXPECT_THAT(events(), ElementsAre("floor.part Crate@Crate", "crate.part Floor@-"));
}

TEST_F(Contacts, ChildColliderMovesWithItsParentsBody) {
  box("Floor", {0, -5}, {10, 1});
  SceneObject* kid = engine->createObject("Kid");
  body(kid, 1.0f)->freezeRotation = true;
  SceneObject* feet = box("Feet", {0, -1}, {1, 1}, false, kid);
  // The probe is on the body's object, which has no collider of its own, so it hears the floor
  // only through the feet.
  probe(kid, "kid");
  runFor(2.0);
  // Lands when the feet (1 below the body) touch the floor's top at -4.5.
  EXPECT_NEAR(kid->position().y, -3.0f, 0.02f);
  EXPECT_NEAR(feet->position().y, -4.0f, 0.02f);
  EXPECT_THAT(events(), ElementsAre("kid.hit Floor@-"));
  // The query returns the collider that was hit, on the child, and attachedRigidbody() leads from
  // there to the parent's body.
  EXPECT_EQ(Physics2D::overlapPoint({0, -4.0f}), feet->getComponent<BoxCollider2D>());
  EXPECT_EQ(Physics2D::overlapPoint({0, -4.0f})->attachedRigidbody(), kid->getComponent<Rigidbody2D>());
}

TEST_F(Contacts, CodeMovesTeleportBodies) {
  SceneObject* toy = box("Toy", {0, 0});
  Rigidbody2D* rb = body(toy);
  rb->velocity = {1, 0};
  step(1);
  EXPECT_NEAR(toy->position().x, 0.02f, 1e-4f);
  toy->setPosition({4, 4, 0});
  toy->setEulerAngles({0, 0, 30});
  step(1);
  EXPECT_NEAR(toy->position().x, 4.02f, 1e-4f);  // from where code put it, velocity kept
  EXPECT_NEAR(toy->position().y, 4.0f, 1e-4f);
  EXPECT_NEAR(toy->eulerAngles().z, 30.0f, 1e-3f);
  // Reparenting under a moved object, keeping local values, teleports as well.
  SceneObject* shelf = engine->createObject("Shelf");
  shelf->setPosition({-3, 0, 0});
  rb->velocity = {0, 0};
  // The toy is at the root, so local and world x are both about 4.02 here. Under the shelf at -3
  // the same local value means a world x of about 1.02.
  float x = toy->localPosition().x;
  toy->setParent(shelf, false);
  EXPECT_EQ(Physics2D::overlapPoint({x - 3, 4}),
            toy->getComponent<BoxCollider2D>());  // queries see it at once
  // The old place must be empty too, or the collider would be found twice until the next step.
  EXPECT_EQ(Physics2D::overlapPoint({x, 4}), nullptr);
  step(1);
  EXPECT_NEAR(toy->position().x, x - 3, 1e-4f);
  EXPECT_NEAR(toy->localPosition().x, x, 1e-4f);
}

TEST_F(Contacts, GravityScaleVelocityAndSimulatedFlag) {
  struct Case {
    const char* name;
    float gravityScale;
    glm::vec2 velocity;
    bool simulated;
    glm::vec2 after;  // position after 0.5 s
  };
  // Box2D integrates velocity first (semi-implicit Euler): 25 steps of 0.02 s fall g*dt²*(25*26/2).
  const float fall = 9.81f * 0.02f * 0.02f * 325.0f;
  const Case cases[] = {
      {"no gravity", 0.0f, {0, 0}, true, {0, 0}},
      {"gravity", 1.0f, {0, 0}, true, {0, -fall}},
      {"double gravity", 2.0f, {0, 0}, true, {0, -2 * fall}},
      {"velocity", 0.0f, {3, -2}, true, {1.5f, -1.0f}},
      {"not simulated", 1.0f, {3, 0}, false, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restartEngine();
    SceneObject* o = box("Ball", {0, 0});
    Rigidbody2D* rb = body(o, c.gravityScale);
    rb->velocity = c.velocity;
    rb->simulated = c.simulated;
    runFor(0.5);
    EXPECT_NEAR(o->position().x, c.after.x, 1e-3f);
    EXPECT_NEAR(o->position().y, c.after.y, 1e-3f);
    // A body that isn't simulated is missing from queries as well: its box still covers the
    // origin, but the point finds nothing.
    EXPECT_EQ(Physics2D::overlapPoint(c.after) != nullptr, c.simulated);
  }
}

TEST_F(Contacts, BodiesCanBeAddedAndRemovedAtRunTime) {
  box("Floor", {0, -3}, {10, 1});
  SceneObject* cup = box("Cup", {0, 0});
  probe(cup, "cup");
  runFor(0.2);
  // Exact equality, since nothing may write to the position of an object without a body.
  EXPECT_FLOAT_EQ(cup->position().y, 0.0f);  // static without a body
  Rigidbody2D* rb = body(cup, 1.0f);
  rb->freezeRotation = true;
  runFor(1.5);
  // The floor's top is at -2.5, so the cup rests with its centre half a unit above it.
  EXPECT_NEAR(cup->position().y, -2.0f, 0.02f);
  EXPECT_THAT(events(), ElementsAre("cup.hit Floor@-"));
  events().clear();
  rb->destroy();
  // Destroying the body takes effect at the end of the frame, so the step is needed before the end
  // can be heard.
  step(1);
  EXPECT_THAT(events(), ElementsAre("cup.part Floor@-"));
  cup->setPosition({0, 1, 0});
  runFor(0.5);
  EXPECT_FLOAT_EQ(cup->position().y, 1.0f);  // static again
}

// Handlers may deactivate, destroy, reparent or switch off colliders while contacts are delivered.
TEST_F(Contacts, HandlersMayChangeTheSceneDuringDelivery) {
  // The bin's probe carries out the action when it hears an enter, in the middle of delivery. A
  // destroyed item stays until the frame ends, so item 0 still hears its begin; a deactivated one,
  // or one with its collider off, is out at once and doesn't. An object that is going hears no end
  // itself, which is why item0Exits is 1 only where the bin destroys itself.
  struct Case {
    // Handed to the bin's probe as its onEnter, so the text has to be an action the probe knows.
    const char* action;
    int itemsLeft;  // active items after the frame
    int binExits;   // exits the bin heard of item 1
    bool binLeft;
    int item0Enters;  // item 0 hears the begin only if the bin's handler left it in the contact
    int item0Exits;
  };
  const Case cases[] = {
      {"destroy", 0, 1, true, 1, 0},         {"deactivate", 0, 1, true, 0, 0},
      {"disableCollider", 3, 1, true, 0, 0}, {"destroySelf", 3, 0, false, 1, 1},
      {"reparent", 3, 0, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    restartEngine();
    events().clear();
    SceneObject* bin = box("Bin", {0, 0}, {2, 2}, true);
    probe(bin, "bin", c.action);
    // Some items are destroyed during the step, so they are held by ObjectRef and each is tested
    // before use when counting below.
    ObjectRef items[3];
    for (int i = 0; i < 3; ++i) {
      // The items lie at 0, 0.2 and 0.4, all inside the bin and overlapping each other too. That
      // is why the checks count particular events instead of comparing the whole list.
      SceneObject* item = box("Item" + std::to_string(i), {0.2f * i, 0}, {1, 1}, true);
      body(item);
      probe(item, "item" + std::to_string(i));
      items[i] = ObjectRef(item);
    }
    step(1);
    EXPECT_EQ(countEvents("bin.enter Item0@Item0"), 1);
    EXPECT_EQ(countEvents("item0.enter Bin@-"), c.item0Enters);
    EXPECT_EQ(countEvents("item0.exit Bin@-"), c.item0Exits);
    int left = 0;
    for (auto& o : items) left += o && o->activeInHierarchy();
    EXPECT_EQ(left, c.itemsLeft);
    EXPECT_EQ(countEvents("bin.exit Item1@Item1"), c.binExits);
    EXPECT_EQ(engine->find("Bin") != nullptr, c.binLeft);
    if (c.binLeft && c.itemsLeft == 3 && std::string(c.action) == "reparent") {
      EXPECT_EQ(items[2]->parent(), bin);
    }
    events().clear();
    step(2);  // the world goes on from the changed scene
    // Only reparented items are still in contact with the bin, giving one stay for each of the two
    // steps. In the other cases one side has left.
    EXPECT_EQ(countEvents("bin.stay Item1@Item1"), std::string(c.action) == "reparent" ? 2 : 0);
  }
}

TEST_F(Contacts, UnloadingAndShutdownEndContactsQuietly) {
  auto overlap = [&] {
    SceneObject* a = box("A", {0, 0}, {1, 1}, true);
    body(a);
    probe(a, "a");
    probe(box("B", {0.5f, 0}), "b");
    step(1);
    // Exactly two events, one per side, so on the second call this also shows that nothing from
    // the first scene is left over. The assert only leaves the lambda, not the test.
    ASSERT_EQ(events().size(), 2u);
    events().clear();
  };
  overlap();
  engine->installScene("Next", {});
  EXPECT_THAT(events(), IsEmpty());
  overlap();
  // Destroys the engine while the pair is touching; the record outlives it and must still be
  // empty.
  engine.reset();
  EXPECT_THAT(events(), IsEmpty());
}

TEST_F(Contacts, EveryBeginHeardEndsWhenABodyGoes) {
  struct Case {
    const char* name;
    const char* bodyOf;  // "Boy" or "Cart"
    bool destroy;        // destroy the body component (at the end of the frame) or disable it (at once)
  };
  const Case cases[] = {{"boy's body disabled", "Boy", false},
                        {"boy's body destroyed", "Boy", true},
                        {"cart's body disabled", "Cart", false},
                        {"cart's body destroyed", "Cart", true}};
  // Counts by the start of the text, because the part after the kind depends on whether the other
  // side's body is already gone ("@-") or not.
  auto heard = [](const std::string& prefix) {
    int n = 0;
    for (auto& e : events()) n += e.rfind(prefix, 0) == 0;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restartEngine();
    events().clear();
    SceneObject* boy = engine->createObject("Boy");
    body(boy);
    probe(boy, "boy");
    probe(box("Hand", {0, 0}, {1, 1}, true, boy), "hand");
    SceneObject* cart = engine->createObject("Cart");
    cart->setPosition({0.5f, 0, 0});
    body(cart);
    probe(cart, "cart");
    probe(box("Apple", {0, 0}, {1, 1}, false, cart), "apple");
    step(1);
    // One begin for each listener: both colliders' objects and both bodies' objects. Each of them
    // must hear exactly one end below.
    ASSERT_EQ(events().size(), 4u);
    events().clear();

    auto* rb = engine->find(c.bodyOf)->getComponent<Rigidbody2D>();
    if (c.destroy) {
      rb->destroy();
      // The destroyed body goes at the end of this frame, so the ends come within this step;
      // disabling needs none.
      step(1);
    } else {
      rb->setEnabled(false);
    }
    // All four are checked in every case, including the object that has just lost its body.
    for (const char* side : {"hand.exit ", "boy.exit ", "apple.exit ", "cart.exit "}) {
      SCOPED_TRACE(side);
      EXPECT_EQ(heard(side), 1);
    }
  }
}

// A collider touching colliders registered before and after it ends every pair in one order, the
// table's (by registration of the two sides), whichever way it leaves; a body ends those of its
// colliders in their registration order.
TEST_F(Contacts, EndsComeInTableOrderWhenAColliderOrBodyGoes) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& mover)> leave;
    bool atEndOfFrame;
    std::vector<std::string> ends;
  };
  // Registration order is Left, Mover, Hand, Right. So the pair Left-Mover ends before
  // Mover-Right, and in each pair the side registered first hears first. Hand is a separate
  // collider that keeps touching, so it isn't in this list.
  const std::vector<std::string> moverEnds = {"left.part Mover@Mover", "mover.part Left@-", "mover.part Right@-",
                                              "right.part Mover@Mover"};
  // Once the body is gone, the other sides hear of colliders without one.
  const std::vector<std::string> bodyEnds = {"left.part Mover@-", "mover.part Left@-",  "mover.part Right@-",
                                             "right.part Mover@-", "left.exit Hand@-",   "hand.exit Left@-",
                                             "mover.exit Left@-",  "hand.exit Right@-",  "mover.exit Right@-",
                                             "right.exit Hand@-"};
  // An object going hears no end itself.
  const std::vector<std::string> othersHear = {"left.part Mover@Mover", "right.part Mover@Mover", "left.exit Hand@-",
                                               "right.exit Hand@-"};
  // With the body gone, Mover's two pairs end before Hand's two. When the whole object goes,
  // Mover's collider ends while its body is still there ("Mover@Mover") and Hand's after the body
  // has gone ("Hand@-").
  const Case cases[] = {
      {"collider disabled", [](SceneObject& m) { m.getComponent<BoxCollider2D>()->setEnabled(false); }, false,
       moverEnds},
      {"collider destroyed", [](SceneObject& m) { m.getComponent<BoxCollider2D>()->destroy(); }, true, moverEnds},
      {"body disabled", [](SceneObject& m) { m.getComponent<Rigidbody2D>()->setEnabled(false); }, false, bodyEnds},
      {"body destroyed", [](SceneObject& m) { m.getComponent<Rigidbody2D>()->destroy(); }, true, bodyEnds},
      {"object deactivated", [](SceneObject& m) { m.setActive(false); }, false, othersHear},
      {"object destroyed", [](SceneObject& m) { m.destroy(); }, true, othersHear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restartEngine();
    events().clear();
    probe(box("Left", {-0.6f, 0}), "left");
    SceneObject* mover = box("Mover", {0, 0});
    body(mover);
    probe(mover, "mover");
    probe(box("Hand", {0, 0}, {1, 1}, true, mover), "hand");
    probe(box("Right", {0.6f, 0}), "right");
    step(1);
    // The two solid pairs give two hits each. The two pairs with Hand give three enters each,
    // since Mover hears them as the body's object. Mover and Hand share a body and make no pair.
    ASSERT_EQ(events().size(), 10u);
    events().clear();
    c.leave(*mover);
    if (c.atEndOfFrame) step(1);
    std::vector<std::string> ends;
    // The cases that need a step may record stays in it as well, so only the ends are kept, in the
    // order they came.
    for (auto& e : events())
      if (e.find(".part ") != std::string::npos || e.find(".exit ") != std::string::npos) ends.push_back(e);
    EXPECT_EQ(ends, c.ends);
  }
}
