/*
 * Toggles one swing of a list per tap, with the animation's own isPlaying() as the state, so no
 * flag is kept here. The sound follows the animation and may be absent.
 */
#include "scenes/props/ChangingRoom.h"

#include <string>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void ChangingRoom::SwingClicked(int index) {
  // An index outside the list and an empty handle both end up null and share the error below.
  Animation* a = index >= 0 && index < static_cast<int>(swing.size()) ? swing[static_cast<size_t>(index)].get() : nullptr;
  if (!a) {
    log::error("ChangingRoom on \"" + object().path() + "\": swing has no entry " + std::to_string(index));
    return;
  }
  AudioSource* sound = a->object().getComponent<AudioSource>();
  if (a->isPlaying()) {
    a->stop();
    if (sound) sound->stop();
  } else {
    a->play();
    if (sound) sound->play();
  }
}

void ChangingRoom::describe(TypeBuilder<ChangingRoom>& t) {
  t.field("swing", &ChangingRoom::swing).op("SwingClicked", &ChangingRoom::SwingClicked);
}

}  // namespace nook
