#include "scenes/flow/HeartCounter.h"

#include <string>

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "scenes/flow/HeartClickedScript.h"

namespace nook {

void HeartCounter::start() {
  // The label is the first child, as a heart tap expects it.
  SceneObject* label = object().childCount() > 0 ? object().child(0) : nullptr;
  Text* text = label ? label->getComponent<Text>() : nullptr;
  if (!text) return;
  text->setText(std::to_string(Device::current().store().getInt(HeartClickedScript::kCoinsKey, 0)));
}

void HeartCounter::describe(TypeBuilder<HeartCounter>&) {}

}  // namespace nook
