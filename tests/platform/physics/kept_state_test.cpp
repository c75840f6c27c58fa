// The physics world keeps what it found between steps (boxes, body links, touching pairs); every
// change in the scene must still reach Box2D on the next step.
#include <functional>

#include "tests/platform/physics/PhysicsTest.h"

using namespace nook;
using namespace nook::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
class KeptState : public PhysicsTest {};

// Hears contacts through the hooks of the class it derives from.
class InheritedProbe : public ContactProbe {
 public:
  static void describe(TypeBuilder<InheritedProbe>&) {}
};
}  // namespace

// A still box is not looked at again until something it depends on changes; each change here brings
// a box without a body onto a resting trigger.
TEST_F(KeptState, EveryChangeToABoxWithoutABodyReachesTheWorld) {
  struct Case {
    const char* what;
    std::function<void(SceneObject& shelf, SceneObject& holder)> change;
  };
  const Case cases[] = {
      {"moved", [](SceneObject& s, SceneObject&) { s.setLocalPosition({0.5f, 0, 0}); }},
      {"placed in the world", [](SceneObject& s, SceneObject&) { s.setPosition({0.5f, 0, 0}); }},
      {"its parent moved", [](SceneObject&, SceneObject& h) { h.setLocalPosition({-5.5f, 0, 0}); }},
      {"its parent scaled", [](SceneObject&, SceneObject& h) { h.setLocalScale({0.05f, 1, 1}); }},
      {"its parent moved and turned",
       [](SceneObject&, SceneObject& h) {
         h.setLocalPosition({0, -6, 0});  // the shelf at (6, -6), then turned about the parent to (0, 0)
         h.setLocalEulerAngles({0, 0, 90});
       }},
      {"put under another parent",
       [this](SceneObject& s, SceneObject&) {
         SceneObject* other = engine->createObject("Other");
         other->setLocalPosition({-5.5f, 0, 0});
         s.setParent(other, false);  // its local place, (6, 0), is now from (-5.5, 0)
       }},
      {"its rect grown", [](SceneObject& s, SceneObject&) { s.setSize({12, 1}); }},
      {"its box grown", [](SceneObject& s, SceneObject&) { s.getComponent<BoxCollider2D>()->size = {12, 1}; }},
      {"its box moved", [](SceneObject& s, SceneObject&) { s.getComponent<BoxCollider2D>()->offset = {-5.5f, 0}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restartEngine();
    events().clear();
    SceneObject* glass = box("Glass", {0, 0}, {1, 1}, true);
    body(glass);
    probe(glass, "glass");
    SceneObject* holder = engine->createObject("Holder");
    holder->setLocalPosition({0, 0, 0});
    SceneObject* shelf = box("Shelf", {6, 0}, {1, 1}, false, holder);
    step(3);
    ASSERT_THAT(events(), IsEmpty());
    c.change(*shelf, *holder);
    step(1);
    EXPECT_THAT(events(), ElementsAre("glass.enter Shelf@-"));
  }
}

// A box rebuilt while it touches (grown a little, turned a little) goes on touching: no end and
// no new begin, only stays.
TEST_F(KeptState, ABoxRebuiltWhileTouchingStaysInContact) {
  SceneObject* glass = box("Glass", {0, 0}, {1, 1}, true);
  body(glass);
  probe(glass, "glass");
  SceneObject* shelf = box("Shelf", {0.5f, 0}, {1, 1});
  step(1);
  ASSERT_THAT(events(), ElementsAre("glass.enter Shelf@-"));
  events().clear();
  for (int i = 1; i <= 4; ++i) {
    shelf->setSize({1.0f + 0.1f * i, 1.0f});
    glass->getComponent<BoxCollider2D>()->size = {1.0f + 0.05f * i, 1.0f};
    glass->setLocalEulerAngles({0, 0, 2.0f * i});
    step(1);
  }
  EXPECT_EQ(countEvents("glass.stay Shelf@-"), 4);
  EXPECT_EQ(events().size(), 4u);
  EXPECT_TRUE(Physics2D::overlapPoint({1.1f, 0.0f}) != nullptr);  // the grown shelf reaches there
}

// Which body a box belongs to follows reparenting and bodies coming and going at once.
TEST_F(KeptState, TheBodyOfABoxFollowsTheHierarchyAndBodiesComingAndGoing) {
  box("Floor", {0, -3}, {20, 1});
  SceneObject* cart = engine->createObject("Cart");
  cart->setLocalPosition({-4, 0, 0});
  body(cart);
  SceneObject* kid = engine->createObject("Kid");
  kid->setLocalPosition({4, 0, 0});
  SceneObject* hat = box("Hat", {0, 0}, {1, 1}, false, kid);
  auto* hatBox = hat->getComponent<BoxCollider2D>();
  step(1);
  EXPECT_EQ(hatBox->attachedRigidbody(), nullptr);

  Rigidbody2D* kidBody = body(kid, 1.0f);
  EXPECT_EQ(hatBox->attachedRigidbody(), kidBody);
  runFor(1.0);
  EXPECT_LT(hat->position().y, -1.0f);  // fell with the kid's body onto the floor
  EXPECT_GT(hat->position().y, -2.1f);

  hat->setParent(cart, false);
  EXPECT_EQ(hatBox->attachedRigidbody(), cart->getComponent<Rigidbody2D>());
  step(1);
  BoxCollider2D* atCart = Physics2D::overlapPoint(glm::vec2(cart->position()));
  ASSERT_EQ(atCart, hatBox);
  EXPECT_EQ(atCart->attachedRigidbody(), cart->getComponent<Rigidbody2D>());
  EXPECT_EQ(Physics2D::overlapPoint(glm::vec2(kid->position())), nullptr);  // nothing rides the kid now

  cart->getComponent<Rigidbody2D>()->destroy();
  step(1);
  EXPECT_EQ(hatBox->attachedRigidbody(), nullptr);
}

// Contacts reach a component through hooks its type inherits.
TEST_F(KeptState, ContactsReachHooksATypeInherits) {
  TypeRegistry::instance().add<InheritedProbe>("InheritedProbe");
  SceneObject* glass = box("Glass", {0, 0}, {1, 1}, true);
  body(glass);
  glass->addComponent<InheritedProbe>()->label = "inherited";
  SceneObject* shelf = box("Shelf", {0.5f, 0}, {1, 1});
  probe(shelf, "shelf");
  step(2);
  EXPECT_THAT(events(), ElementsAre("inherited.enter Shelf@-", "shelf.enter Glass@Glass", "inherited.stay Shelf@-",
                                    "shelf.stay Glass@Glass"));
}
