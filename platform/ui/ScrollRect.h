#pragma once
// A scroll list: dragging it moves its content (a child rect, usually larger than the list's own rect,
// the viewport) along the enabled axes, clamped so that the content never uncovers the viewport (a
// content smaller than the viewport stays inside it). After a drag the content glides on with its
// velocity, slowed by decelerationRate (the share of velocity left after one second).
// Drag events go to every component on the list's object; the list's own handlers move the content.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class ScrollRect : public Component {
 public:
  ObjectRef content;
  ObjectRef viewport;  // none: the list's own object
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;
  glm::vec2 velocity{0.0f};  // content units per second, in the content's parent space

  bool isDragging() const { return dragging_; }
  void stopMovement() { velocity = glm::vec2(0.0f); }

  void awake() override;
  void onDisable() override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;

  // Called by the UI system each frame after the frame update: inertia and the velocity estimate.
  void lateStep(float dt);
  // The content's anchored position moved back inside its allowed range on the given axes.
  glm::vec2 clampedPosition(glm::vec2 pos, bool clampX, bool clampY) const;

  static void describe(TypeBuilder<ScrollRect>& t);

 private:
  glm::vec2 pointerInContentSpace(glm::vec2 canvasPos) const;

  bool dragging_ = false;
  glm::vec2 contentStart_{0.0f};
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 prevPosition_{0.0f};
  bool hasPrev_ = false;
};

}  // namespace nook
