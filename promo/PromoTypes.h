#pragma once

namespace nook {

// Registers the cross-promotion components.
void registerPromoTypes();

}  // namespace nook
