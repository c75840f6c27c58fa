/*
 * Registers the row's three references by name, so that content can connect them to their
 * components.
 */
#include "promo/ItemView.h"

#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nook {

void ItemView::describe(TypeBuilder<ItemView>& t) {
  t.field("icon", &ItemView::icon).field("appName", &ItemView::appName).field("btn", &ItemView::btn);
}

}  // namespace nook
