#include "platform/sdl/render/Rasters.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/assets/Assets.h"

namespace nook {

bool isSvgPath(const std::string& path) {
  return path.size() > 4 &&
         (path.compare(path.size() - 4, 4, ".svg") == 0 || path.compare(path.size() - 4, 4, ".SVG") == 0);
}

// The rasteriser draws it at the drawn size in one go.
SDL_Surface* rasteriseSvg(const std::string& path, int w, int h) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t open = text.find("<svg");
  if (open == std::string::npos) return nullptr;
  size_t close = text.find('>', open);
  if (close == std::string::npos) return nullptr;
  std::string tag = text.substr(open, close - open);
  bool hasViewBox = false;
  // Blank out the attributes this replaces (a name the rasteriser does not know is skipped).
  for (const char* name : {"width", "height", "preserveAspectRatio", "viewBox"}) {
    const size_t n = std::strlen(name);
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
      if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
      size_t i = at + n;
      while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
      if (i >= tag.size() || tag[i] != '=') continue;
      if (std::strcmp(name, "viewBox") == 0) {
        hasViewBox = true;
        continue;
      }
      tag.replace(at, n, std::string(n, 'x'));
    }
  }
  int nw = 0, nh = 0;
  std::string error;
  if (!hasViewBox && !Assets::readImageSize(path, nw, nh, error)) return nullptr;
  std::string head = "<svg width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                     "\" preserveAspectRatio=\"none\"";
  if (!hasViewBox) head += " viewBox=\"0 0 " + std::to_string(nw) + " " + std::to_string(nh) + "\"";
  text = text.substr(0, open) + head + tag.substr(4) + text.substr(close);
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  if (s && (s->w != w || s->h != h)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

SDL_Surface* decodeRaster(const RasterKey& key) {
  SDL_Surface* s = key.w > 0 ? rasteriseSvg(key.path, key.w, key.h) : nullptr;
  if (!s) s = IMG_Load(key.path.c_str());  // also when the size could not be set: native, stretched
  return s;
}

void decodeSideBySide(const std::vector<RasterKey>& keys, std::vector<SDL_Surface*>& made) {
  made.assign(keys.size(), nullptr);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < keys.size();) made[i] = decodeRaster(keys[i]);
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

}  // namespace nook
