#include "scenes/flow/HeartClickedScript.h"

#include <limits>
#include <string>

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

namespace nook {

void HeartClickedScript::HeartClicked() {
  KeyValueStore& store = Device::current().store();
  // The count stops at the top instead of wrapping round.
  const int stored = store.getInt(kCoinsKey, 0);
  const int coins = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
  store.setInt(kCoinsKey, coins);
  log::info("you need To  UpdateTextBox Value");
  // Without a counter on screen the heart still counts.
  if (SceneObject* counter = Engine::current().find(kCounterName)) {
    SceneObject* label = counter->childCount() > 0 ? counter->child(0) : nullptr;
    Text* text = label ? label->getComponent<Text>() : nullptr;
    if (text) text->setText(std::to_string(coins));
  }
  object().destroy();
}

void HeartClickedScript::describe(TypeBuilder<HeartClickedScript>& t) {
  t.op("HeartClicked", &HeartClickedScript::HeartClicked);
}

}  // namespace nook
