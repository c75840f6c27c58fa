#pragma once
// Advances animators and clip players in the frame's animation slot (after the frame update and the
// routines), in the order they were created.
#include "platform/scene/Engine.h"
#include "platform/ui/LiveList.h"

namespace nook {

class Animator;
class Animation;

// The animation component types (Animator, Animation, Tweener) and their asset kinds and systems.
void registerAnimTypes();
void installAnimSystems(Engine& engine);

class AnimSystem : public EngineSystem {
 public:
  void track(Animator* a);
  void track(Animation* a);
  void animate(float dt) override;

 private:
  LiveList<Animator> animators_;
  LiveList<Animation> animations_;
};

}  // namespace nook
