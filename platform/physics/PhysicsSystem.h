#pragma once
// The physics slot of the frame loop: the 2D world of play and the planar world of the garden's 3D
// props, stepped after the components' fixedUpdate; plus the point queries that pointer input uses.
#include <glm/glm.hpp>
#include <map>
#include <memory>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace nook {

class PhysicsSystem : public EngineSystem {
 public:
  static constexpr float kGravity = -9.81f;

  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;

  PhysicsWorld& world(int index) { return index == 0 ? *world2D_ : *world3D_; }
  PhysicsWorld& world2D() { return *world2D_; }
  PhysicsWorld& world3D() { return *world3D_; }

  void physicsStep(float dt) override;
  void beforeSceneUnload() override;
  void afterSceneLoad() override;

  // Active objects and their index in the drawing order (higher is drawn on top).
  std::map<const SceneObject*, int> drawRanks() const;
  // The topmost collider of either world that contains the world point (within pressSlop()), or null.
  PhysicsCollider* topmostAt(glm::vec2 worldPoint);
  // How far outside a collider a press still counts, in world units: 0 unless the parents' corner
  // turned bigger hit areas on.
  float pressSlop() const;

  // The running engine's physics, or null when none is installed.
  static PhysicsSystem* current();

 private:
  Engine& engine_;
  std::unique_ptr<PhysicsWorld> world2D_;
  std::unique_ptr<PhysicsWorld> world3D_;
};

void registerPhysicsTypes();
void installPhysicsSystems(Engine& engine);

}  // namespace nook
