/*
 * Runs a short open and close cycle. BoxClicked() disables both buttons and the lid, shows one
 * joker and schedules OffBox(), which puts all of that back after kOpen seconds. tempJoker carries
 * the turn from one cycle to the next.
 */
#include "scenes/props/MagicBoxController.h"

#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/sound/SoundManager.h"

namespace nook {

void MagicBoxController::BoxClicked() {
  if (SoundManager* s = SoundManager::Instance().get()) s->playParticleSound();
  const int shown = tempJoker;
  // The joker to show was saved first, because this line already picks the next one: from 1,
  // joker1 shows and tempJoker becomes 2.
  tempJoker = tempJoker == 1 ? 2 : 1;
  if (Button* b = boxBtn.get()) b->setEnabled(false);
  if (Button* b = boxBtn2.get()) b->setEnabled(false);
  if (Image* lid = boxLid.get()) lid->setEnabled(false);
  if (SceneObject* joker = (shown == 1 ? joker1 : joker2).get()) joker->setActive(true);
  invoke(&MagicBoxController::OffBox, kOpen);
}

void MagicBoxController::OffBox() {
  if (Button* b = boxBtn.get()) b->setEnabled(true);
  if (Button* b = boxBtn2.get()) b->setEnabled(true);
  if (Image* lid = boxLid.get()) lid->setEnabled(true);
  // Both are hidden, so there is no need to know which one was out.
  if (SceneObject* j = joker1.get()) j->setActive(false);
  if (SceneObject* j = joker2.get()) j->setActive(false);
}

void MagicBoxController::describe(TypeBuilder<MagicBoxController>& t) {
  using M = MagicBoxController;
  t.field("boxLid", &M::boxLid)
      .field("boxBtn", &M::boxBtn)
      .field("boxBtn2", &M::boxBtn2)
      .field("joker1", &M::joker1)
      .field("joker2", &M::joker2)
      .field("tempJoker", &M::tempJoker)
      .op("BoxClicked", &M::BoxClicked)
      .op("OffBox", &M::OffBox);
}

}  // namespace nook
