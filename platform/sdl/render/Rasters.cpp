#include "platform/sdl/render/Rasters.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

#include "platform/assets/Assets.h"
#include "platform/sdl/render/PictureScan.h"
#include "platform/sdl/render/RasterDiskCache.h"

namespace nook {

bool isSvgPath(const std::string& path) {
  return path.size() > 4 &&
         (path.compare(path.size() - 4, 4, ".svg") == 0 || path.compare(path.size() - 4, 4, ".SVG") == 0);
}

namespace {

// The numbers of a viewBox="x y w h" attribute of the root tag; false when there is none or it
// does not read.
bool viewBoxOf(const std::string& tag, float box[4]) {
  size_t at = tag.find("viewBox");
  if (at == std::string::npos) return false;
  size_t q = tag.find_first_of("\"'", at);
  if (q == std::string::npos) return false;
  size_t end = tag.find(tag[q], q + 1);
  if (end == std::string::npos) return false;
  std::string v = tag.substr(q + 1, end - q - 1);
  std::replace(v.begin(), v.end(), ',', ' ');
  char* p = v.data();
  for (int i = 0; i < 4; ++i) {
    char* next = nullptr;
    box[i] = std::strtof(p, &next);
    if (next == p) return false;
    p = next;
  }
  return box[2] > 0 && box[3] > 0;
}

// The SVG's text with its root's size set to w x (y1 - y0) pixels and its picture stretched to w
// x h, showing rows y0 to y1 (0 to h: all of it); empty when it cannot be read or sized.
std::string sizedSvg(const std::string& path, int w, int h, int y0, int y1) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t open = text.find("<svg");
  if (open == std::string::npos) return {};
  size_t close = text.find('>', open);
  if (close == std::string::npos) return {};
  std::string tag = text.substr(open, close - open);
  const bool band = y0 != 0 || y1 != h;
  float box[4] = {0, 0, 0, 0};
  if (band && !viewBoxOf(tag, box)) return {};
  bool hasViewBox = false;
  // Blank out the attributes this replaces (a name the rasteriser does not know is skipped).
  for (const char* name : {"width", "height", "preserveAspectRatio", "viewBox"}) {
    const size_t n = std::strlen(name);
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
      if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
      size_t i = at + n;
      while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
      if (i >= tag.size() || tag[i] != '=') continue;
      if (std::strcmp(name, "viewBox") == 0 && !band) {
        hasViewBox = true;
        continue;
      }
      tag.replace(at, n, std::string(n, 'x'));
    }
  }
  std::string head = "<svg width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(y1 - y0) +
                     "\" preserveAspectRatio=\"none\"";
  if (band) {
    // The rows of the band, in the picture's own units.
    char vb[160];
    std::snprintf(vb, sizeof vb, " viewBox=\"%.9g %.9g %.9g %.9g\"", box[0], box[1] + box[3] * y0 / h, box[2],
                  box[3] * (y1 - y0) / h);
    head += vb;
  } else if (!hasViewBox) {
    int nw = 0, nh = 0;
    std::string error;
    if (!Assets::readImageSize(path, nw, nh, error)) return {};
    head += " viewBox=\"0 0 " + std::to_string(nw) + " " + std::to_string(nh) + "\"";
  }
  return text.substr(0, open) + head + tag.substr(4) + text.substr(close);
}

SDL_Surface* rasteriseText(const std::string& text, int w, int rows) {
  if (text.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  if (s && (s->w != w || s->h != rows)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

// The size a key's raster comes out at: its own, or an SVG's native size (0 x 0 when unknown).
void sizeOf(const RasterKey& key, int& w, int& h) {
  w = key.w, h = key.h;
  std::string error;
  if (w <= 0 && (!isSvgPath(key.path) || !Assets::readImageSize(key.path, w, h, error))) w = h = 0;
}

// Large rasters are made in bands side by side: one alone would keep a thread busy for longer
// than the rest of a room's pictures together.
int bandsOf(const RasterKey& key, int w, int h) {
  if (h < 256 || static_cast<long>(w) * h < 512L * 512L || !isSvgPath(key.path)) return 1;
  return std::min(8, h / 128);  // bands of 128 rows or more
}

struct Task {
  size_t key;
  int band, bands;
  int w, h;  // of the whole raster (0 x 0: not known before it is made)
  SDL_Surface* made = nullptr;  // band 0 of a raster in bands: the whole, once joined
  PictureLook look;  // of the band alone: its opacity only; band 0's, the whole's once joined
  bool damaged = false;
};

void rowsOf(int h, int band, int bands, int& y0, int& y1) {
  y0 = h * band / bands;
  y1 = h * (band + 1) / bands;
}

// A picture is opaque when every band is, and round only when square (see isRound); the look of a
// square one that is not opaque is left to the drawing thread.
PictureLook joinedLook(const Task* bands, int n) {
  PictureLook look;
  look.scanned = look.opaque = true;
  for (int i = 0; i < n; ++i) {
    if (!bands[i].look.scanned) return PictureLook{};
    look.opaque = look.opaque && bands[i].look.opaque;
  }
  if (!look.opaque && bands->w == bands->h) return PictureLook{};
  return look;
}

// Pixels in the format they are drawn in, converted here rather than on the drawing thread.
void inFormat(SDL_Surface*& s, Uint32 format) {
  if (!s || format == 0 || s->format->format == format) return;
  if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, format, 0)) {
    SDL_FreeSurface(s);
    s = c;
  }
}

// One task: from the disk cache when it has the part, else made (and given to the disk cache), in
// pixel `format`.
void runTask(const std::vector<RasterKey>& keys, Task& t, Uint32 format, RasterDiskCache* disk) {
  const RasterKey& key = keys[t.key];
  int y0 = 0, y1 = t.h;
  rowsOf(t.h, t.band, t.bands, y0, y1);
  RasterPart part{0, t.w, t.h, t.band, t.bands, key.w <= 0};
  const bool cacheable = disk && t.w > 0 && isSvgPath(key.path) && RasterDiskCache::hashFile(key.path, part.contentHash);
  if (cacheable && (t.made = disk->read(part, y1 - y0, t.damaged, &t.look))) {
    inFormat(t.made, format);  // a file of another renderer's format
    if (!t.look.scanned) t.look = lookOf(t.made, t.bands == 1);
    return;
  }
  t.made = t.bands > 1 ? rasteriseText(sizedSvg(key.path, t.w, t.h, y0, y1), t.w, y1 - y0) : decodeRaster(key);
  inFormat(t.made, format);  // kept on disk as drawn
  t.look = lookOf(t.made, t.bands == 1);
  if (cacheable && t.made && t.made->w == t.w && t.made->h == y1 - y0) disk->write(part, t.made, t.look);
}

// The bands of a raster made into one surface; null when one is missing.
SDL_Surface* joinBands(Task* bands, int n) {
  for (int i = 0; i < n; ++i)
    if (!bands[i].made) return nullptr;
  const int w = bands[0].w, h = bands[0].h;
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, bands[0].made->format->format);
  if (!whole) return nullptr;
  for (int i = 0; i < n; ++i) {
    int y0 = 0, y1 = 0;
    rowsOf(bands[0].h, i, n, y0, y1);
    const SDL_Surface* b = bands[i].made;
    for (int y = 0; y < b->h; ++y)
      std::memcpy(static_cast<Uint8*>(whole->pixels) + (y0 + y) * whole->pitch,
                  static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<size_t>(w) * 4);
  }
  return whole;
}

}  // namespace

SDL_Surface* rasteriseSvg(const std::string& path, int w, int h) { return rasteriseText(sizedSvg(path, w, h, 0, h), w, h); }

SDL_Surface* decodeRaster(const RasterKey& key) {
  SDL_Surface* s = key.w > 0 ? rasteriseSvg(key.path, key.w, key.h) : nullptr;
  if (!s) s = IMG_Load(key.path.c_str());  // also when the size could not be set: native, stretched
  return s;
}

void decodeSideBySide(const std::vector<RasterKey>& keys, std::vector<SDL_Surface*>& made, Uint32 format,
                      RasterDiskCache* disk, std::vector<std::string>* damaged, std::vector<PictureLook>* looks) {
  std::vector<Task> tasks;
  for (size_t k = 0; k < keys.size(); ++k) {
    int w = 0, h = 0;
    sizeOf(keys[k], w, h);
    const int n = bandsOf(keys[k], w, h);
    for (int b = 0; b < n; ++b) tasks.push_back({k, b, n, w, h});
  }
  std::atomic<size_t> next{0};
  std::vector<std::atomic<int>> bandsLeft(keys.size());
  for (const Task& t : tasks) bandsLeft[t.key].fetch_add(1, std::memory_order_relaxed);
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < tasks.size();) {
      runTask(keys, tasks[i], format, disk);
      // The thread that made a raster's last band joins them, here rather than on the drawing thread.
      if (tasks[i].bands > 1 && bandsLeft[tasks[i].key].fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Task* bands = &tasks[i - static_cast<size_t>(tasks[i].band)];
        SDL_Surface* whole = joinBands(bands, bands->bands);
        const PictureLook look = joinedLook(bands, bands->bands);
        for (int b = 0; b < bands->bands; ++b) SDL_FreeSurface(std::exchange(bands[b].made, nullptr));
        bands->made = whole;
        bands->look = look;
      }
    }
  };
  const unsigned threads = std::min<unsigned>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u),
                                              static_cast<unsigned>(tasks.size()));
  std::vector<std::thread> pool;
  for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  made.assign(keys.size(), nullptr);
  if (looks) looks->assign(keys.size(), PictureLook{});
  for (size_t i = 0; i < tasks.size();) {
    Task& t = tasks[i];
    if (damaged)
      for (int b = 0; b < t.bands; ++b)
        if (tasks[i + b].damaged) damaged->push_back(keys[t.key].path);
    made[t.key] = t.made;
    if (looks) (*looks)[t.key] = t.look;
    // A band that did not come: the raster whole, as a lone picture is made.
    if (t.bands > 1 && !made[t.key]) made[t.key] = decodeRaster(keys[t.key]);
    i += static_cast<size_t>(t.bands);
  }
}

}  // namespace nook
