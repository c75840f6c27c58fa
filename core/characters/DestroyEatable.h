#pragma once
// On a food: its bite animation calls End (the food is gone) or ChangeFriesTag (its empty remains
// become rubbish for the bin).
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class DestroyEatable : public Component {
 public:
  void End();
  void ChangeFriesTag();

  static void describe(TypeBuilder<DestroyEatable>& t);
};

}  // namespace nook
