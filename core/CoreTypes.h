#pragma once
// The play core's component types: the drag controller and the character components.
namespace nook {
void registerCoreTypes();
}
