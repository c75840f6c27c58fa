/*
 * Blinks the background by counting updates and answers taps on the gold fish and the octopus. An
 * octopus tap starts a chain of delayed calls, each playing its clip: out, back, then idle.
 */
#include "scenes/beach/SurfingScene.h"

#include "platform/anim/Animation.h"
#include "platform/base/Log.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "scenes/beach/BeachScene.h"

namespace nook {

void SurfingScene::update() {
  ++bgCount;
  // In a round of 100 updates the 40th and the 80th flip the layer, so it spends 40 updates in one
  // state and 60 in the other.
  if (bgCount % 40 == 0) {
    if (Image* b = bg.get()) b->setEnabled(!b->enabled());
    return;
  }
  // 100 is not a multiple of 40, so the early return above does not skip this reset.
  if (bgCount >= 100) bgCount = 0;
}

void SurfingScene::GoldFishClicked() {
  if (Animation* a = goldFish.get())
    if (!a->isPlaying()) a->play();
}

void SurfingScene::OctupusClicked() {
  log::info("Change");
  octopus::playClip(octupus.get(), octopus::kOut, *this);
  invoke(&SurfingScene::OctupusBack, BeachScene::kOctopusBack);
}

void SurfingScene::OctupusBack() {
  octopus::playClip(octupus.get(), octopus::kBack, *this);
  invoke(&SurfingScene::OcotupusDefaultState, BeachScene::kOctopusIdle);
}

void SurfingScene::OcotupusDefaultState() { octopus::playClip(octupus.get(), octopus::kIdle, *this); }

void SurfingScene::describe(TypeBuilder<SurfingScene>& t) {
  using S = SurfingScene;
  t.field("bg", &S::bg)
      .field("bgCount", &S::bgCount)
      .field("goldFish", &S::goldFish)
      .field("octupus", &S::octupus)
      .op("GoldFishClicked", &S::GoldFishClicked)
      .op("OctupusClicked", &S::OctupusClicked)
      .op("OctupusBack", &S::OctupusBack)
      .op("OcotupusDefaultState", &S::OcotupusDefaultState);
}

}  // namespace nook
