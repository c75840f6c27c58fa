#pragma once
// What a shelf may take of something that lands on it, and how it holds it there.
namespace nook {

class BoxCollider2D;
class SceneObject;

// The object that carries the body of the colliding collider: never a child collider on its own (a
// character's face), never a character, nothing without a body. Null when there is nothing to take.
SceneObject* shelfCatchable(BoxCollider2D& other);

// Stops it where it is: no gravity, no speed.
void holdStill(SceneObject& o);

}  // namespace nook
