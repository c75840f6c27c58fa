#pragma once
// A splash of water that the cloth (tagged "EditorOnly") wipes away; it is back 5 s after it is gone.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;

class WaterSplashCollider : public Component {
 public:
  Handle<Image> myImage;

  void start() override;
  void onTriggerEnter2D(BoxCollider2D& other) override;
  void ResetAgain();

  static void describe(TypeBuilder<WaterSplashCollider>& t);
};

}  // namespace nook
