/*
 * Describes no fields: the clipping is fixed by clipsDescendants().
 */
#include "platform/ui/Mask.h"

#include "platform/scene/TypeInfo.h"

namespace nook {

void Mask::describe(TypeBuilder<Mask>&) {}

}  // namespace nook
