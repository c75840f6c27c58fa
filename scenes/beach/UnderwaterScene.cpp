/*
 * Hides the banner at the start and runs the puffer fish's answer to a tap. The tap disables the
 * fish's button and starts puff, which enables it again at its very end, so further taps cannot
 * start a second run meanwhile.
 */
#include "scenes/beach/UnderwaterScene.h"

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/beach/BeachScene.h"

namespace nook {

void UnderwaterScene::start() { setBannerShown(false); }

void UnderwaterScene::FishFatClicked() {
  Image* fish = fatFish.get();
  if (!fish) {
    log::error("UnderwaterScene on \"" + object().path() + "\": no puffer fish");
    return;
  }
  if (Button* b = fish->object().getComponent<Button>()) b->setEnabled(false);
  startCoroutine(puff(), "Puff");
}

void UnderwaterScene::showFrame(size_t i) {
  if (Image* fish = fatFish.get(); fish && i < fishFat.size()) fish->sprite = fishFat[i];
}

Routine UnderwaterScene::puff() {
  // Signed, because n - 2 is negative for an empty list or a single frame and the loop must then
  // not run. With 4 frames the fish shows 2, 1, 0, holds, and goes back through 1, 2, 3.
  const int n = static_cast<int>(fishFat.size());
  for (int i = n - 2; i >= 0; --i) {
    co_await WaitForSeconds{kPuffStep};
    showFrame(static_cast<size_t>(i));
  }
  co_await WaitForSeconds{kPuffHold};
  for (int i = 1; i < n; ++i) {
    co_await WaitForSeconds{kPuffStep};
    showFrame(static_cast<size_t>(i));
  }
  // Fetched again, as the fish may have gone during the waits.
  if (Image* fish = fatFish.get())
    if (Button* b = fish->object().getComponent<Button>()) b->setEnabled(true);
}

void UnderwaterScene::describe(TypeBuilder<UnderwaterScene>& t) {
  using U = UnderwaterScene;
  t.field("fishFat", &U::fishFat)
      .field("fatFish", &U::fatFish)
      .field("jewleryParticles", &U::jewleryParticles)
      .op("FishFatClicked", &U::FishFatClicked);
}

}  // namespace nook
