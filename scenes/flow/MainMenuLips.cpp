/*
 * Swaps the mouth's sprite on a timer that renews itself: start takes the image and books the
 * first change, and each change books the next.
 */
#include "scenes/flow/MainMenuLips.h"

#include "platform/assets/Assets.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/Random.h"
#include "platform/ui/Image.h"

namespace nook {

void MainMenuLips::start() {
  myLips = Handle<Image>(object().getComponent<Image>());
  invoke(&MainMenuLips::ChangeLips, kIntervalSeconds);
}

void MainMenuLips::ChangeLips() {
  if (!lips.empty()) {
    // The upper bound is left out: three shapes give 0, 1 or 2.
    int pick = Device::current().random().Range(0, static_cast<int>(lips.size()));
    myLips->sprite = lips[static_cast<size_t>(pick)];
    myLips->setNativeSize();
  }
  // Booked outside the check, so an empty list keeps the timer going.
  invoke(&MainMenuLips::ChangeLips, kIntervalSeconds);
}

void MainMenuLips::describe(TypeBuilder<MainMenuLips>& t) {
  t.field("lips", &MainMenuLips::lips).op("ChangeLips", &MainMenuLips::ChangeLips);
}

}  // namespace nook
