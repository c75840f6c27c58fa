#pragma once
// What a shelf may take of something that lands on it, and how it holds it there.
#include <vector>

#include "platform/scene/Handle.h"

namespace nook {

class BoxCollider2D;
class Rigidbody2D;
class SceneObject;

// The object that carries the body of the colliding collider: never a child collider on its own (a
// character's face), never a character, nothing without a body. Null when there is nothing to take.
SceneObject* shelfCatchable(BoxCollider2D& other);

// Stops it where it is: no gravity, no speed.
void holdStill(SceneObject& o);

// What rests on a shelf stays where it was put, however crowded the shelf: held things are
// kinematic, so neighbours squeezed in beside them push neither them nor each other, and a push
// never goes on for good. The finger taking one, or anything moving it off, lets it go again.
class ShelfHold {
 public:
  // Held from now on while it stays under `place` (one still in the finger only stops).
  void hold(SceneObject& o, const SceneObject& place);
  void holdChildrenOf(const SceneObject& place);  // what lies on it as it starts
  void fixedUpdate();                             // each physics step: lets go of what has left

 private:
  struct Held {
    Handle<Rigidbody2D> body;
    const SceneObject* place;
  };
  std::vector<Held> held_;
};

}  // namespace nook
