/*
 * Registers the static app list for content: icon, name and id for an element, then both platform
 * lists as component fields.
 */
#include "promo/ItemLoader.h"

#include "platform/scene/TypeInfo.h"

namespace nook {

void ItemElement::describe(RecordBuilder<ItemElement>& r) {
  r.field("AppIcon", &ItemElement::AppIcon).field("AppName", &ItemElement::AppName).field("AppId", &ItemElement::AppId);
}

void ItemLoader::describe(TypeBuilder<ItemLoader>& t) {
  t.field("AndroidApps", &ItemLoader::AndroidApps).field("IosApps", &ItemLoader::IosApps);
}

}  // namespace nook
