#pragma once
// Fills the more-apps list once, from the static app list (ItemLoader) on the same object.
#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class MoreAppsHandler : public Component {
 public:
  void start() override;

  void loadStaticItems();
  // Opens the store page of `id` (inert when it is not a plain application id).
  std::function<void()> getBtnAction(std::string id);

  // The static list is of no use once the rows are made.
  void RemoveItemLoader();

  static void describe(TypeBuilder<MoreAppsHandler>& t);
};

// Deactivates its own object when it starts.
class MoreGamesForCrossPromo_KQ : public Component {
 public:
  void start() override;
  static void describe(TypeBuilder<MoreGamesForCrossPromo_KQ>&) {}
};

}  // namespace nook
