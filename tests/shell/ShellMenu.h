#pragma once
// The shipped main menu with the ad configuration the splash makes, driven by the pointer and the
// back key; the parental gate answered (or not) the way a grown-up would.
#include <string>

#include "platform/input/InputSystem.h"
#include "platform/services/AppServices.h"
#include "platform/services/Device.h"
#include "platform/services/ParentalGate.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Rect.h"
#include "tests/support/TestEngine.h"

namespace nook::test {

class ShellMenu : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine->loadSceneNow("0.Splash").empty());
    step(2);  // the ad configuration is made and kept
  }
  // One start of the menu scene.
  void openMenu() {
    ASSERT_TRUE(engine->loadSceneNow("1.MainMenu").empty());
    step(2);
  }
  KeyValueStore& store() { return Device::current().store(); }
  ParentalGate& gate() { return ParentalGate::current(); }
  const std::vector<std::string>& opened() { return Device::current().app().openedUrls(); }

  SceneObject* find(const std::string& path) {
    SceneObject* canvas = engine->find("Canvas");
    return canvas ? canvas->findChild(path) : nullptr;
  }
  bool shown(const std::string& path) {
    SceneObject* o = find(path);
    return o && o->activeInHierarchy();
  }
  void tapAt(glm::vec2 canvas, int holdFrames = 1) {
    InputSystem::current()->press(canvas);
    step(holdFrames);
    InputSystem::current()->release();
    step(2);
  }
  // A tap on a button of the menu, by its path under the canvas.
  void tap(const std::string& path) {
    SceneObject* o = find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path;
    tapAt(worldToCanvas(o->position()));
  }
  void back() {
    InputSystem::current()->releaseKey("back");
    step();
  }
  // Holds answer `i` of the gate for as long as a grown-up would.
  void holdAnswer(size_t i, double seconds = ParentalGate::kHoldSeconds + 0.1) {
    InputSystem::current()->press(gate().answerCentre(i));
    runFor(seconds);
    InputSystem::current()->release();
    step(2);
  }
  size_t rightChoice() {
    const auto& c = gate().choices();
    for (size_t i = 0; i < c.size(); ++i)
      if (c[i] == gate().rightAnswer()) return i;
    ADD_FAILURE() << "the gate offers no right answer";
    return 0;
  }
  size_t wrongChoice() { return (rightChoice() + 1) % gate().choices().size(); }
};

}  // namespace nook::test
