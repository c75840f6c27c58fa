#pragma once
namespace nook {
// Registers the sea rooms' component types (the beach, surfing and underwater).
void registerBeachTypes();
}  // namespace nook
