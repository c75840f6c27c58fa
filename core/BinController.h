#pragma once
// The rubbish bin: swallows rubbish that touches it, turns its gauge needle a notch per item and
// plays its gulp, at whose end the swallowed items are destroyed.
#include <vector>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;

class BinController : public Component {
 public:
  Handle<Image> niddle;  // the gauge needle; may be empty

  void onTriggerEnter2D(BoxCollider2D& other) override;
  void RotateNiddle();
  void Dealy();
  void BinItemsDestroy();

  static void describe(TypeBuilder<BinController>& t);

 private:
  std::vector<ObjectRef> swallowed_;  // destroyed at the end of the gulp; the bin's own parts never are
};

}  // namespace nook
