#pragma once
// The play fixture scene driven by the pointer, with real physics: press, move and release in
// canvas units (origin at the canvas centre, y up), then step frames.
#include <glm/glm.hpp>
#include <string>

#include "core/DragAndDropVantor.h"
#include "core/characters/NookvilleCharacters.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestEngine.h"

namespace nook::test {

class PlayScene : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    reload();
  }
  // A fresh copy of the room (run-wide state such as showAd carries over).
  void reload() {
    loadFixture("core/Play");
    step(2);  // everything started, the characters resting in the panel
  }

  // Where things are in the fixture (canvas units).
  static constexpr glm::vec2 kRoomSpot{-140.0f, -250.0f};  // open floor
  static constexpr glm::vec2 kChair{-350.0f, -320.0f};
  static constexpr glm::vec2 kSwing{80.0f, -250.0f};
  static constexpr glm::vec2 kBedLeft{440.0f, -330.0f};
  static constexpr glm::vec2 kBedRight{680.0f, -330.0f};
  static constexpr glm::vec2 kInBed{560.0f, -210.0f};  // where the lying pose puts a character
  static constexpr glm::vec2 kGlass{-850.0f, 150.0f};
  static constexpr glm::vec2 kApple{-850.0f, -50.0f};
  static constexpr glm::vec2 kTowel{-600.0f, 180.0f};
  static constexpr glm::vec2 kPanel{0.0f, 300.0f};  // the panel's back, between two characters

  DragAndDropVantor& drag() { return *obj("DragController").getComponent<DragAndDropVantor>(); }
  NookvilleCharacters& character(const std::string& name) {
    return *obj(name).getComponent<NookvilleCharacters>();
  }
  static glm::vec2 canvasOf(const SceneObject& o) { return glm::vec2(o.position()) * 108.0f; }
  glm::vec2 at(const std::string& name) { return canvasOf(obj(name)); }
  static glm::vec3 world(glm::vec2 canvas) { return glm::vec3(canvas / 108.0f, 0.0f); }

  void press(glm::vec2 canvas) { InputSystem::current()->press(canvas); }
  void moveTo(glm::vec2 canvas) { InputSystem::current()->move(canvas); }
  void release() { InputSystem::current()->release(); }

  // Press at `from`, move to `to` and hold there for a few frames.
  void carry(glm::vec2 from, glm::vec2 to, int frames = 4) {
    press(from);
    step(2);
    moveTo(to);
    step(frames);
  }
  // carry, then release and let a few frames pass.
  void drop(glm::vec2 from, glm::vec2 to, int frames = 4) {
    carry(from, to);
    release();
    step(frames);
  }
};

}  // namespace nook::test
