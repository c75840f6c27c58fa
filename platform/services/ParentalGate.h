#pragma once
// The parental gate: before anything leaves the game (a web page, a store page, a share), a grown-up
// answers a question a small child cannot: a multiplication shown with four numbers, the right one
// pressed and held for three seconds. A wrong answer, the close button, the back key or a scene
// change lets nothing through. The panel is the template "ParentalGate" (a ParentalGatePanel on its
// root), drawn above the scene; while it is up it takes every pointer and key event. On by default;
// the setting "parentalGate.enabled" = false lets everything through at once.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace nook {

template <class T>
class TypeBuilder;
class Text;

// The parts of the gate's panel, set in its template.
class ParentalGatePanel : public Component {
 public:
  Handle<Text> question;         // "6 × 7 = ?"
  std::vector<ObjectRef> answers;  // four answer buttons; the first Text on or under each shows its number
  ObjectRef progress;            // its x scale runs from 0 to 1 while an answer is held
  ObjectRef closeButton;

  static void describe(TypeBuilder<ParentalGatePanel>& t);
};

class ParentalGate : public EngineSystem, public InputCapture {
 public:
  static constexpr const char* kEnabledSetting = "parentalGate.enabled";
  static constexpr const char* kTemplate = "ParentalGate";
  static constexpr double kHoldSeconds = 3.0;
  static constexpr int kSortingOrder = 900;  // above every scene canvas

  explicit ParentalGate(Engine& engine);
  ~ParentalGate() override;
  static ParentalGate& current();

  bool enabled() const;
  // Runs `pass` once a grown-up has answered (at once when the gate is off). While the gate is up
  // another request is refused (false); so is one when the panel cannot be made (logged).
  bool ask(const std::string& what, std::function<void()> pass);
  bool showing() const { return open_.has_value(); }
  // What is asked now (tests and the window test read it).
  int rightAnswer() const { return open_ ? open_->right : 0; }
  const std::vector<int>& choices() const;
  SceneObject* panel() const { return open_ ? open_->panel.get() : nullptr; }
  // Where answer `i` is on the canvas (canvas units), for tests.
  glm::vec2 answerCentre(size_t i) const;
  glm::vec2 closeCentre() const;

  // InputCapture
  bool capturing() const override { return showing(); }
  void capturedPress(glm::vec2 canvasPoint) override;
  void capturedRelease() override;
  void capturedKey(const std::string& key) override;

  void animate(float dt) override;
  void beforeSceneUnload() override;

 private:
  struct Open {
    std::string what;
    std::function<void()> pass;
    ObjectRef panel;
    int right = 0;
    std::vector<int> choices;
    std::optional<size_t> holding;  // the answer pressed
    bool pressOnClose = false;
    double held = 0.0;
  };
  void close(bool passed);
  ParentalGatePanel* parts() const;
  void showProgress(float share);

  Engine& engine_;
  std::optional<Open> open_;
};

}  // namespace nook
