/*
 * Runs point and ray queries against the 2D world of the current physics system and converts its
 * generic hits to 2D types. The single-result forms build the full list and take its front, so
 * they follow the same order as the list forms.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace nook {

// An empty hit gives null here, as does a static collider.
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

SceneObject* RaycastHit2D::object() const { return collider ? collider->internalEventObject() : nullptr; }

namespace Physics2D {
namespace {
PhysicsSystem& physics() {
  PhysicsSystem* s = PhysicsSystem::current();
  // Queries throw when no system is current, so an empty result means that nothing was hit.
  if (!s) throw std::logic_error("no physics is running");
  return *s;
}

// Keeps the order of the hits. The unchecked cast relies on the 2D world holding BoxCollider2D
// objects.
std::vector<RaycastHit2D> hitsOf(const std::vector<ColliderHit>& hits) {
  std::vector<RaycastHit2D> out;
  for (auto& h : hits)
    out.push_back({static_cast<BoxCollider2D*>(h.collider), h.point, h.normal, h.distance});
  return out;
}
}  // namespace

std::vector<RaycastHit2D> raycastAll(glm::vec2 origin, glm::vec2 direction, float distance) {
  PhysicsSystem& s = physics();
  return hitsOf(s.world2D().raycast(origin, direction, distance, s.drawRanks()));
}

std::vector<RaycastHit2D> pressRaycastAll(glm::vec2 origin, glm::vec2 direction, float distance) {
  PhysicsSystem& s = physics();
  // Differs from raycastAll just by the slop, which widens what counts as containing the origin.
  return hitsOf(s.world2D().raycast(origin, direction, distance, s.drawRanks(), s.pressSlop()));
}

RaycastHit2D raycast(glm::vec2 origin, glm::vec2 direction, float distance) {
  auto all = raycastAll(origin, direction, distance);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<BoxCollider2D*> overlapPointAll(glm::vec2 point) {
  PhysicsSystem& s = physics();
  std::vector<BoxCollider2D*> out;
  // The draw ranks put the topmost collider first, which overlapPoint() relies on when it takes
  // the front.
  for (auto& h : s.world2D().overlapPoint(point, s.drawRanks()))
    out.push_back(static_cast<BoxCollider2D*>(h.collider));
  return out;
}

BoxCollider2D* overlapPoint(glm::vec2 point) {
  auto all = overlapPointAll(point);
  return all.empty() ? nullptr : all.front();
}

}  // namespace Physics2D
}  // namespace nook
