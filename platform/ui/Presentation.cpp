#include "platform/ui/Presentation.h"

#include "platform/anim/AnimSystem.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/anim/Tweener.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/fx/FxSystem.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace nook {

void registerPresentationTypes() {
  auto& r = TypeRegistry::instance();
  r.add<Image>("Image");
  r.add<Text>("Text");
  r.add<Button>("Button");
  r.add<ScrollRect>("ScrollRect");
  r.add<Mask>("Mask");
  r.add<Canvas>("Canvas");
  r.add<Animator>("Animator");
  r.add<Animation>("Animation");
  r.add<Tweener>("Tweener");
  r.add<AudioSource>("AudioSource");
  r.add<ParticleSystem>("ParticleSystem");
  r.add<LineRenderer>("LineRenderer");
}

void installPresentationSystems(Engine& engine) {
  registerAnimAssetKinds(engine.assets());
  // Inside the animation slot: scroll inertia, animators and clips, tweens, particles, audio state.
  installUiSystems(engine);
  engine.addSystem<AnimSystem>();
  engine.addSystem<TweenSystem>();
  engine.addSystem<FxSystem>();
  engine.addSystem<AudioSystem>();
}

}  // namespace nook
