#pragma once
// The surfing view: a blinking background layer, a gold fish and the beach's octopus.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Animation;
class Image;

class SurfingScene : public Component {
 public:
  Handle<Image> bg;  // the blinking layer
  int bgCount = 0;
  Handle<Animation> goldFish, octupus;

  void update() override;
  void GoldFishClicked();
  void OctupusClicked();
  void OctupusBack();
  void OcotupusDefaultState();

  static void describe(TypeBuilder<SurfingScene>& t);
};

}  // namespace nook
