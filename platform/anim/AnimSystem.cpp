#include "platform/anim/AnimSystem.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"

namespace nook {

void AnimSystem::track(Animator* a) { animators_.add(a); }
void AnimSystem::track(Animation* a) { animations_.add(a); }

void AnimSystem::animate(float dt) {
  Engine& e = Engine::current();
  for (auto& a : animators_.live())
    if (a->isActiveAndEnabled()) e.guarded(*a, "animate", [&] { a->evaluate(dt); });
  for (auto& a : animations_.live())
    if (a->isActiveAndEnabled()) e.guarded(*a, "animate", [&] { a->evaluate(dt); });
}

}  // namespace nook
