/*
 * Fades a picture in while the brush tip stays on it. Touching a paint pot names the tip's object
 * after the pot and resets the static alpha; each stay step on the picture applies that alpha and
 * then raises it. Entering the picture starts the painting sound and leaving it ends that sound.
 */
#include "scenes/washroom/BurshTipHandler.h"

#include <algorithm>

#include "core/Require.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "scenes/sound/SoundManager.h"

namespace nook {

RunStatic<float> BurshTipHandler::tempcolor;

namespace {
constexpr float kPaintStep = 0.005f;  // alpha per physics step against the picture
bool isPicture(const SceneObject& o) { return o.name() == "CharacterImgs"; }
}  // namespace

void BurshTipHandler::onTriggerEnter2D(BoxCollider2D& other) {
  SceneObject& contact = *other.gameObject();
  if (contact.tag() != "Color") return;
  if (!isPicture(contact)) {  // a paint pot
    object().setName(contact.name());
    tempcolor = 0.0f;
    return;
  }
  if (SoundManager* manager = SoundManager::Instance().get()) {
    manager->PlayObjectsSounds(23);
    // Read straight after the request, so the serial belongs to this play.
    paintSound_ = manager->lastPlaySerial();
  }
}

void BurshTipHandler::onTriggerStay2D(BoxCollider2D& other) {
  SceneObject& contact = *other.gameObject();
  if (contact.tag() != "Color" || !isPicture(contact)) return;
  // The alpha is shown before it is raised, so the first step after a pot shows 0, the second
  // 0.005, and full opacity takes about 200 steps.
  const float alpha = std::clamp(tempcolor.get(), 0.0f, 1.0f);
  require<Image>(contact, "Image").color = Color{1.0f, 1.0f, 1.0f, alpha};
  tempcolor = std::min(1.0f, alpha + kPaintStep);
}

void BurshTipHandler::onTriggerExit2D(BoxCollider2D& other) {
  SceneObject& contact = *other.gameObject();
  if (contact.tag() != "Color" || !isPicture(contact)) return;
  // Only the painting sound stops, not a sound someone asked for since.
  if (SoundManager* manager = SoundManager::Instance().get()) manager->StopSoundIfStill(paintSound_);
  paintSound_ = 0;
}

void BurshTipHandler::describe(TypeBuilder<BurshTipHandler>&) {}

}  // namespace nook
