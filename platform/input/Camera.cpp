/*
 * Converts points between screen, canvas and world space by offset and scale, with canvas as the
 * middle step.
 */
#include "platform/input/Camera.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Types.h"

namespace nook {

glm::vec2 Camera::canvasToWorld(glm::vec2 canvas) const {
  // At worldHeight 10, canvas y 540 lies 5 units above centre.
  return centre + canvas * (worldHeight / kCanvasHeight);
}

glm::vec2 Camera::worldToCanvas(glm::vec2 world) const {
  return (world - centre) * (kCanvasHeight / worldHeight);
}

glm::vec2 Camera::screenToCanvas(glm::vec2 screen) {
  // Screen (0, 0) becomes canvas (-960, 540).
  return {screen.x - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - screen.y};
}

glm::vec2 Camera::canvasToScreen(glm::vec2 canvas) {
  return {canvas.x + kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - canvas.y};
}

Camera& Camera::main() {
  static RunStatic<Camera> camera;
  return camera.get();
}

}  // namespace nook
