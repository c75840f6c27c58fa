#pragma once
// Keeps the background-music object alive across scene loads. It keeps no single instance, so it
// belongs in a scene that is loaded once per run.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class BgSoundScript : public Component {
 public:
  void start() override;
  static void describe(TypeBuilder<BgSoundScript>& t);
};

}  // namespace nook
