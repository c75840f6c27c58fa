/*
 * Raises the bolt's throttle on a tap and schedules the return to the quiet value. A missing bolt,
 * sound or animation is skipped without stopping the rest.
 */
#include "scenes/effects/StormCloud.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeInfo.h"
#include "scenes/effects/LightningRenderer.h"

namespace nook {

void StormCloud::CloudClicked() {
  if (LightningRenderer* b = bolt.get()) b->setThrottle(burstThrottle);
  if (auto* rumble = object().getComponent<AudioSource>()) rumble->play();
  if (auto* shake = object().getComponent<Animation>()) shake->play();
  // A new tap restarts the wait: with 1.2 seconds, taps at 0 and 1.0 calm the bolt at 2.2, not
  // 1.2.
  cancelInvoke(&StormCloud::Calm);
  invoke(&StormCloud::Calm, burstSeconds);
}

void StormCloud::Calm() {
  if (LightningRenderer* b = bolt.get()) b->setThrottle(quietThrottle);
}

void StormCloud::describe(TypeBuilder<StormCloud>& t) {
  t.field("bolt", &StormCloud::bolt)
      .field("burstThrottle", &StormCloud::burstThrottle, FieldRange{0.0, 1.0})
      .field("quietThrottle", &StormCloud::quietThrottle, FieldRange{0.0, 1.0})
      .field("burstSeconds", &StormCloud::burstSeconds, FieldRange{0.0, 60.0})
      .op("CloudClicked", &StormCloud::CloudClicked)
      .op("Calm", &StormCloud::Calm);
}

}  // namespace nook
