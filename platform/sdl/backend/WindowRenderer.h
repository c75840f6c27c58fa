#pragma once
// How a window gets its SDL renderer on one kind of machine. Each kind has a folder of its own
// beside this header (desktop/ here) defining these functions; the build compiles one of them
// (NOOK_BACKEND), so the renderer itself stays the same everywhere.
#include <SDL.h>

#include <string>

namespace nook {

// Whether the driver setting ("gpu", "software", "auto") asks for an accelerated renderer here.
bool windowWantsGpu(const std::string& driver);
// The window's renderer: accelerated when `gpu` and one starts, else SDL's software renderer;
// null with `error` set when none starts.
SDL_Renderer* makeWindowRenderer(SDL_Window* window, bool gpu, std::string& error);

}  // namespace nook
