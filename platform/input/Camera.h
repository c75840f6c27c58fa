#pragma once
// The scene camera: it shows `worldHeight` world units vertically around `centre` on the 1920 x 1080
// reference canvas. Canvas points have their origin at the canvas centre, y up, in canvas units;
// screen points are the front end's logical pixels (origin top-left, y down, 1920 x 1080).
#include <glm/glm.hpp>

namespace nook {

class Camera {
 public:
  glm::vec2 centre{0.0f};
  float worldHeight = 10.0f;

  glm::vec2 canvasToWorld(glm::vec2 canvas) const;
  glm::vec2 worldToCanvas(glm::vec2 world) const;
  glm::vec2 screenToWorld(glm::vec2 screen) const { return canvasToWorld(screenToCanvas(screen)); }
  static glm::vec2 screenToCanvas(glm::vec2 screen);
  static glm::vec2 canvasToScreen(glm::vec2 canvas);

  // The running engine's camera (one per run).
  static Camera& main();
};

}  // namespace nook
