// The window's renderer in a browser: WebGL, which every browser that runs WebAssembly has; SDL's
// software renderer (drawing into a 2D canvas) when it will not start or is asked for.
#include "platform/sdl/backend/WindowRenderer.h"

namespace nook {

bool windowWantsGpu(const std::string& driver) { return driver != "software"; }

SDL_Renderer* makeWindowRenderer(SDL_Window* window, bool gpu, std::string& error) {
  SDL_Renderer* r = nullptr;
  // The page's animation frame paces the frames already: no swap interval on top.
  if (gpu) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
  return r;
}

}  // namespace nook
