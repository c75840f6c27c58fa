#pragma once
// Main menu decoration: two rotating glows and a welcome sound on the first visit of each run.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace nook {

template <class T>
class TypeBuilder;
class AudioSource;

class MainMenu : public Component {
 public:
  std::vector<ObjectRef> glow;  // the rotating glows (entries 0 and 1 turn)
  Handle<AudioSource> welcomeSound;
  static RunStatic<int> playSound;  // 1 once the welcome has played in this run

  void start() override;
  void update() override;

  static void describe(TypeBuilder<MainMenu>& t);
};

}  // namespace nook
