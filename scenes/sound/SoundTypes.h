#pragma once
namespace nook {
// Registers the sound module's component types (idempotent).
void registerSoundTypes();
}  // namespace nook
