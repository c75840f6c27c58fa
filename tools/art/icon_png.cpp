// Renders one SVG to square PNGs of the given sizes with the game's own SVG rasteriser (SDL_image).
//
// Usage: icon_png IN.svg OUTDIR NAME SIZE...   writes OUTDIR/<S>x<S>/apps/NAME.png for each size S
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: icon_png IN.svg OUTDIR NAME SIZE...\n");
    return 2;
  }
  if (IMG_Init(IMG_INIT_PNG) == 0) {
    std::fprintf(stderr, "SDL_image: %s\n", IMG_GetError());
    return 1;
  }
  int rc = 0;
  for (int i = 4; i < argc; ++i) {
    int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "bad size %s\n", argv[i]);
      return 2;
    }
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s || s->w != size || s->h != size) {
      std::fprintf(stderr, "%s at %d px: %s\n", argv[1], size, s ? "wrong size" : IMG_GetError());
      rc = 1;
      if (s) SDL_FreeSurface(s);
      continue;
    }
    std::string dir =
        std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::filesystem::create_directories(dir);
    std::string out = dir + "/" + argv[3] + ".png";
    if (IMG_SavePNG(s, out.c_str()) != 0) {
      std::fprintf(stderr, "%s: %s\n", out.c_str(), IMG_GetError());
      rc = 1;
    }
    SDL_FreeSurface(s);
  }
  IMG_Quit();
  return rc;
}
