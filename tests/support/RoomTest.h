#pragma once
// A shipped room driven by the pointer with real physics. Points are canvas units (origin at the
// centre, y up).
#include <glm/glm.hpp>
#include <string>

#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Rect.h"
#include "tests/support/TestEngine.h"

namespace nook::test {

class RoomTest : public EngineTest {
 protected:
  static glm::vec2 canvasOf(const SceneObject& o) { return glm::vec2(o.position()) * kCanvasUnitsPerWorldUnit; }
  glm::vec2 at(const std::string& name) { return canvasOf(obj(name)); }
  InputSystem& input() { return *engine->system<InputSystem>(); }

  void tapAt(glm::vec2 p) {
    input().press(p);
    step();
    input().release();
    step();
  }
  void tap(const std::string& name, glm::vec2 offset = glm::vec2(0.0f)) { tapAt(at(name) + offset); }
  // Press on `from`, slide to `to` over a few frames and hold there.
  void carry(glm::vec2 from, glm::vec2 to) {
    input().press(from);
    step(2);
    for (int i = 1; i <= 4; ++i) {
      input().move(from + (to - from) * (static_cast<float>(i) / 4.0f));
      step();
    }
    step(2);
  }
};

// A test name for a sweep over rooms by scene name: "7.1.Surfing" -> "7_1_Surfing".
inline std::string roomCaseName(const ::testing::TestParamInfo<const char*>& info) {
  std::string n = info.param;
  for (char& ch : n)
    if (ch == '.') ch = '_';
  return n;
}

}  // namespace nook::test
