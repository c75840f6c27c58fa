#pragma once
namespace nook {
// Registers the effects' component types and the lightning mesh asset kind (idempotent).
void registerEffectsTypes();
}  // namespace nook
