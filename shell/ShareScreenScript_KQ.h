#pragma once
// The share button: a screenshot of the game as it is, shared through GeneralScript.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class ShareScreenScript_KQ : public Component {
 public:
  void ShareScreenShot();
  static void describe(TypeBuilder<ShareScreenScript_KQ>& t);
};

}  // namespace nook
