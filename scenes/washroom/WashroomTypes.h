#pragma once
namespace nook {
// Registers the washroom's component types (idempotent).
void registerWashroomTypes();
}  // namespace nook
