#pragma once
namespace nook {
// Registers the kitchen's component types (idempotent).
void registerKitchenTypes();
}  // namespace nook
