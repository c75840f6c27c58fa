/*
 * Shows and hides two splash images and the image of the parent object, and steps both splashes
 * through one list of frames. Showing and animating are separate: the On and Off calls only switch
 * images, StartSplashAnimation only changes sprites, so a visible moving splash needs both.
 */
#include "scenes/beach/SeaFishWaterSplashController.h"

#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

namespace {
void setShown(const Handle<Image>& img, bool on) {
  if (Image* i = img.get()) i->setEnabled(on);
}
}  // namespace

void SeaFishWaterSplashController::FishOutSplashOn() { setShown(waterSplashOut, true); }
void SeaFishWaterSplashController::FishOutSplashOff() { setShown(waterSplashOut, false); }
void SeaFishWaterSplashController::FishInSplashOn() {
  setShown(waterSplashIn, true);
  // Only the splash of falling back in has a sound, played when this object carries an
  // AudioSource.
  if (AudioSource* a = object().getComponent<AudioSource>()) a->play();
}
void SeaFishWaterSplashController::FishInSplashOff() { setShown(waterSplashIn, false); }

// Without a parent, or with a parent that has no Image, nothing happens and nothing is logged.
void SeaFishWaterSplashController::parentImage(bool on) {
  if (SceneObject* p = object().parent())
    if (Image* i = p->getComponent<Image>()) i->setEnabled(on);
}
void SeaFishWaterSplashController::SwitchParentImageOff() { parentImage(false); }
void SeaFishWaterSplashController::SwitchParentImageOn() { parentImage(true); }

void SeaFishWaterSplashController::showSplash(size_t i) {
  // With an empty list even frame 0 is out of range, so both images keep their sprites.
  if (i >= waterSplash.size()) return;
  for (const Handle<Image>* h : {&waterSplashOut, &waterSplashIn})
    if (Image* img = h->get()) img->sprite = waterSplash[i];
}

void SeaFishWaterSplashController::StartSplashAnimation() { startCoroutine(splash(), "Splash"); }

Routine SeaFishWaterSplashController::splash() {
  // Set before the first wait so that the last frame of an earlier splash does not linger. The
  // loop sets frame 0 once more: with 3 frames, 0 comes at 0 s and 0.1 s, 1 at 0.2 s and 2 at 0.3
  // s, where it stays.
  showSplash(0);
  for (size_t i = 0; i < waterSplash.size(); ++i) {
    co_await WaitForSeconds{kSplashStep};
    showSplash(i);
  }
}

void SeaFishWaterSplashController::describe(TypeBuilder<SeaFishWaterSplashController>& t) {
  using S = SeaFishWaterSplashController;
  t.field("waterSplashOut", &S::waterSplashOut)
      .field("waterSplashIn", &S::waterSplashIn)
      .field("waterSplash", &S::waterSplash)
      .op("FishOutSplashOn", &S::FishOutSplashOn)
      .op("FishOutSplashOff", &S::FishOutSplashOff)
      .op("FishInSplashOn", &S::FishInSplashOn)
      .op("FishInSplashOff", &S::FishInSplashOff)
      .op("SwitchParentImageOff", &S::SwitchParentImageOff)
      .op("SwitchParentImageOn", &S::SwitchParentImageOn)
      .op("StartSplashAnimation", &S::StartSplashAnimation);
}

}  // namespace nook
