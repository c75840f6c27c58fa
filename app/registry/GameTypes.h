#pragma once
// Every component type of the game, registered once per process (idempotent).
namespace nook {
void registerGameTypes();
}
