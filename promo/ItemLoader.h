#pragma once
// The more-apps page's static list of the maker's apps, set in the scene. Only `AndroidApps` is read.
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
template <class R>
class RecordBuilder;

struct ItemElement {
  SpriteRef AppIcon;
  std::string AppName;
  std::string AppId;
  static void describe(RecordBuilder<ItemElement>& r);
};

class ItemLoader : public Component {
 public:
  std::vector<ItemElement> AndroidApps;
  std::vector<ItemElement> IosApps;

  static void describe(TypeBuilder<ItemLoader>& t);
};

}  // namespace nook
