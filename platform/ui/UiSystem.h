#pragma once
// UI events: hit testing of drawn rectangles, button clicks and scroll-list drags, plus the scroll
// lists' inertia after the frame update. It consumes one pointer snapshot per frame, fed by the input
// system (or a test) before the frame's pointer-event slot.
#include <glm/glm.hpp>

#include "platform/scene/Engine.h"
#include "platform/ui/LiveList.h"

namespace nook {

class Button;
class ScrollRect;

// The primary pointer as the UI sees it.
struct UiPointer {
  bool held = false;          // down now
  bool pressed = false;       // went down since the last snapshot
  bool released = false;      // went up since the last snapshot
  glm::vec2 canvasPos{0.0f};  // canvas units, origin at the canvas centre, y up
};

class UiSystem : public EngineSystem {
 public:
  // Movement (canvas units) from the press before a drag begins.
  static constexpr float kDragThreshold = 10.0f;

  static UiSystem* current();  // of the running engine, or null

  // Latest pointer state; presses and releases accumulate until the next pointer-event slot.
  void feedPointer(const UiPointer& p);
  const UiPointer& pointer() const { return pointer_; }

  // The topmost active hit target (an enabled Image or Text marked raycastTarget) whose drawn rect
  // contains the point, or null.
  SceneObject* hitTest(glm::vec2 canvasPos) const;
  bool pointerOverUi() const { return hitTest(pointer_.canvasPos) != nullptr; }
  // The scroll list being dragged now, or null.
  ScrollRect* dragging() const;

  void track(ScrollRect* s);

  void pointerEvents() override;
  void animate(float dt) override;
  void beforeSceneUnload() override;

 private:
  void sendDrag(int which, const PointerEvent& e);
  void endGesture();

  Engine* engine_ = nullptr;
  UiPointer pointer_;
  bool pendingPress_ = false;
  bool pendingRelease_ = false;
  // The current gesture
  bool down_ = false;
  glm::vec2 pressPos_{0.0f};
  glm::vec2 lastPos_{0.0f};
  Handle<Component> pressButton_;
  Handle<Component> dragList_;
  bool dragStarted_ = false;
  LiveList<ScrollRect> scrolls_;

  friend void installUiSystems(Engine& engine);
};

void installUiSystems(Engine& engine);

}  // namespace nook
