/*
 * Asks the 2D physics world what lies along a ray or under a point, and checks the answers against
 * boxes built in code. It covers the order and distances of hits, which colliders take part, and
 * how scale, size and offset shape a box. Most queries run with no step in between, so changes to
 * the scene must show up in the very next query. The last test instead reads body and collider
 * settings from a fixture.
 */
#include "tests/platform/physics/PhysicsTest.h"

using namespace nook;
using namespace nook::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
class Queries : public PhysicsTest {};
}  // namespace

// Containing the origin: topmost drawn first (the child is drawn over its parent, the later sibling
// over the earlier); then the rest nearest first, triggers included.
TEST_F(Queries, RayCastOrder) {
  SceneObject* table = box("Table", {0, 0}, {4, 4});
  box("Plate", {0, 0}, {1, 1}, false, table);
  box("Rug", {0.5f, 0}, {2, 2});
  box("Smell", {5, 0}, {1, 4}, true);
  SceneObject* near = box("Cup", {3, 0.5f});
  body(near);
  box("Far", {9, 0});
  box("Aside", {3, 3});

  // The direction has length 2, yet distances are in world units: the Cup's near face is at 3 -
  // 0.5 = 2.5. The limit of 8.6 just reaches Far, whose near face is at 8.5, and Aside lies off
  // the ray.
  auto hits = Physics2D::raycastAll({0, 0}, {2, 0}, 8.6f);
  EXPECT_THAT(names(hits), ElementsAre("Rug", "Plate", "Table", "Cup", "Smell", "Far"));
  EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
  EXPECT_NEAR(hits[3].distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[3].point.x, 2.5f, 1e-4f);
  EXPECT_EQ(hits[3].object(), near);
  EXPECT_EQ(hits[3].rigidbody(), near->getComponent<Rigidbody2D>());
  EXPECT_NEAR(hits[4].distance, 4.5f, 1e-4f);

  // A limit of 4 ends the ray before Smell's near face at 4.5.
  EXPECT_THAT(names(Physics2D::raycastAll({0, 0}, {1, 0}, 4.0f)),
              ElementsAre("Rug", "Plate", "Table", "Cup"));
  // With no direction or no length the ray becomes a point test, leaving just the boxes that
  // contain the origin.
  EXPECT_THAT(names(Physics2D::raycastAll({0, 0}, {0, 0}, 5.0f)), ElementsAre("Rug", "Plate", "Table"));
  EXPECT_THAT(names(Physics2D::raycastAll({0, 0}, {1, 0}, 0.0f)), ElementsAre("Rug", "Plate", "Table"));
  EXPECT_THAT(names(Physics2D::raycastAll({-7, 0}, {-1, 0})), IsEmpty());
  table->setAsLastSibling();  // now drawn over the rug
  // Plate moves up along with Table, because a child is drawn with its parent and over it.
  EXPECT_THAT(names(Physics2D::raycastAll({0, 0}, {0, 0})), ElementsAre("Plate", "Table", "Rug"));
}

TEST_F(Queries, OnlyLiveCollidersAreHit) {
  SceneObject* a = box("A", {0, 0});
  SceneObject* b = box("B", {0, 0});
  SceneObject* c = box("C", {0, 0});
  // C is the last sibling and would come first, but a body that is not simulated takes its
  // collider out of the queries.
  body(c)->simulated = false;
  EXPECT_THAT(names(Physics2D::raycastAll({0, 0}, {0, 0})), ElementsAre("B", "A"));
  b->setActive(false);
  a->getComponent<BoxCollider2D>()->setEnabled(false);
  EXPECT_THAT(names(Physics2D::raycastAll({0, 0}, {0, 0})), IsEmpty());
  c->getComponent<Rigidbody2D>()->simulated = true;
  EXPECT_THAT(names(Physics2D::raycastAll({0, 0}, {0, 0})), ElementsAre("C"));
}

// A root canvas object carries scale 1/108: canvas-unit sizes and offsets become world units.
TEST_F(Queries, CollidersFollowWorldScaleSizeAndOffset) {
  SceneObject* canvas = engine->createObject("Canvas");
  canvas->setLocalScale(glm::vec3(1.0f / kCanvasUnitsPerWorldUnit));
  SceneObject* sign = engine->createObject("Sign", canvas);
  sign->setLocalPosition({216, 0, 0});  // 2 world units right
  // In canvas units the half sizes are 50 and 40, so the probes at 49 and 39 fall inside and those
  // at 51 and 41 outside.
  sign->setSize({100, 80});
  auto* col = sign->addComponent<BoxCollider2D>();
  const float w = 1.0f / kCanvasUnitsPerWorldUnit;
  struct Probe {
    glm::vec2 p;
    bool inside;
  };
  // The rect size (100 x 80) by default.
  for (Probe t :
       {Probe{{2 + 49 * w, 39 * w}, true}, Probe{{2 + 51 * w, 0}, false}, Probe{{2, 41 * w}, false}})
    EXPECT_EQ(Physics2D::overlapPoint(t.p) == col, t.inside) << t.p.x << "," << t.p.y;
  // An explicit size replaces the rect's, and the object's scale applies to size and offset alike.
  // Vertically the box covers 90 to 110 canvas units, doubled to 180 to 220, so 2 * 109 = 218 is
  // inside and 2 * 89 = 178 is below it.
  col->size = {200, 20};
  col->offset = {0, 100};
  sign->setLocalScale({1, 2, 1});
  for (Probe t :
       {Probe{{2 + 99 * w, 2 * 109 * w}, true}, Probe{{2, 0}, false}, Probe{{2, 2 * 89 * w}, false}})
    EXPECT_EQ(Physics2D::overlapPoint(t.p) == col, t.inside) << t.p.x << "," << t.p.y;
  EXPECT_TRUE(col->overlapPoint({2, 2 * 100 * w}));
}

TEST_F(Queries, ContentConfiguresBodiesAndColliders) {
  loadFixture("physics/Props");
  auto* rb = obj("Ball").getComponent<Rigidbody2D>();
  // The assertion stops the test here if the body is absent, before the pointer is read.
  ASSERT_NE(rb, nullptr);
  EXPECT_FLOAT_EQ(rb->gravityScale, 0.0f);
  EXPECT_FALSE(rb->simulated);
  EXPECT_EQ(rb->velocity, glm::vec2(1, 2));
  auto* col = obj("Ball").getComponent<BoxCollider2D>();
  EXPECT_TRUE(col->isTrigger);
  EXPECT_EQ(col->size, glm::vec2(100, 80));
  EXPECT_EQ(col->offset, glm::vec2(0, 10));
  auto* rb3 = obj("Leaf").getComponent<Rigidbody3D>();
  ASSERT_NE(rb3, nullptr);
  EXPECT_FALSE(rb3->useGravity);
  EXPECT_EQ(obj("Ground").getComponent<BoxCollider3D>()->size, glm::vec3(1000, 50, 10));
}
