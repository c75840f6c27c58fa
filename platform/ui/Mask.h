#pragma once
// Clips the drawing and the hit testing (UI and physics) of the object's descendants to the object's
// rect. A scroll list's viewport carries one, so what scrolls out of the frame is neither seen nor
// touched.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class Mask : public Component {
 public:
  bool clipsDescendants() const override { return true; }

  static void describe(TypeBuilder<Mask>& t);
};

}  // namespace nook
