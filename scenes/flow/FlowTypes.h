#pragma once
namespace nook {
// Registers the scene-flow component types (idempotent).
void registerFlowTypes();
}  // namespace nook
