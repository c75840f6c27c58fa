#pragma once
namespace nook {
// Registers the garden and playground props (idempotent).
void registerPropsTypes();
}  // namespace nook
