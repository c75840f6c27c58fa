/*
 * Owns the two physics worlds, steps them one after the other and silences both while scenes
 * change. For pointer input it asks each world for the colliders at a point and settles between
 * them by drawing order.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/base/Settings.h"
#include "platform/input/Camera.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/scene/DrawOrder.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/FamilySettings.h"

namespace nook {

PhysicsSystem::PhysicsSystem(Engine& engine)
    : engine_(engine),
      world2D_(std::make_unique<PhysicsWorld>(engine, glm::vec2(0.0f, kGravity))),
      world3D_(std::make_unique<PhysicsWorld>(engine, glm::vec2(0.0f, kGravity))) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::current() {
  Engine* e = Engine::currentOrNull();
  return e ? e->system<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::physicsStep(float dt) {
  world2D_->step(dt);
  world3D_->step(dt);
}

void PhysicsSystem::beforeSceneUnload() {
  // A quiet world still tracks its contacts but calls no handlers. A pair that begins meanwhile
  // gets no Begin afterwards, only Stay if it is still touching.
  world2D_->setQuiet(true);
  world3D_->setQuiet(true);
}

void PhysicsSystem::afterSceneLoad() {
  world2D_->setQuiet(false);
  world3D_->setQuiet(false);
}

std::map<const SceneObject*, int> PhysicsSystem::drawRanks() const {
  std::map<const SceneObject*, int> ranks;
  int i = 0;
  // Colliders whose object is missing from this map get rank -1 in the queries, below every drawn
  // object.
  for (auto& e : drawOrder(engine_)) ranks[e.object] = i++;
  return ranks;
}

float PhysicsSystem::pressSlop() const {
  if (!engine_.settings().getBool(family::kBiggerHitAreas, false)) return 0.0f;
  // With a worldHeight of 10.8, one canvas unit is 0.01 world units.
  return family::kBiggerHitSlop * Camera::main().worldHeight / 1080.0f;  // canvas units to world units
}

PhysicsCollider* PhysicsSystem::topmostAt(glm::vec2 worldPoint) {
  auto ranks = drawRanks();
  float slop = pressSlop();
  auto a = world2D_->overlapPoint(worldPoint, ranks, slop);
  auto b = world3D_->overlapPoint(worldPoint, ranks, slop);
  if (a.empty()) return b.empty() ? nullptr : b.front().collider;
  if (b.empty()) return a.front().collider;
  // Each list comes sorted with its highest rank first, so comparing the two fronts is enough; on
  // equal ranks the 2D world wins.
  return b.front().drawRank > a.front().drawRank ? b.front().collider : a.front().collider;
}

void registerPhysicsTypes() {
  auto& r = TypeRegistry::instance();
  r.add<Rigidbody2D>("Rigidbody2D");
  r.add<BoxCollider2D>("BoxCollider2D");
  r.add<Rigidbody3D>("Rigidbody3D");
  r.add<BoxCollider3D>("BoxCollider3D");
}

void installPhysicsSystems(Engine& engine) { engine.addSystem<PhysicsSystem>(engine); }

}  // namespace nook
