#pragma once
// The more-apps list view: each row is a copy of the row template, stacked top to bottom in the scroll
// list's content, which grows to hold them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;

// The data of one row.
struct ItemContainer {
  SpriteRef sprite;
  std::string appName;
  std::function<void()> btnAction;
};

class MoreAppsScrollController : public Component {
 public:
  Handle<Image> _itemPrefab;  // the row template, carrying an ItemView
  ObjectRef _fitter;          // the scroll list's content
  int32_t _itemCount = 0;
  float spacing = 20.0f;  // canvas units between rows

  void AddItem(ItemContainer itemData);

  static void describe(TypeBuilder<MoreAppsScrollController>& t);

 private:
  void layOut();
  std::vector<ObjectRef> rows_;
};

}  // namespace nook
