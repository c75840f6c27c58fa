#pragma once
// The menu's mouth: a random shape every 3 s for as long as the menu is shown.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace nook {

struct SpriteAsset;
using SpriteRef = std::shared_ptr<const SpriteAsset>;
template <class T>
class TypeBuilder;
class Image;

class MainMenuLips : public Component {
 public:
  static constexpr float kIntervalSeconds = 3.0f;
  std::vector<SpriteRef> lips;

  void start() override;
  void ChangeLips();

  static void describe(TypeBuilder<MainMenuLips>& t);

 private:
  Handle<Image> myLips;
};

}  // namespace nook
