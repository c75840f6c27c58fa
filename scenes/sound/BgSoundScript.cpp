/*
 * Marks its object at start to outlive scene loads, and exposes no fields.
 */
#include "scenes/sound/BgSoundScript.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void BgSoundScript::start() { object().dontDestroyOnLoad(); }

void BgSoundScript::describe(TypeBuilder<BgSoundScript>&) {}

}  // namespace nook
