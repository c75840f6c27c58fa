#pragma once
namespace nook {
// Registers the props shared by the rooms: garden and playground props, tap-toggle props (idempotent).
void registerPropsTypes();
}  // namespace nook
