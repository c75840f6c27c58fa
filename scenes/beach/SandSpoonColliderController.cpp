/*
 * Fills the spoon when it touches the sand and plays the sounds of scooping and tipping. Emptying
 * is done by the bucket's component, which hides the sand image and then calls SandOut for the
 * sound.
 */
#include "scenes/beach/SandSpoonColliderController.h"

#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

// Both sounds share one source, so the clip is set before each play. Without a source the spoon
// works silently.
void SandSpoonColliderController::play(const AudioClipRef& clip) {
  if (AudioSource* a = myAudio.get()) {
    a->clip = clip;
    a->play();
  }
}

void SandSpoonColliderController::onTriggerEnter2D(BoxCollider2D& other) {
  // Matched by the object's name, not its tag: renaming the object would stop the scooping.
  if (other.object().name() != "Sand") return;
  if (Image* s = spoonSand.get()) s->setEnabled(true);
  play(sandIn);
}

void SandSpoonColliderController::SandOut() { play(sandOut); }

void SandSpoonColliderController::describe(TypeBuilder<SandSpoonColliderController>& t) {
  using S = SandSpoonColliderController;
  t.field("spoonSand", &S::spoonSand)
      .field("myAudio", &S::myAudio)
      .field("sandIn", &S::sandIn)
      .field("sandOut", &S::sandOut)
      .op("SandOut", &S::SandOut);
}

}  // namespace nook
