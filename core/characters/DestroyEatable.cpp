/*
 * Offers a food two endings: End destroys the whole object, ChangeFriesTag keeps it and changes
 * just its tag.
 */
#include "core/characters/DestroyEatable.h"

#include "platform/scene/TypeInfo.h"

namespace nook {

void DestroyEatable::End() { object().destroy(); }

void DestroyEatable::ChangeFriesTag() { object().setTag("BinItem"); }

void DestroyEatable::describe(TypeBuilder<DestroyEatable>& t) {
  t.op("End", &DestroyEatable::End).op("ChangeFriesTag", &DestroyEatable::ChangeFriesTag);
}

}  // namespace nook
