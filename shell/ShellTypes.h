#pragma once

namespace nook {

// The app shell's components: menu buttons and privacy panels, the rate-us popup, sharing.
void registerShellTypes();

}  // namespace nook
