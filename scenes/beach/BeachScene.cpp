/*
 * Drives the beach room from its button handlers, a per-frame fan flicker and delayed steps. Worm
 * taps start a coroutine guarded by hiding_, octopus taps run a chain of timed calls, and shower
 * taps switch the particles first and then match one shared sound to them. Handles may be empty:
 * some handlers log this, others ignore it.
 */
#include "scenes/beach/BeachScene.h"

#include <algorithm>
#include <string>

#include "ads/AssignAdIds_KQ.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void setBannerShown(bool shown) {
  AssignAdIds_KQ* ads = AssignAdIds_KQ::instance.get().get();
  if (!ads) return;
  if (shown)
    ads->ShowBanner();
  else
    ads->HideBanner();
}

void octopus::playClip(Animation* player, const char* clip, const Component& owner) {
  if (!player) {
    log::error(owner.typeName() + " on \"" + owner.object().path() + "\": no octopus");
    return;
  }
  player->play(clip);
}

namespace {
// Gives the list's component at index, or null after one logged error, whether the index is out of
// range or the handle there is empty. Testing index >= 0 first keeps a negative value from
// becoming a huge size_t.
template <class T>
T* entry(const std::vector<Handle<T>>& list, int index, const char* listName, const Component& owner) {
  if (index >= 0 && index < static_cast<int>(list.size()))
    if (T* t = list[static_cast<size_t>(index)].get()) return t;
  log::error(owner.typeName() + " on \"" + owner.object().path() + "\": " + listName + " has no entry " +
             std::to_string(index));
  return nullptr;
}
}  // namespace

void BeachScene::start() { setBannerShown(true); }

void BeachScene::update() {
  ++fanState;
  // The fan is upside down for one frame in ten, at counts 10, 20 and so on to 100. The count
  // wraps after the scaling, so 100 still flips and the next frame counts 1.
  if (SceneObject* fan = submarineFan.get())
    fan->setLocalScale(fanState % 10 == 0 ? glm::vec3(1.0f, -1.0f, 1.0f) : glm::vec3(1.0f));
  if (fanState >= 100) fanState = 0;
}

void BeachScene::GlodFishClicked() {
  if (Animation* a = goldFish.get()) a->play();
}

void BeachScene::WarmClicked(int index) {
  SceneObject* worm = index >= 0 && index < static_cast<int>(warms.size()) ? warms[static_cast<size_t>(index)].get() : nullptr;
  if (!worm) {
    log::error("BeachScene on \"" + object().path() + "\": warms has no entry " + std::to_string(index));
    return;
  }
  // One routine per worm: a tap while it hides or grows changes nothing.
  if (std::find(hiding_.begin(), hiding_.end(), worm->id()) != hiding_.end()) return;
  // Noted before the routine starts, so a second tap is refused from here on until hideAndGrow
  // erases the id.
  hiding_.push_back(worm->id());
  startCoroutine(hideAndGrow(ObjectRef(worm)), "HideAndGrow");
}

Routine BeachScene::hideAndGrow(ObjectRef worm) {
  // Kept for the erase at the end, when the worm itself may already be gone.
  const uint64_t id = worm.get() ? worm->id() : 0;
  if (SceneObject* w = worm.get()) w->setLocalScale(glm::vec3(w->localScale().x, 0.0f, 1.0f));
  co_await WaitForSeconds{kWormHidden};
  while (SceneObject* w = worm.get()) {
    const glm::vec3 s = w->localScale();
    if (s.y >= 1.0f) break;
    co_await WaitForSeconds{kWormGrowStep};
    // The worm may be destroyed during the wait, so the reference is resolved again before use.
    if (!(w = worm.get())) break;
    // From 0 each step adds 0.1001, so the tenth would reach 1.001 and is cut to 1: about one
    // second of growing after the five hidden.
    w->setLocalScale(glm::vec3(s.x, std::min(1.0f, s.y + kWormGrowStep + 1e-4f), 1.0f));
  }
  // Both ways out of the loop must reach this, or the id would stay listed and later taps on that
  // worm be ignored.
  std::erase(hiding_, id);
}

void BeachScene::SandBucketClicked() {
  // From the default 0 the taps give 1, 2, 1, 2; 0 does not come back.
  count = count == 2 ? 1 : count + 1;
  if (Animator* a = sandBucket.get())
    a->setInteger("State", count);
  else
    log::error("BeachScene on \"" + object().path() + "\": no sand bucket");
}

void BeachScene::SubmarineClicked() {
  // A tap while the door moves is ignored rather than starting the clip again.
  if (Animation* door = submarineDoor.get())
    if (!door->isPlaying()) door->play();
}

void BeachScene::BalloonClicked(int index) {
  if (Animation* b = entry(balloons, index, "balloons", *this)) b->play();
}

void BeachScene::OctupusClicked() {
  log::info("Change");
  octopus::playClip(octupus.get(), octopus::kOut, *this);
  // Going back starts 8 seconds after the tap and idling 1.5 seconds after that, so 9.5 in all.
  invoke(&BeachScene::OctupusBack, kOctopusBack);
}

void BeachScene::OctupusBack() {
  octopus::playClip(octupus.get(), octopus::kBack, *this);
  invoke(&BeachScene::OcotupusDefaultState, kOctopusIdle);
}

void BeachScene::OcotupusDefaultState() { octopus::playClip(octupus.get(), octopus::kIdle, *this); }

// Looks at the first two showers only, skips empty handles and copes with a shorter list.
bool BeachScene::anyShowerPlaying() const {
  for (size_t i = 0; i < 2 && i < shower.size(); ++i)
    if (ParticleSystem* p = shower[i].get(); p && p->isPlaying()) return true;
  return false;
}

void BeachScene::ShowerBtnClicked(int index) {
  ParticleSystem* s = entry(shower, index, "shower", *this);
  if (!s) return;
  if (s->isPlaying()) {
    log::info("StopParticle");
    s->stop();
  } else {
    log::info("PlayParticle");
    s->play();
  }
  AudioSource* audio = showerAudio.get();
  // Judged over both showers, not just the one tapped: stopping one while the other runs does not
  // stop the sound.
  if (anyShowerPlaying()) {
    log::info("PlaySound");
    if (audio) audio->play();
  } else {
    log::info("StopSound");
    if (audio) audio->stop();
  }
  startCoroutine(showerCheck(), "ShowerCheck");
}

// Looks again a second after the tap, since a shower's state may have changed by then; it can only
// stop the sound, not start it.
Routine BeachScene::showerCheck() {
  co_await WaitForSeconds{kShowerCheck};
  if (!anyShowerPlaying()) {
    log::info("StopSound");
    if (AudioSource* audio = showerAudio.get()) audio->stop();
  }
}

void BeachScene::describe(TypeBuilder<BeachScene>& t) {
  using B = BeachScene;
  t.field("goldFish", &B::goldFish)
      .field("octupus", &B::octupus)
      .field("warms", &B::warms)
      .field("sandBucket", &B::sandBucket)
      .field("submarineFan", &B::submarineFan)
      .field("submarineDoor", &B::submarineDoor)
      .field("balloons", &B::balloons)
      .field("shower", &B::shower)
      .field("fanState", &B::fanState)
      .field("showerAudio", &B::showerAudio)
      .field("count", &B::count)
      .op("GlodFishClicked", &B::GlodFishClicked)
      .op("WarmClicked", &B::WarmClicked)
      .op("SandBucketClicked", &B::SandBucketClicked)
      .op("SubmarineClicked", &B::SubmarineClicked)
      .op("BalloonClicked", &B::BalloonClicked)
      .op("OctupusClicked", &B::OctupusClicked)
      .op("OctupusBack", &B::OctupusBack)
      .op("OcotupusDefaultState", &B::OcotupusDefaultState)
      .op("ShowerBtnClicked", &B::ShowerBtnClicked);
}

}  // namespace nook
