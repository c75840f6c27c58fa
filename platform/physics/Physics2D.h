#pragma once
// Queries on the 2D world of the running engine. They see the scene as it is now: objects moved,
// created or switched off since the last step are taken into account first.
#include <glm/glm.hpp>
#include <limits>
#include <vector>

namespace nook {

class BoxCollider2D;
class Rigidbody2D;
class SceneObject;

struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;
  glm::vec2 point{0.0f};   // where the ray enters the box (the origin for boxes containing it)
  glm::vec2 normal{0.0f};  // zero for boxes containing the origin
  float distance = 0.0f;   // world units from the origin

  Rigidbody2D* rigidbody() const;
  // The object hit: the one carrying the collider's body, else the collider's own.
  SceneObject* object() const;
  explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {

// Every collider along the ray (direction need not be unit length), triggers included: first those
// containing the origin, topmost drawn first, then the others nearest first. A zero direction or
// distance makes it a point query.
std::vector<RaycastHit2D> raycastAll(glm::vec2 origin, glm::vec2 direction,
                                     float distance = std::numeric_limits<float>::infinity());
// raycastAll for a press of the pointer: with bigger hit areas on, colliders a little outside the
// origin count as containing it (PhysicsSystem::pressSlop).
std::vector<RaycastHit2D> pressRaycastAll(glm::vec2 origin, glm::vec2 direction,
                                          float distance = std::numeric_limits<float>::infinity());
// The first of raycastAll, or an empty hit.
RaycastHit2D raycast(glm::vec2 origin, glm::vec2 direction,
                     float distance = std::numeric_limits<float>::infinity());
// Colliders containing the point, topmost drawn first.
std::vector<BoxCollider2D*> overlapPointAll(glm::vec2 point);
BoxCollider2D* overlapPoint(glm::vec2 point);

}  // namespace Physics2D
}  // namespace nook
