/*
 * Turns pointer snapshots into button clicks and list drags. feedPointer stores the latest
 * position and latches presses and releases; pointerEvents consumes them, hit-tests a press,
 * remembers the button and list found from there upwards, and follows that gesture to its end.
 * animate steps the tracked lists separately. Hit tests and guarded calls need the engine pointer,
 * so installUiSystems must have run first.
 */
#include "platform/ui/UiSystem.h"

#include "platform/scene/DrawOrder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace nook {
namespace {

bool isHitTarget(const SceneObject& o) {
  for (auto& c : o.components()) {
    if (c->isDestroyed() || !c->enabled()) continue;
    if (auto* i = dynamic_cast<Image*>(c.get()); i && i->raycastTarget) return true;
    if (auto* t = dynamic_cast<Text*>(c.get()); t && t->raycastTarget) return true;
  }
  return false;
}

// The nearest active and enabled component of type T on the object or its ancestors.
template <class T>
T* nearestUp(SceneObject* o) {
  // An inactive match doesn't stop the climb, so a press on a disabled button can reach an enabled
  // one above it. A null start returns null, which lets callers pass a missed hit test straight
  // in.
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->isDestroyed() && t->isActiveAndEnabled()) return t;
  return nullptr;
}

}  // namespace

UiSystem* UiSystem::current() {
  Engine* e = Engine::currentOrNull();
  return e ? e->system<UiSystem>() : nullptr;
}

void UiSystem::track(ScrollRect* s) { scrolls_.add(s); }

void UiSystem::feedPointer(const UiPointer& p) {
  pointer_.held = p.held;
  pointer_.canvasPos = p.canvasPos;
  // Or-ing keeps a press that a later snapshot, fed before the next slot, no longer reports.
  pendingPress_ = pendingPress_ || p.pressed;
  pendingRelease_ = pendingRelease_ || p.released;
}

SceneObject* UiSystem::hitTest(glm::vec2 canvasPos) const {
  auto order = drawOrder(*engine_);
  // Walked backwards because what is drawn last lies on top and must win.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    SceneObject* o = it->object;
    if (isHitTarget(*o) && rectContains(*o, canvasPos) && !clippedAway(*o, canvasToWorld(canvasPos))) return o;
  }
  return nullptr;
}

ScrollRect* UiSystem::dragging() const {
  if (!dragStarted_) return nullptr;
  return dynamic_cast<ScrollRect*>(dragList_.get());
}

void UiSystem::sendDrag(int which, const PointerEvent& e) {
  // Resolved anew for each event, because a handler run by the previous one may have removed the
  // list.
  auto* list = dynamic_cast<ScrollRect*>(dragList_.get());
  if (!list) return;
  auto comps = list->object().components();
  for (auto& c : comps) {
    if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
    const char* what = which == 0 ? "onBeginDrag" : which == 1 ? "onDrag" : "onEndDrag";
    engine_->guarded(*c, what, [&] {
      if (which == 0)
        c->onBeginDrag(e);
      else if (which == 1)
        c->onDrag(e);
      else
        c->onEndDrag(e);
    });
  }
}

void UiSystem::endGesture() {
  down_ = false;
  dragStarted_ = false;
  pressButton_.reset();
  dragList_.reset();
}

void UiSystem::pointerEvents() {
  // Taken and cleared before any handler runs, so a press fed during this pass counts for the next
  // one.
  bool pressed = pendingPress_, released = pendingRelease_;
  pendingPress_ = pendingRelease_ = false;
  glm::vec2 pos = pointer_.canvasPos;

  if (pressed) {
    // A press while a drag is still open closes that drag first, before endGesture forgets its
    // list.
    if (down_ && dragStarted_) sendDrag(2, {pos, pos - lastPos_});
    endGesture();
    down_ = true;
    pressPos_ = lastPos_ = pos;
    SceneObject* hit = hitTest(pos);
    pressButton_ = Handle<Component>(nearestUp<Button>(hit));
    ScrollRect* list = nearestUp<ScrollRect>(hit);
    dragList_ = Handle<Component>(list);
    if (list) list->stopMovement();  // touching a gliding list stops it
  }
  if (!down_) return;

  // A list that went away ends the gesture without events.
  auto* list = dynamic_cast<ScrollRect*>(dragList_.get());
  if (dragStarted_ && (!list || !list->isActiveAndEnabled())) {
    endGesture();
    return;
  }
  // The distance is measured from the press, so slow movement adds up: from (0, 0), a pointer at
  // (6, 8) is 10 units away and begins a drag, while (6, 7) is about 9.2 and can still be a click.
  if (list && !dragStarted_ && glm::length(pos - pressPos_) >= kDragThreshold) {
    dragStarted_ = true;
    pressButton_.reset();  // a drag is not a click
    sendDrag(0, {pos, pos - lastPos_});
    sendDrag(1, {pos, pos - lastPos_});
  } else if (dragStarted_ && pos != lastPos_) {
    sendDrag(1, {pos, pos - lastPos_});
  }
  lastPos_ = pos;

  // A pointer that is no longer held ends the gesture even if no release was reported.
  if (released || !pointer_.held) {
    if (dragStarted_) {
      sendDrag(2, {pos, glm::vec2(0.0f)});
    } else if (auto* b = dynamic_cast<Button*>(pressButton_.get())) {
      // The button under the pointer is looked up again: releasing elsewhere gives no click, but
      // sliding off and back still does if no drag began.
      if (nearestUp<Button>(hitTest(pos)) == b) b->click();
    }
    endGesture();
  }
}

void UiSystem::animate(float) {
  // Unscaled time replaces the step passed in, so list movement doesn't follow the game's time
  // scale.
  float dt = static_cast<float>(engine_->time().unscaledDeltaTime);
  scrolls_.forEach([&](ScrollRect& s) {
    if (s.isActiveAndEnabled()) engine_->guarded(s, "scroll", [&] { s.lateStep(dt); });
  });
}

// Drops the gesture without sending onEndDrag; presses and releases still pending are kept.
void UiSystem::beforeSceneUnload() { endGesture(); }

void installUiSystems(Engine& engine) {
  auto& ui = engine.addSystem<UiSystem>();
  ui.engine_ = &engine;
}

}  // namespace nook
