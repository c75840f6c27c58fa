/*
 * Registers the animation components under their type names, installs their systems in an engine
 * and advances them each frame. Components join through track(); animators are evaluated before
 * clip players.
 */
#include "platform/anim/AnimSystem.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/anim/Tweener.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void registerAnimTypes() {
  auto& r = TypeRegistry::instance();
  r.add<Animator>("Animator");
  r.add<Animation>("Animation");
  r.add<Tweener>("Tweener");
}

// Does not register the component types; registerAnimTypes() is a separate call.
void installAnimSystems(Engine& engine) {
  registerAnimAssetKinds(engine.assets());
  engine.addSystem<AnimSystem>();
  engine.addSystem<TweenSystem>();
}

void AnimSystem::track(Animator* a) { animators_.add(a); }
void AnimSystem::track(Animation* a) { animations_.add(a); }

void AnimSystem::animate(float dt) {
  Engine& e = Engine::current();
  animators_.forEach([&](Animator& a) {
    // A disabled or inactive component receives no time, and the missed time is not made up later.
    if (a.isActiveAndEnabled()) e.guarded(a, "animate", [&] { a.evaluate(dt); });
  });
  animations_.forEach([&](Animation& a) {
    if (a.isActiveAndEnabled()) e.guarded(a, "animate", [&] { a.evaluate(dt); });
  });
}

}  // namespace nook
