/*
 * Turns queued raw events into one pointer state per frame and delivers presses and releases to
 * scene objects. The feeding calls only append to queue_; inputSnapshot() takes events from it,
 * first for an active capture and then into pointer_ and keys_, and passes the result to the UI.
 * pointerEvents() has to run after the snapshot, because it acts on that frame's pressed and
 * released flags and keeps the pressed object between frames. The Input functions read the same
 * state.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Camera.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/UiSystem.h"

namespace nook {

namespace {
// A finger is on the screen: points from a broken recording or a driver gone wild are kept within a
// canvas width of the canvas, so nothing far away (or not a number) reaches the physics queries.
glm::vec2 sane(glm::vec2 p) {
  // Has to come before the clamp, which would let a NaN through. An infinite coordinate also
  // becomes 0, not the limit.
  for (int i = 0; i < 2; ++i)
    if (!std::isfinite(p[i])) p[i] = 0.0f;
  p.x = std::clamp(p.x, -InputSystem::kPointerLimitX, InputSystem::kPointerLimitX);
  p.y = std::clamp(p.y, -InputSystem::kPointerLimitY, InputSystem::kPointerLimitY);
  return p;
}
}  // namespace

void InputSystem::press(glm::vec2 p) { queue_.push_back({Kind::Press, sane(p), {}}); }
void InputSystem::move(glm::vec2 p) { queue_.push_back({Kind::Move, sane(p), {}}); }
void InputSystem::release() { queue_.push_back({Kind::Release, {}, {}}); }
void InputSystem::pressScreen(glm::vec2 s) { press(Camera::screenToCanvas(s)); }
void InputSystem::moveScreen(glm::vec2 s) { move(Camera::screenToCanvas(s)); }

void InputSystem::releaseKey(std::string key) {
  // Stored names are lower case, so "Escape" ends up as "back". keyReleased() compares its
  // argument as given and needs the lower-case form.
  for (auto& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (key == "escape") key = "back";
  queue_.push_back({Kind::Key, {}, std::move(key)});
}

void InputSystem::addOverlayCapture(InputCapture* capture) { overlays_.push_back(capture); }

void InputSystem::removeOverlayCapture(InputCapture* capture) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), capture), overlays_.end());
}

InputCapture* InputSystem::activeCapture() const {
  // Overlays are asked in the order they were added, and all of them before capture_.
  for (InputCapture* c : overlays_)
    if (c->capturing()) return c;
  return capture_ && capture_->capturing() ? capture_ : nullptr;
}

bool InputSystem::keyReleased(std::string_view key) const { return keys_.count(key) > 0; }

void InputSystem::inputSnapshot() {
  glm::vec2 before = pointer_.position;
  pointer_.pressed = pointer_.released = false;
  keys_.clear();
  bool changed = false;
  if (activeCapture()) {
    if (pointer_.held) {  // whatever the finger held is let go under the capture
      pointer_.held = false;
      // Setting changed uses up this frame's one transition, so if the capture closes during the
      // loop below, a queued press waits for the next frame.
      pointer_.released = changed = true;
    }
    // The capture is looked up again after each event, since handling one may close it; what is
    // left in the queue then goes to the next capture or to the game. Captured events are not held
    // to one press or release per frame.
    for (InputCapture* c = activeCapture(); c && !queue_.empty(); c = activeCapture()) {
      // The event is taken out of the queue before the handler runs, so a handler that feeds new
      // input cannot invalidate it.
      Raw r = std::move(queue_.front());
      queue_.pop_front();
      if (r.kind == Kind::Press || r.kind == Kind::Move) pointer_.position = r.position;
      if (r.kind == Kind::Press) c->capturedPress(r.position);
      if (r.kind == Kind::Release) c->capturedRelease();
      if (r.kind == Kind::Key) c->capturedKey(r.key);
    }
  }
  while (!queue_.empty()) {
    Raw& r = queue_.front();
    // Only events that flip held count. A second press while held just moves the pointer, and a
    // release while up is dropped, such as one whose press went to a capture.
    bool transition = (r.kind == Kind::Press && !pointer_.held) || (r.kind == Kind::Release && pointer_.held);
    // A queued press, release, press takes three frames. Moves and keys behind the waiting event
    // wait too, which keeps the order.
    if (transition && changed) break;  // the next press or release is the next frame's
    switch (r.kind) {
      case Kind::Press:
        pointer_.position = r.position;
        if (!pointer_.held) {
          pointer_.held = pointer_.pressed = changed = true;
          pointer_.pressPosition = r.position;
        }
        break;
      case Kind::Move:
        pointer_.position = r.position;
        break;
      case Kind::Release:
        if (pointer_.held) {
          pointer_.held = false;
          pointer_.released = changed = true;
        }
        break;
      case Kind::Key:
        keys_.insert(r.key);
        break;
    }
    queue_.pop_front();
  }
  const Camera& cam = Camera::main();
  pointer_.delta = pointer_.position - before;
  // Worked out anew each frame, because the camera may have moved while the pointer stayed still.
  pointer_.worldPosition = cam.canvasToWorld(pointer_.position);
  pointer_.pressWorldPosition = cam.canvasToWorld(pointer_.pressPosition);
  // UI gestures read the same pointer, once anything has driven it (tests may feed the UI directly).
  if (fed_ || changed || pointer_.held) {
    // Once set, the UI is fed every frame, idle ones included. Moves alone, before any press, do
    // not set it.
    fed_ = true;
    if (auto* ui = engine_.system<UiSystem>())
      ui->feedPointer({pointer_.held, pointer_.pressed, pointer_.released, pointer_.position});
  }
}

void InputSystem::pointerEvents() {
  if (pointer_.pressed) {
    // Cleared first, so a press that hits nothing cannot send its release to the previous target.
    pressTarget_.reset();
    if (auto* physics = engine_.system<PhysicsSystem>())
      if (PhysicsCollider* c = physics->topmostAt(pointer_.worldPosition))
        if (SceneObject* target = c->internalEventObject()) {
          pressTarget_ = ObjectRef(target);
          send(*target, true);
        }
  }
  if (pointer_.released) {
    // Moved to a local so that pressTarget_ is already empty while the handlers run. A null get()
    // skips the release.
    ObjectRef target = std::move(pressTarget_);
    pressTarget_.reset();
    if (SceneObject* o = target.get()) send(*o, false);
  }
}

// Like contacts, every component of the object hears it, enabled or not; inactive objects don't.
void InputSystem::send(SceneObject& o, bool down) {
  if (!o.activeInHierarchy()) return;
  auto comps = o.components();
  for (auto& c : comps) {
    // A handler called earlier in this loop may have destroyed this component.
    if (c->isDestroyed()) continue;
    if (down)
      engine_.guarded(*c, "onPointerDown", [&] { c->onPointerDown(); });
    else
      engine_.guarded(*c, "onPointerUp", [&] { c->onPointerUp(); });
  }
}

InputSystem* InputSystem::current() {
  Engine* e = Engine::currentOrNull();
  return e ? e->system<InputSystem>() : nullptr;
}

namespace Input {
namespace {
const PointerState& state() {
  // Without a running engine or input system, the shorthands read an idle pointer at the origin.
  static const PointerState none;
  InputSystem* s = InputSystem::current();
  return s ? s->pointer() : none;
}
}  // namespace
bool pointerHeld() { return state().held; }
bool pointerPressed() { return state().pressed; }
bool pointerReleased() { return state().released; }
glm::vec2 pointerPosition() { return state().position; }
glm::vec2 pointerWorldPosition() { return state().worldPosition; }
bool keyReleased(std::string_view key) {
  InputSystem* s = InputSystem::current();
  return s && s->keyReleased(key);
}
bool backReleased() { return keyReleased("back"); }
}  // namespace Input

void installInputSystems(Engine& engine) { engine.addSystem<InputSystem>(engine); }

}  // namespace nook
