/*
 * Steps 3D bodies and box colliders that move in the XY plane and checks contacts, resting places
 * and the arithmetic of forces. The helper places each box at z = 0, and probes write contacts to
 * the shared event list. A 2D box in the same scene shows that the two kinds of collider do not
 * meet.
 */
#include "platform/physics/Rigidbody3D.h"
#include "tests/platform/physics/PhysicsTest.h"

using namespace nook;
using namespace nook::test;
using ::testing::ElementsAre;

namespace {
class Planar3D : public PhysicsTest {
 protected:
  // The size goes on the object, not the collider, so the collider has to take its extent from the
  // object's rect.
  SceneObject* box3(const std::string& name, glm::vec2 pos, glm::vec2 size = {1, 1}) {
    SceneObject* o = engine->createObject(name);
    o->setPosition(glm::vec3(pos, 0.0f));
    o->setSize(size);
    o->addComponent<BoxCollider3D>();
    return o;
  }
};
}  // namespace

TEST_F(Planar3D, FallingLeafHitsTheGroundInItsOwnWorld) {
  SceneObject* ground = box3("Ground", {0, -2}, {10, 1});
  probe(ground, "ground");
  SceneObject* leaf = box3("Leaf", {0, 0});
  leaf->setTag("Leave");
  leaf->addComponent<Rigidbody3D>();
  probe(leaf, "leaf");
  // A 2D floor in the leaf's way is another world: the leaf passes it.
  SceneObject* floor2d = box("Floor2D", {0, -1}, {10, 0.2f});
  probe(floor2d, "floor2d");
  runFor(1.5);
  EXPECT_THAT(events(), ElementsAre("ground.hit3D Leaf", "leaf.hit3D Ground"));
  // The ground's top is at -2 + 0.5 = -1.5, so a leaf of height 1 rests with its centre at -1.
  EXPECT_NEAR(leaf->position().y, -1.0f, 0.05f);
  EXPECT_EQ(leaf->getComponent<BoxCollider3D>()->attachedRigidbody(), leaf->getComponent<Rigidbody3D>());
  EXPECT_EQ(ground->getComponent<BoxCollider3D>()->attachedRigidbody(), nullptr);
}

TEST_F(Planar3D, ForceAndVelocity) {
  SceneObject* ball = box3("IceBall", {0, 0});
  auto* rb = ball->addComponent<Rigidbody3D>();
  // Without gravity the vertical speed comes from the force alone.
  rb->useGravity = false;
  rb->addForce({100, -50, 0});
  step(1);
  // With a step of 0.02 s and a mass of 1, 100 * 0.02 / 1 = 2.
  EXPECT_NEAR(rb->velocity.x, 2.0f, 1e-4f);  // force * step / mass
  EXPECT_NEAR(rb->velocity.y, -1.0f, 1e-4f);
  step(1);
  EXPECT_NEAR(rb->velocity.x, 2.0f, 1e-4f);  // a force lasts one step
  rb->velocity = {0, 3, 0};
  float y = ball->position().y;
  runFor(0.5);
  EXPECT_NEAR(ball->position().y - y, 1.5f, 1e-3f);
  rb->mass = 4;
  rb->velocity = {0, 0, 0};
  rb->addForce({100, 0, 0});
  step(1);
  // The new mass counts from the next step: 100 * 0.02 / 4 = 0.5.
  EXPECT_NEAR(rb->velocity.x, 0.5f, 1e-4f);
}
