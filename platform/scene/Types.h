#pragma once
// Small value types shared by the engine and the game.
#include <glm/glm.hpp>

namespace nook {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

// One world unit is this many canvas units at the root canvas (the camera shows 10 units vertically
// on the 1920 x 1080 reference canvas).
inline constexpr float kCanvasUnitsPerWorldUnit = 108.0f;
inline constexpr float kCanvasWidth = 1920.0f;
inline constexpr float kCanvasHeight = 1080.0f;

}  // namespace nook
