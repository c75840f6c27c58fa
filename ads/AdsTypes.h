#pragma once

namespace nook {

// Registers the advertising components.
void registerAdsTypes();

}  // namespace nook
