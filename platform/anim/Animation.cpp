/*
 * Plays one selected clip on its own scene object. Waking joins the AnimSystem and records the
 * placed values that relative curves build on. After play() resets the clock, evaluate() moves it
 * by dt, poses the object and then sends the events that were passed. The epoch counter changes
 * with each play or stop, which ties a batch of events to the run that raised them.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimSystem.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void Animation::awake() {
  if (auto* s = Engine::current().system<AnimSystem>()) s->track(this);
  if (clip) bases_.capture(*clip, object());
  for (auto& c : clips)
    if (c) bases_.capture(*c, object());
}

void Animation::onEnable() {
  if (playAutomatically && clip) play();
}

bool Animation::selectClip(const std::string& name) {
  if (clip && clip->name == name) return true;
  for (auto& c : clips)
    if (c && c->name == name) {
      clip = c;
      return true;
    }
  log::error("Animation on \"" + (gameObject() ? gameObject()->name() : std::string("?")) + "\": no clip \"" +
             name + "\"");
  return false;
}

// Selecting another clip leaves current_ alone, so the running clip goes on until the next play().
bool Animation::play() {
  if (!clip) return false;
  current_ = clip;
  playing_ = true;
  time_ = 0.0f;
  ++epoch_;
  return true;
}

void Animation::stop() {
  playing_ = false;
  time_ = 0.0f;
  ++epoch_;
}

void Animation::evaluate(float dt) {
  if (!playing_ || !current_) return;
  // The events are pointers into the clip, so this reference is held until the last one is sent.
  AnimClipRef c = current_;
  float from = time_;
  time_ += dt;
  bool ended = false;
  auto events = dueEvents(*c, c->loop, from, time_, ended);
  SceneObject& o = object();
  sampleClip(*c, o, clipTime(*c, c->loop, time_), bases_);
  // Cleared before the events go out, so that an event which calls play() again is not undone.
  if (ended && !c->loop) playing_ = false;
  auto keepObject = o.shared_from_this();  // an event may destroy it
  Handle<Component> self(this);
  // An event may restart, stop or disable this player; the rest of the batch is then dropped.
  uint64_t epoch = epoch_;
  for (auto* e : events) {
    if (!self || epoch_ != epoch || !isActiveAndEnabled()) break;
    if (o.sendMessage(e->op, e->arg) == 0)
      log::error("animation event " + e->op + " of clip \"" + c->name + "\" on \"" + o.name() +
                 "\": no component there has that operation");
  }
}

void Animation::describe(TypeBuilder<Animation>& t) {
  t.field("clip", &Animation::clip)
      .field("clips", &Animation::clips)
      .field("playAutomatically", &Animation::playAutomatically);
  t.check([](const Animation& a, ComponentCheck& c) {
    if (!a.gameObject()) return;
    std::vector<PlayedClip> clips;
    for (auto& clip : a.clips) clips.push_back({clip.get(), clip && clip->loop});
    if (a.clip) clips.push_back({a.clip.get(), a.clip->loop});
    for (auto& m : misfitTransformCurves(clips, *a.gameObject())) c.warning("clips", m);
  });
  t.op("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::play))
      .op("Stop", &Animation::stop);
}

}  // namespace nook
