#pragma once
// Pointer (mouse or one finger) and key input. The front end and tests feed raw events at any time;
// each frame's input snapshot takes them in order (at most one press or release per frame, so a quick
// tap still shows as held for a frame). After the physics steps, a press goes to the object under the
// pointer (the object of the hit collider's body, or the collider's own) and the release to the object
// that got the press. The UI reads the same snapshot.
#include <deque>
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Engine.h"

namespace nook {

struct PointerState {
  bool held = false;
  bool pressed = false;      // went down this frame
  bool released = false;     // went up this frame
  glm::vec2 position{0.0f};  // canvas units, origin at the canvas centre, y up
  glm::vec2 worldPosition{0.0f};
  glm::vec2 delta{0.0f};          // canvas units moved since the last frame
  glm::vec2 pressPosition{0.0f};  // where the current (or last) press began, canvas units
  glm::vec2 pressWorldPosition{0.0f};
};

// Something drawn over the whole game (a full-screen ad) that takes every pointer and key event
// while it is up. A press the game was holding when it came up ends as a release.
class InputCapture {
 public:
  virtual ~InputCapture() = default;
  virtual bool capturing() const = 0;
  virtual void capturedPress(glm::vec2 canvasPoint) {}
  virtual void capturedRelease() {}
  virtual void capturedKey(const std::string& key) {}
};

class InputSystem : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine) : engine_(engine) {}

  // Pointer points beyond these canvas coordinates (either sign) are moved onto them.
  static constexpr float kPointerLimitX = 1920.0f, kPointerLimitY = 1080.0f;

  // --- raw input, taken at the next frame's snapshot
  void press(glm::vec2 canvasPoint);
  void move(glm::vec2 canvasPoint);
  void release();
  void pressScreen(glm::vec2 screenPoint);
  void moveScreen(glm::vec2 screenPoint);
  // A key went up: "back" (the front end's Escape and the phone's back key; "escape" means the same).
  void releaseKey(std::string key);

  // --- this frame
  const PointerState& pointer() const { return pointer_; }
  bool keyReleased(std::string_view key) const;
  SceneObject* pressedObject() const { return pressTarget_.get(); }
  // The capture stays the caller's; null removes it.
  void setCapture(InputCapture* capture) { capture_ = capture; }
  // Captures drawn above that one (the parental gate over an ad): the first capturing one wins.
  void addOverlayCapture(InputCapture* capture);
  void removeOverlayCapture(InputCapture* capture);
  InputCapture* activeCapture() const;

  void inputSnapshot() override;
  void pointerEvents() override;

  static InputSystem* current();

 private:
  enum class Kind { Press, Move, Release, Key };
  struct Raw {
    Kind kind;
    glm::vec2 position{0.0f};
    std::string key;
  };
  void send(SceneObject& o, bool down);

  Engine& engine_;
  bool fed_ = false;  // the pointer has been used this run
  std::deque<Raw> queue_;
  PointerState pointer_;
  std::set<std::string, std::less<>> keys_;
  ObjectRef pressTarget_;
  InputCapture* capture_ = nullptr;
  std::vector<InputCapture*> overlays_;
};

// Shorthands for components.
namespace Input {
bool pointerHeld();
bool pointerPressed();
bool pointerReleased();
glm::vec2 pointerPosition();       // canvas units
glm::vec2 pointerWorldPosition();  // through the main camera
bool keyReleased(std::string_view key);
bool backReleased();
}  // namespace Input

void installInputSystems(Engine& engine);

}  // namespace nook
