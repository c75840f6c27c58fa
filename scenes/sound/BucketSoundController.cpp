/*
 * Plays either of two clips on the object's own AudioSource. Both operations go through play,
 * which puts the clip on that one source and starts it, so the later request replaces the earlier
 * clip.
 */
#include "scenes/sound/BucketSoundController.h"

#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/assets/Assets.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void BucketSoundController::start() { myAudio = Handle<AudioSource>(object().getComponent<AudioSource>()); }

void BucketSoundController::SandInPlay() { play(sand1); }
void BucketSoundController::SandOutPlay() { play(sand2); }

void BucketSoundController::play(const AudioClipRef& clip) {
  // Looks the source up again if a request arrives before start has filled the handle.
  if (!myAudio) myAudio = Handle<AudioSource>(object().getComponent<AudioSource>());
  if (!myAudio) {
    log::error("BucketSoundController on \"" + object().path() + "\" has no AudioSource to play on");
    return;
  }
  myAudio->clip = clip;
  myAudio->play();
}

void BucketSoundController::describe(TypeBuilder<BucketSoundController>& t) {
  t.field("sand1", &BucketSoundController::sand1)
      .field("sand2", &BucketSoundController::sand2)
      .op("SandInPlay", &BucketSoundController::SandInPlay)
      .op("SandOutPlay", &BucketSoundController::SandOutPlay);
}

}  // namespace nook
