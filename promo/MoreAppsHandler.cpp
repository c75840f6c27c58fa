/*
 * Copies the scene's static app list into the scroll controller on the same object, leaving out
 * the running app, and gives each row a store action. The source component is then removed by a
 * delayed call.
 */
#include "promo/MoreAppsHandler.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/AppServices.h"
#include "platform/services/Device.h"
#include "promo/ItemLoader.h"
#include "promo/MoreAppsScrollController.h"
#include "promo/StoreLink.h"

namespace nook {

void MoreAppsHandler::start() {
  // Like every promotion operation, a failure ends it quietly.
  try {
    loadStaticItems();
  } catch (...) {}
}

void MoreAppsHandler::loadStaticItems() {
  auto* loader = object().getComponent<ItemLoader>();
  if (!loader) return;
  auto* list = object().getComponent<MoreAppsScrollController>();
  const std::string& own = Device::current().app().identifier();
  for (const ItemElement& app : loader->AndroidApps) {
    if (app.AppId == own) continue;
    // Tested inside the loop, so a missing controller matters only once there is a row to add.
    // When called from start, the exception is swallowed there, and the loader's removal is never
    // scheduled.
    if (!list) throw std::runtime_error("no MoreAppsScrollController next to MoreAppsHandler");
    list->AddItem(ItemContainer{app.AppIcon, app.AppName, getBtnAction(app.AppId)});
  }
  invoke(&MoreAppsHandler::RemoveItemLoader, 0.1f);
}

std::function<void()> MoreAppsHandler::getBtnAction(std::string id) { return promoStoreAction(id); }

void MoreAppsHandler::RemoveItemLoader() {
  // Looked up again because the loader may already be gone when the delayed call runs.
  if (auto* loader = object().getComponent<ItemLoader>()) loader->destroy();
}

void MoreAppsHandler::describe(TypeBuilder<MoreAppsHandler>& t) {
  t.op("loadStaticItems", &MoreAppsHandler::loadStaticItems).op("RemoveItemLoader", &MoreAppsHandler::RemoveItemLoader);
}

void MoreGamesForCrossPromo_KQ::start() { object().setActive(false); }

}  // namespace nook
