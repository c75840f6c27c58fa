#pragma once
// A tissue box: each tap pulls out one tissue (five at most per scene) with the box's own sound.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class TissueController : public Component {
 public:
  ObjectRef TissuePrefab;  // template of one tissue
  ObjectRef TissueMask;    // parent of new tissues
  ObjectRef _tempTissue;   // the tissue pulled out last
  int count = 0;

  void TissueBoxClicked();

  static void describe(TypeBuilder<TissueController>& t);
};

}  // namespace nook
