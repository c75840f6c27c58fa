#pragma once

namespace nook {
// The tap-toggle props shared by the rooms.
void registerPropsTypes();
}  // namespace nook
