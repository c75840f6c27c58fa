/*
 * Fills a scrolling list with app rows and keeps their geometry in step. AddItem copies the
 * template into the content, sets whichever of button, name and picture the copy has, records it
 * in rows_ and calls layOut, which measures and places the whole list afresh.
 */
#include "promo/MoreAppsScrollController.h"

#include <stdexcept>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "promo/ItemView.h"

namespace nook {

void MoreAppsScrollController::AddItem(ItemContainer itemData) {
  SceneObject* templ = _itemPrefab->gameObject();
  if (!templ) throw std::runtime_error("the row template is on no object");
  SceneObject* fitter = _fitter.get();
  if (!fitter) throw std::runtime_error("MoreAppsScrollController on \"" + object().name() + "\" has no list content");
  SceneObject* row = Engine::current().instantiate(*templ, fitter);
  row->setActive(true);
  if (auto* view = row->getComponent<ItemView>()) {
    if (view->btn && itemData.btnAction) view->btn->addListener(itemData.btnAction, this);
    if (view->appName) view->appName->setText(itemData.appName);
    if (view->icon) view->icon->sprite = itemData.sprite;
  }
  row->setLocalScale(glm::vec3(1.0f));
  rows_.push_back(ObjectRef(row));
  // Counts additions only; layOut drops destroyed rows from rows_ without lowering it.
  _itemCount += 1;
  layOut();
}

// Rows one under the other from the top of the content, which is as tall as they are.
void MoreAppsScrollController::layOut() {
  SceneObject* fitter = _fitter.get();
  if (!fitter) return;
  // Gone rows must leave first, since both loops below dereference each entry.
  std::erase_if(rows_, [](const ObjectRef& r) { return !r; });
  float height = 0.0f;
  for (const ObjectRef& r : rows_) height += r->size().y;
  if (rows_.size() > 1) height += spacing * static_cast<float>(rows_.size() - 1);
  fitter->setSize({fitter->size().x, height});
  // Positions count from the content's middle, so the top edge is half the height. Two rows 100
  // tall with spacing 20 make 220: top starts at 110, the first row sits at 60 and the second at
  // -60.
  float top = height / 2.0f;
  for (const ObjectRef& r : rows_) {
    float h = r->size().y;
    r->setLocalPosition({r->localPosition().x, top - h / 2.0f, r->localPosition().z});
    top -= h + spacing;
  }
}

void MoreAppsScrollController::describe(TypeBuilder<MoreAppsScrollController>& t) {
  using M = MoreAppsScrollController;
  t.field("_itemPrefab", &M::_itemPrefab)
      .field("_fitter", &M::_fitter)
      .field("_itemCount", &M::_itemCount)
      .field("spacing", &M::spacing);
}

}  // namespace nook
