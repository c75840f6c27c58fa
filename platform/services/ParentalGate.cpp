/*
 * Puts a multiplication question in front of an action and runs the action once the right answer
 * has been held long enough. ask() builds the panel from a template and stores the action in
 * open_, the single pending question. The capture callbacks then note what was pressed, animate()
 * counts the hold, and close() takes the panel away and runs the action if the answer was right.
 * Going back, a wrong answer or a scene change drops the action without calling it. When the
 * setting switches the gate off, ask() runs the action at once.
 */
#include "platform/services/ParentalGate.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace nook {

void ParentalGatePanel::describe(TypeBuilder<ParentalGatePanel>& t) {
  using P = ParentalGatePanel;
  t.field("question", &P::question)
      .field("answers", &P::answers)
      .field("progress", &P::progress)
      .field("closeButton", &P::closeButton);
}

ParentalGate::ParentalGate(Engine& engine) : engine_(engine) {
  // Registered once, here, so the input system has to be in the engine before the gate is made.
  if (auto* input = engine.system<InputSystem>()) input->addOverlayCapture(this);
}

// The engine's systems go together at its end (the input system before this one), so nothing is
// handed back here: the other systems may be gone already.
ParentalGate::~ParentalGate() = default;

ParentalGate& ParentalGate::current() {
  auto* g = Engine::current().system<ParentalGate>();
  if (!g) throw std::logic_error("no parental gate in this run");
  return *g;
}

bool ParentalGate::enabled() const { return engine_.settings().getBool(kEnabledSetting, true); }

const std::vector<int>& ParentalGate::choices() const {
  // Gives the returned reference something to point at while no question is open.
  static const std::vector<int> none;
  return open_ ? open_->choices : none;
}

namespace {

// Four different numbers, the right one among them, in random order.
std::vector<int> choicesFor(int a, int b, Random& random) {
  const int right = a * b;
  // Near misses, so the right number does not stand out. For 3 x 3 they are 12, 6, 12, 6, 10, 8
  // and 19; repeats are dropped below, which still leaves five to draw three from. Factors from 3
  // to 9 always leave enough.
  std::vector<int> near = {right + a, right - a, right + b, right - b, right + 1, right - 1, right + 10};
  std::vector<int> out{right};
  while (out.size() < 4 && !near.empty()) {
    const size_t i = static_cast<size_t>(random.Range(0, static_cast<int>(near.size())));
    const int v = near[i];
    near.erase(near.begin() + static_cast<long>(i));
    if (v > 0 && std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
  }
  // Shuffles from the back, for the right number was put in first and would otherwise always be
  // the first answer.
  for (size_t i = out.size(); i > 1; --i)
    std::swap(out[i - 1], out[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  return out;
}

Text* labelOf(SceneObject& o) { return o.getComponentInChildren<Text>(true); }

}  // namespace

bool ParentalGate::ask(const std::string& what, std::function<void()> pass) {
  if (!enabled()) {
    if (pass) pass();
    return true;
  }
  if (open_) {
    log::warn("parental gate: already asking; \"" + what + "\" is not opened");
    return false;
  }
  std::string error;
  auto original = engine_.loader().templateRoot(kTemplate, error);
  if (!original) {
    log::error("parental gate: " + error + "; \"" + what + "\" is not opened");
    return false;
  }
  SceneObject* panel = engine_.instantiate(*original, nullptr, false);
  auto* p = panel->getComponent<ParentalGatePanel>();
  if (!p || !p->question || p->answers.size() < 4) {
    log::error(std::string("parental gate: the template \"") + kTemplate +
               "\" needs a ParentalGatePanel with a question and four answers; \"" + what + "\" is not opened");
    panel->setActive(false);
    panel->destroy();
    return false;
  }
  if (auto* canvas = panel->getComponent<Canvas>()) canvas->sortingOrder = kSortingOrder;
  Random& random = Device::current().random();
  // The upper bound is left out, as the index draw in choicesFor() also relies on, so both factors
  // lie between 3 and 9.
  const int a = random.Range(3, 10), b = random.Range(3, 10);
  Open o;
  o.what = what;
  o.pass = std::move(pass);
  o.panel = ObjectRef(panel);
  o.right = a * b;
  o.choices = choicesFor(a, b, random);
  p->question->setText(std::to_string(a) + " \u00d7 " + std::to_string(b) + " = ?");
  for (size_t i = 0; i < 4; ++i) {
    SceneObject* answer = p->answers[i].get();
    Text* label = answer ? labelOf(*answer) : nullptr;
    if (label) label->setText(std::to_string(o.choices[i]));
  }
  // Filled only after the checks above, so a failed ask() leaves no question open.
  open_ = std::move(o);
  showProgress(0.0f);
  log::info("parental gate: asking before \"" + what + "\"");
  return true;
}

ParentalGatePanel* ParentalGate::parts() const {
  SceneObject* p = panel();
  return p ? p->getComponent<ParentalGatePanel>() : nullptr;
}

void ParentalGate::showProgress(float share) {
  ParentalGatePanel* p = parts();
  SceneObject* bar = p ? p->progress.get() : nullptr;
  if (!bar) return;
  glm::vec3 s = bar->localScale();
  // The bar grows by its x scale: a share of 0.25 shows a quarter of its width. A zero z scale
  // becomes 1.
  bar->setLocalScale({std::clamp(share, 0.0f, 1.0f), s.y, s.z == 0.0f ? 1.0f : s.z});
}

glm::vec2 ParentalGate::answerCentre(size_t i) const {
  ParentalGatePanel* p = parts();
  SceneObject* o = p && i < p->answers.size() ? p->answers[i].get() : nullptr;
  return o ? worldToCanvas(o->position()) : glm::vec2(0.0f);
}

glm::vec2 ParentalGate::closeCentre() const {
  ParentalGatePanel* p = parts();
  SceneObject* o = p ? p->closeButton.get() : nullptr;
  return o ? worldToCanvas(o->position()) : glm::vec2(0.0f);
}

void ParentalGate::capturedPress(glm::vec2 canvasPoint) {
  ParentalGatePanel* p = parts();
  if (!open_ || !p) return;
  // Each press starts over, so time held on one answer does not count towards another.
  open_->holding.reset();
  open_->held = 0.0;
  // This only arms the button; the release must also land on it to close the gate.
  open_->pressOnClose = p->closeButton && rectContains(*p->closeButton, canvasPoint);
  for (size_t i = 0; i < p->answers.size() && i < open_->choices.size(); ++i)
    if (SceneObject* a = p->answers[i].get(); a && rectContains(*a, canvasPoint)) open_->holding = i;
}

void ParentalGate::capturedRelease() {
  if (!open_) return;
  ParentalGatePanel* p = parts();
  const glm::vec2 at = InputSystem::current() ? InputSystem::current()->pointer().position : glm::vec2(0.0f);
  if (open_->pressOnClose && p && p->closeButton && rectContains(*p->closeButton, at)) {
    log::info("parental gate: closed; \"" + open_->what + "\" is not opened");
    close(false);
    return;
  }
  // Let go too early: nothing is decided, the question stays.
  open_->holding.reset();
  open_->pressOnClose = false;
  open_->held = 0.0;
  showProgress(0.0f);
}

void ParentalGate::capturedKey(const std::string& key) {
  if (open_ && key == "back") {
    log::info("parental gate: closed; \"" + open_->what + "\" is not opened");
    close(false);
  }
}

void ParentalGate::animate(float) {
  if (!open_) return;
  if (!open_->panel) {  // destroyed by someone else
    open_.reset();
    return;
  }
  if (!open_->holding) return;
  ParentalGatePanel* p = parts();
  SceneObject* answer = p ? p->answers[*open_->holding].get() : nullptr;
  const glm::vec2 at = InputSystem::current() ? InputSystem::current()->pointer().position : glm::vec2(0.0f);
  // Sliding back does not resume the hold, since holding is cleared; it takes a new press.
  if (!answer || !rectContains(*answer, at)) {  // slid off the answer
    open_->holding.reset();
    open_->held = 0.0;
    showProgress(0.0f);
    return;
  }
  // Unscaled time, so the hold does not depend on the game's time scale.
  open_->held += engine_.time().unscaledDeltaTime;
  showProgress(static_cast<float>(open_->held / kHoldSeconds));
  // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0.
  if (open_->held + 1e-9 < kHoldSeconds) return;
  const bool right = open_->choices[*open_->holding] == open_->right;
  // Logged first, because close() empties open_. A wrong answer closes the panel too, and the next
  // ask() draws new numbers.
  log::info(right ? "parental gate: answered; opening \"" + open_->what + "\""
                  : "parental gate: wrong answer; \"" + open_->what + "\" is not opened");
  close(right);
}

void ParentalGate::close(bool passed) {
  if (!open_) return;
  // Moved out and reset before pass runs, so pass may itself call ask() without being told that a
  // question is already open.
  Open o = std::move(*open_);
  open_.reset();
  if (SceneObject* p = o.panel.get()) {
    p->setActive(false);
    p->destroy();
  }
  if (passed && o.pass) o.pass();
}

void ParentalGate::beforeSceneUnload() {
  if (open_) {
    log::info("parental gate: the scene changed; \"" + open_->what + "\" is not opened");
    open_.reset();  // the panel goes with the scene
  }
}

}  // namespace nook
