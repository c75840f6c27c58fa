#pragma once
namespace nook {
// Registers the eating room's component types (idempotent).
void registerEatingTypes();
}  // namespace nook
