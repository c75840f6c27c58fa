#pragma once
// The shipped Playroom, driven by the pointer with real physics: the character popup's groups,
// the shop corner, the named seats and the bin. Points are canvas units (origin at the centre, y up).
#include <glm/glm.hpp>
#include <string>

#include "core/DragAndDropVantor.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestEngine.h"

namespace nook::test {

class PlayroomScene : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine->loadSceneNow("Playroom").empty());
    step(2);
  }

  static constexpr glm::vec2 kPopupIcon{880.0f, 430.0f};
  // Above the boat: with ads off it is open, so a character let go here boards it.
  static constexpr glm::vec2 kRoomSpot{-800.0f, -250.0f};
  static constexpr glm::vec2 kPanelLeft{-540.0f, 390.0f};  // the left end of a group: reached from kRoomSpot
  static constexpr glm::vec2 kPanelRight{680.0f, 390.0f};  // a group's back, right of its characters
  static constexpr glm::vec2 kBedSpot{560.0f, -300.0f};

  static glm::vec2 canvasOf(const SceneObject& o) { return glm::vec2(o.position()) * 108.0f; }
  glm::vec2 at(const std::string& name) { return canvasOf(obj(name)); }
  DragAndDropVantor& drag() { return *obj("DragController").getComponent<DragAndDropVantor>(); }

  void press(glm::vec2 p) { InputSystem::current()->press(p); }
  void moveTo(glm::vec2 p) { InputSystem::current()->move(p); }
  void release() { InputSystem::current()->release(); }
  void tap(glm::vec2 p) {
    press(p);
    step(2);
    release();
    step(2);
  }
  // Press at `from`, move to `to` in a few steps (so contacts along the way are seen), hold there.
  void carry(glm::vec2 from, glm::vec2 to, int frames = 4) {
    press(from);
    step(2);
    slide(from, to, frames);
  }
  // The finger, already down at `from`, moves on to `to` and stays there for a few frames.
  void slide(glm::vec2 from, glm::vec2 to, int frames = 4) {
    for (int i = 1; i <= 4; ++i) {
      moveTo(from + (to - from) * (static_cast<float>(i) / 4.0f));
      step();
    }
    step(frames);
  }
  void drop(glm::vec2 from, glm::vec2 to, int frames = 4) {
    carry(from, to);
    release();
    step(frames);
  }

  // Opens the popup and shows one group by its icon: 0 babies, 1 kids, 2 adults, 3 grandparents.
  void showGroup(int icon) {
    if (!engine->find("GroupIcons")) {
      tap(kPopupIcon);
      runFor(0.4);
    }
    tap(groupIcon(icon));
  }
  static glm::vec2 groupIcon(int i) { return {880.0f, 430.0f - 0.8f * (150.0f + 140.0f * static_cast<float>(i))}; }
};

}  // namespace nook::test
