#pragma once
// A button that loads the scene named in its field.
#include <string>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class LoadNewScene : public Component {
 public:
  std::string SceneName;
  void LoadScene();
  static void describe(TypeBuilder<LoadNewScene>& t);
};

}  // namespace nook
