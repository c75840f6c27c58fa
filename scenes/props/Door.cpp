/*
 * Flips one door of a list by swapping which of its two image objects is active. The state is not
 * stored separately: whether the closed picture is active decides it.
 */
#include "scenes/props/Door.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "scenes/sound/SoundManager.h"

namespace nook {

void Doorimage::describe(RecordBuilder<Doorimage>& r) { r.field("open", &Doorimage::open).field("close", &Doorimage::close); }

void Door::DoorClicked(int Index) {
  // Played before the index is checked, so a tap with a bad index still sounds.
  if (SoundManager* s = SoundManager::Instance().get()) s->PlayObjectsSounds(kDoorSound);
  if (Index < 0 || Index >= static_cast<int>(doorItems.size())) {
    log::error("Door on \"" + object().path() + "\": doorItems has no entry " + std::to_string(Index));
    return;
  }
  Doorimage& d = doorItems[static_cast<size_t>(Index)];
  Image* open = d.open.get();
  Image* close = d.close.get();
  if (!open || !close) {
    log::error("Door on \"" + object().path() + "\": door " + std::to_string(Index) + " lacks an image");
    return;
  }
  const bool closed = close->object().activeSelf();
  close->object().setActive(!closed);
  // Gets the old value of closed, so the two pictures end up opposite even if both were active
  // before.
  open->object().setActive(closed);
}

void Door::describe(TypeBuilder<Door>& t) { t.field("doorItems", &Door::doorItems).op("DoorClicked", &Door::DoorClicked); }

}  // namespace nook
