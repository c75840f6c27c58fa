#pragma once
// The parts of one more-apps row: the app's icon, its name and the button to its store page.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;
class Text;
class Button;

class ItemView : public Component {
 public:
  Handle<Image> icon;
  Handle<Text> appName;
  Handle<Button> btn;

  static void describe(TypeBuilder<ItemView>& t);
};

}  // namespace nook
