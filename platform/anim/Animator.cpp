/*
 * Runs an Animator over its controller: binding records the targets' values, evaluate steps the
 * machine, and kept state is saved and restored. The entry points call ensureBound before touching
 * parameters or states, because binding resets both. Each evaluate takes a transition if one is
 * due, advances the time, samples the clip and then sends the events passed. State changes go
 * through enter, whose epoch count tells a running event loop that the state was changed under it.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimSystem.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void Animator::awake() {
  if (auto* s = Engine::current().system<AnimSystem>()) s->track(this);
  ensureBound();
}

void Animator::ensureBound() {
  // Cheap enough to run each frame: it goes on only when the controller differs from the bound
  // one.
  if (!controller || controller.get() == boundTo_ || !gameObject()) return;
  boundTo_ = controller.get();
  defaults_.clear();
  bases_.clear();
  for (auto& st : controller->states) {
    if (!st.clip) continue;
    bases_.capture(*st.clip, *gameObject());
    for (auto& c : st.clip->curves) {
      // Alpha is filed under Color, so an alpha curve and a colour curve on one path share a
      // single default holding all four components.
      AnimProperty p = c.property == AnimProperty::Alpha ? AnimProperty::Color : c.property;
      bool seen = false;
      for (auto& d : defaults_) seen = seen || (d.target.path == c.path && d.target.property == p);
      if (seen) continue;
      Default d;
      d.target.path = c.path;
      d.target.property = p;
      d.target.mask = 15;
      SceneObject* o = c.path.empty() ? gameObject() : gameObject()->findChild(c.path);
      if (o && readProperty(*o, d.target, d.value)) defaults_.push_back(std::move(d));
    }
  }
  params_ = controller->parameters;
  enter(controller->entry);
}

void Animator::rebind() {
  SceneObject* o = gameObject();
  if (!o) return;
  // The bases can stay, since the defaults written here undo what the clips changed after those
  // bases were captured.
  if (controller && controller.get() == boundTo_) {
    for (auto& d : defaults_) {
      SceneObject* t = d.target.path.empty() ? o : o->findChild(d.target.path);
      if (t && !t->isDestroyed()) writeProperty(*t, d.target, d.value);
    }
    params_ = controller->parameters;
    enter(controller->entry);
  } else {
    // With no controller set, ensureBound returns early and the animator stays unbound, so
    // evaluate does nothing.
    boundTo_ = nullptr;
    ensureBound();
  }
}

void Animator::enter(int state) {
  state_ = state;
  time_ = 0.0f;
  ended_ = false;
  ++epoch_;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  if (!boundTo_ || state_ < 0 || state_ >= static_cast<int>(boundTo_->states.size())) return none;
  return boundTo_->states[state_].name;
}

void Animator::setInteger(const std::string& name, int value) {
  // Binding later would overwrite the new value with the controller's default.
  ensureBound();
  auto it = params_.find(name);
  if (it == params_.end()) {
    log::warn("Animator on \"" + (gameObject() ? gameObject()->name() : std::string("?")) +
              "\": no integer parameter \"" + name + "\"");
    return;
  }
  it->second = value;
}

int Animator::getInteger(const std::string& name) const {
  auto it = params_.find(name);
  if (it != params_.end()) return it->second;
  // A const method cannot bind, so before binding the answer is the controller's default.
  if (controller)
    if (auto d = controller->parameters.find(name); d != controller->parameters.end()) return d->second;
  log::warn("Animator on \"" + (gameObject() ? gameObject()->name() : std::string("?")) +
            "\": no integer parameter \"" + name + "\"");
  return 0;
}

bool Animator::play(const std::string& state) {
  ensureBound();
  int i = boundTo_ ? boundTo_->stateIndex(state) : -1;
  if (i < 0) {
    log::error("Animator on \"" + (gameObject() ? gameObject()->name() : std::string("?")) +
               "\": no state \"" + state + "\"");
    return false;
  }
  // Playing the current state restarts it from time 0.
  enter(i);
  return true;
}

// All conditions must hold; an empty list passes, and a parameter that is not found counts as 0.
bool Animator::conditionsHold(const AnimTransition& t) const {
  for (auto& c : t.conditions) {
    auto it = params_.find(c.param);
    int v = it == params_.end() ? 0 : it->second;
    bool ok = c.mode == AnimCondition::Equals      ? v == c.value
              : c.mode == AnimCondition::NotEquals ? v != c.value
              : c.mode == AnimCondition::Greater   ? v > c.value
                                                   : v < c.value;
    if (!ok) return false;
  }
  return true;
}

void Animator::evaluate(float dt) {
  ensureBound();
  if (!boundTo_ || state_ < 0) return;
  const AnimatorController& ctl = *boundTo_;
  // At most one transition per frame: any-state transitions first, then the state's own.
  for (int pass = 0; pass < 2; ++pass) {
    bool taken = false;
    for (auto& t : ctl.transitions) {
      if (pass == 0 ? t.from != -1 : t.from != state_) continue;
      // Without this, a condition that stays true would restart its target state every frame.
      if (pass == 0 && t.to == state_) continue;  // no re-entry from "any"
      if (!conditionsHold(t)) continue;
      // ended_ dates from the previous step: with a length of 1.0, a step from 0.95 to 1.05 sets
      // it, and the transition follows on the next evaluate.
      if (t.onEnd && !ended_) continue;
      enter(t.to);
      taken = true;
      break;
    }
    if (taken) break;
  }
  const AnimState& s = ctl.states[state_];
  if (!s.clip) {  // an empty state ends at once
    time_ += dt * s.speed;
    ended_ = true;
    return;
  }
  // time_ is not wrapped for loops, so from and time_ bound the stretch in which events are due;
  // clipTime maps it for sampling.
  float from = time_;
  time_ += dt * s.speed;
  bool ended = false;
  auto events = dueEvents(*s.clip, s.loop, from, time_, ended);
  // A loop reports an end only in the step that passes it; a clip played once stays ended while
  // its time is at or past the length.
  ended_ = s.loop ? ended : time_ >= s.clip->length;
  SceneObject& o = object();
  sampleClip(*s.clip, o, clipTime(*s.clip, s.loop, time_), bases_);
  // An event may rebind this animator or destroy its object: keep what the loop reads.
  AnimatorControllerRef keepController = controller;
  AnimClipRef clip = s.clip;
  auto keepObject = o.shared_from_this();
  Handle<Component> self(this);
  uint64_t epoch = epoch_;
  for (auto* e : events) {
    // The handle is tested first because the other tests read members, which are gone if a handler
    // destroyed this component. A handler that calls play or rebind changes the epoch, and the old
    // state's remaining events are dropped.
    if (!self || epoch_ != epoch || !isActiveAndEnabled()) break;
    if (o.sendMessage(e->op, e->arg) == 0)
      log::error("animation event " + e->op + " of clip \"" + clip->name + "\" on \"" + o.name() +
                 "\": no component there has that operation");
  }
}

void Animator::describe(TypeBuilder<Animator>& t) {
  t.field("controller", &Animator::controller);
  t.check([](const Animator& a, ComponentCheck& c) {
    if (!a.controller || !a.gameObject()) return;
    std::vector<PlayedClip> clips;
    for (auto& st : a.controller->states) clips.push_back({st.clip.get(), st.loop});
    for (auto& m : misfitTransformCurves(clips, *a.gameObject())) c.warning("controller", m);
  });
  t.op("Play", &Animator::play).op("Rebind", &Animator::rebind);
  // A room kept as left comes back in the state and with the parameters it was left in.
  t.keptState(
      [](Animator& a, nlohmann::json& out) {
        if (!a.boundTo_) return false;
        out = {{"state", a.currentState()}, {"time", a.time_}, {"params", a.params_}};
        return true;
      },
      [](Animator& a, const nlohmann::json& j) {
        // Bind first: it fills params_ with the names accepted below, and its entry into the first
        // state must not undo the restored one.
        a.ensureBound();
        if (!a.boundTo_ || !j.is_object()) return;
        if (auto p = j.find("params"); p != j.end() && p->is_object())
          for (auto& [name, v] : p->items())
            if (auto it = a.params_.find(name); it != a.params_.end() && v.is_number_integer()) it->second = v.get<int>();
        if (auto st = j.find("state"); st != j.end() && st->is_string())
          if (int i = a.boundTo_->stateIndex(st->get<std::string>()); i >= 0) a.enter(i);  // a state gone: stay
        float time = 0.0f;
        // Set after enter, which zeroes the time.
        if (auto tm = j.find("time"); tm != j.end() && jsonToFloat(*tm, time) && time >= 0.0f) a.time_ = time;
      });
}

}  // namespace nook
