#pragma once
// A prop whose tap changes its picture: cycling through a list, or toggling between two pictures
// with the matching sound (or, under water, the sparkles of a shell or a chest).
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;
class UnderwaterScene;
struct SpriteAsset;
using SpriteRef = std::shared_ptr<const SpriteAsset>;

class ChangeSpritesOnClick : public Component {
 public:
  SpriteRef Image1, Image2;
  std::vector<SpriteRef> ChangeSprites;  // when non-empty, the prop cycles
  Handle<Image> MyImage;                 // its own image, taken when it starts
  Handle<UnderwaterScene> tempScene;     // the underwater room, when this is it
  int tempIndex = 0;

  static constexpr int kUmbrellaSound = 18;

  void start() override;
  void Clicked();
  void EnableOrDisableImage();
  void FillGlass();

  static void describe(TypeBuilder<ChangeSpritesOnClick>& t);

 private:
  void show(const SpriteRef& s);
  void sparkles(bool on);
};

}  // namespace nook
