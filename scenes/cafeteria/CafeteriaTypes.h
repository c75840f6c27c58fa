#pragma once
namespace nook {
// Registers the cafeteria's component types (idempotent).
void registerCafeteriaTypes();
}  // namespace nook
