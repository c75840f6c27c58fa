#include "platform/sdl/backend/WindowRenderer.h"

#include <filesystem>

namespace nook {

bool windowWantsGpu(const std::string& driver) {
  if (driver == "gpu") return true;
  if (driver == "software") return false;
#ifdef __linux__
  // Without a graphics device GL falls back to a CPU rasteriser (llvmpipe), which costs some
  // 90 MB and a tenth of a second to start and draws no faster than SDL's own renderer.
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/dev/dri", ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
#else
  return true;
#endif
}

SDL_Renderer* makeWindowRenderer(SDL_Window* window, bool gpu, std::string& error) {
  SDL_Renderer* r = nullptr;
  if (gpu) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    // The window's own surface: without this SDL would probe GL to present it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
  return r;
}

}  // namespace nook
