/*
 * Moves the content with the pointer during a drag and lets it glide afterwards. onBeginDrag()
 * records where content and pointer started, and onDrag() places the content from those two
 * points. lateStep() estimates the velocity while the drag lasts and spends it once the drag has
 * ended. Both kinds of movement pass through clampedPosition().
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"

namespace nook {

void ScrollRect::awake() {
  if (auto* ui = Engine::current().system<UiSystem>()) ui->track(this);
}

void ScrollRect::onDisable() {
  // A drag cut short does not resume on enabling, and the old position is not used for a velocity
  // estimate.
  dragging_ = false;
  hasPrev_ = false;
}

glm::vec2 ScrollRect::pointerInContentSpace(glm::vec2 canvasPos) const {
  SceneObject* c = content.get();
  glm::vec3 w = canvasToWorld(canvasPos);
  // Anchored positions are in the parent's units, so pointer movement measured there can be added
  // to them directly.
  if (c && c->parent()) return glm::vec2(c->parent()->inverseTransformPoint(w));
  return worldToCanvas(w);
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
  SceneObject* c = content.get();
  if (!c) return;
  dragging_ = true;
  velocity = glm::vec2(0.0f);
  contentStart_ = anchoredPosition(*c);
  pointerStart_ = pointerInContentSpace(e.position);
}

void ScrollRect::onDrag(const PointerEvent& e) {
  SceneObject* c = content.get();
  if (!dragging_ || !c) return;
  // The movement is taken from the start of the drag, not the last event, so distance lost to
  // clamping does not build up.
  glm::vec2 moved = pointerInContentSpace(e.position) - pointerStart_;
  glm::vec2 pos = anchoredPosition(*c);
  if (horizontal) pos.x = contentStart_.x + moved.x;
  if (vertical) pos.y = contentStart_.y + moved.y;
  setAnchoredPosition(*c, clampedPosition(pos, horizontal, vertical));
}

void ScrollRect::onEndDrag(const PointerEvent&) { dragging_ = false; }

glm::vec2 ScrollRect::clampedPosition(glm::vec2 pos, bool clampX, bool clampY) const {
  SceneObject* c = content.get();
  if (!c) return pos;
  SceneObject* view = viewport ? viewport.get() : gameObject();
  if (!view) return pos;
  Rect2 v = rectIn(*view, c->parent());
  // The content's rect if its anchored position were `pos`.
  Rect2 r = rectInParent(*c);
  glm::vec2 offset = pos - anchoredPosition(*c);
  r.min += offset;
  r.max += offset;
  // Example: with a viewport from -100 to 100 and a content from -50 to 350, the left edge is
  // uncovered, so the shift is -100 + 50 = -50.
  auto axis = [](float pos, float cmin, float cmax, float vmin, float vmax) {
    float shift = 0.0f;
    if (cmax - cmin >= vmax - vmin) {  // larger: must cover the viewport
      if (cmin > vmin)
        shift = vmin - cmin;
      else if (cmax < vmax)
        shift = vmax - cmax;
    } else {  // smaller: stays inside
      if (cmin < vmin)
        shift = vmin - cmin;
      else if (cmax > vmax)
        shift = vmax - cmax;
    }
    return pos + shift;
  };
  if (clampX) pos.x = axis(pos.x, r.min.x, r.max.x, v.min.x, v.max.x);
  if (clampY) pos.y = axis(pos.y, r.min.y, r.max.y, v.min.y, v.max.y);
  return pos;
}

void ScrollRect::lateStep(float dt) {
  SceneObject* c = content.get();
  if (!c || dt <= 0.0f) return;
  glm::vec2 pos = anchoredPosition(*c);
  if (!dragging_ && velocity != glm::vec2(0.0f)) {
    if (!inertia) {
      velocity = glm::vec2(0.0f);
    } else {
      // The power makes the slowdown independent of the frame rate: two steps of 0.5 s keep as
      // much as one of 1 s.
      float keep = std::pow(decelerationRate, dt);
      for (int a = 0; a < 2; ++a) {
        bool on = a == 0 ? horizontal : vertical;
        if (!on) {
          velocity[a] = 0.0f;
          continue;
        }
        velocity[a] *= keep;
        // Decay alone would only approach zero, so a speed below 1 unit per second ends the glide.
        if (std::abs(velocity[a]) < 1.0f) velocity[a] = 0.0f;
        pos[a] += velocity[a] * dt;
      }
      glm::vec2 clamped = clampedPosition(pos, horizontal, vertical);
      for (int a = 0; a < 2; ++a)
        if (clamped[a] != pos[a]) velocity[a] = 0.0f;  // ran into an end
      pos = clamped;
      setAnchoredPosition(*c, pos);
    }
  }
  if (dragging_ && inertia && hasPrev_) {
    // Blending evens out uneven frames: at dt = 0.02 the new speed weighs 0.2, and from 0.1 s on
    // it replaces the old one.
    glm::vec2 now = (pos - prevPosition_) / dt;
    velocity = glm::mix(velocity, now, std::min(dt * 10.0f, 1.0f));
  }
  prevPosition_ = pos;
  hasPrev_ = true;
}

void ScrollRect::describe(TypeBuilder<ScrollRect>& t) {
  t.field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .field("inertia", &ScrollRect::inertia)
      .field("decelerationRate", &ScrollRect::decelerationRate);
  t.op("StopMovement", &ScrollRect::stopMovement);
}

}  // namespace nook
