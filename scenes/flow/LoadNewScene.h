#pragma once
// A button that loads the scene named in its field.
#include <string>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class ComponentCheck;

// The content check of a field naming a scene to load: empty, or naming no scene file. A button
// whose gate greys it out while its room is missing may name a room still to come.
void checkSceneName(const std::string& sceneName, ComponentCheck& check, bool mayBeMissing = false);
// Loads the scene a button names; an empty name loads nothing and says which button it was.
void loadNamedScene(const Component& button, const std::string& sceneName);

class LoadNewScene : public Component {
 public:
  std::string SceneName;
  void LoadScene();
  static void describe(TypeBuilder<LoadNewScene>& t);
};

}  // namespace nook
