// Renders every sprite under content/sprites onto one PNG page for review, with the same
// SVG rasteriser the game uses. Characters are also shown assembled from their layers,
// which makes any misaligned layer stand out.
//
// Usage: contact_sheet OUT.png [--root DIR] [--filter TEXT] [--cell PX] [--figure PX] [--width PX]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The area is the name of the folder that directly holds the file, and w and h are the size
// declared in the SVG.
struct Sprite {
  std::string name;
  std::string area;
  fs::path file;
  int w = 0, h = 0;
};

// Searches only the first 512 bytes; a shorter file leaves zero bytes behind its text. The space
// before each key keeps "stroke-width" from matching. atoi stops at the first non-digit, so
// "120.5" reads as 120, and a missing or zero size fails.
bool readSize(const fs::path& p, int& w, int& h) {
  std::ifstream in(p);
  std::string head(512, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  auto grab = [&](const char* key, int& out) {
    auto at = head.find(key);
    if (at == std::string::npos) return false;
    out = std::atoi(head.c_str() + at + std::strlen(key));
    return out > 0;
  };
  return grab(" width=\"", w) && grab(" height=\"", h);
}

// Rasterises straight to the target size instead of scaling pixels afterwards. The SVG loader does
// not close the stream, so that is done here. The caller frees the surface, and null means
// failure.
SDL_Surface* render(const Sprite& s, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(s.file.string().c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* surf = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (!surf) std::fprintf(stderr, "%s: %s\n", s.file.string().c_str(), IMG_GetError());
  return surf;
}

void fill(SDL_Surface* page, int x, int y, int w, int h, Uint32 c) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(page, &r, c);
}

void blit(SDL_Surface* src, SDL_Surface* page, int x, int y) {
  if (!src) return;
  // Blending lets the layers already on the page show through the transparent parts of this one.
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_Rect d{x, y, src->w, src->h};
  SDL_BlitSurface(src, nullptr, page, &d);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s OUT.png [--root DIR] [--filter TEXT] [--cell PX] [--figure PX] [--width PX]\n",
                 argv[0]);
    return 2;
  }
  std::string out = argv[1];
  // The default root is three levels above this source file's path as it was at compile time.
  fs::path root = fs::path(__FILE__).parent_path().parent_path().parent_path();
  std::string filter;
  int cell = 104, figure = 250, width = 1920;
  // Options are read as pairs of key and value. An unknown key is skipped with its value, and a
  // lone last argument is ignored.
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string k = argv[i];
    if (k == "--root")
      root = argv[i + 1];
    else if (k == "--filter")
      filter = argv[i + 1];
    else if (k == "--cell")
      cell = std::atoi(argv[i + 1]);
    else if (k == "--figure")
      figure = std::atoi(argv[i + 1]);
    else if (k == "--width")
      width = std::atoi(argv[i + 1]);
  }
  fs::path sprites = root / "content" / "sprites";
  std::vector<Sprite> all;
  std::map<std::string, Sprite> byName;
  for (auto& e : fs::recursive_directory_iterator(sprites)) {
    if (e.path().extension() != ".svg") continue;
    Sprite s;
    s.name = e.path().stem().string();
    s.area = e.path().parent_path().filename().string();
    s.file = e.path();
    if (!readSize(s.file, s.w, s.h)) {
      std::fprintf(stderr, "%s: no size\n", s.file.string().c_str());
      return 1;
    }
    // Indexed before the filter applies, because assembled characters may need layers that the
    // filter leaves out. If two files share a name, the last one visited wins.
    byName[s.name] = s;
    // A sprite matches if its name contains the filter, or if the filter contains its area, so
    // "ui,props" selects both of those areas.
    if (filter.empty() || s.name.find(filter) != std::string::npos ||
        filter.find(s.area) != std::string::npos)
      all.push_back(s);
  }
  static const char* order[] = {"characters", "outfits", "wearables", "ui", "props", "scenes"};
  auto rank = [&](const std::string& a) {
    for (int i = 0; i < 6; ++i)
      if (a == order[i]) return i;
    return 6;
  };
  // The shared areas first, then one block per room in name order (never interleaved).
  std::sort(all.begin(), all.end(), [&](const Sprite& a, const Sprite& b) {
    if (rank(a.area) != rank(b.area)) return rank(a.area) < rank(b.area);
    // Keeping each area together matters to the layout below, which starts a new block whenever
    // the area changes.
    if (a.area != b.area) return a.area < b.area;
    return a.name < b.name;
  });

  // Assembled characters: standing, holding, seated, frock (if any), eyes shut and chewing.
  nlohmann::json manifest;
  {
    std::ifstream in(sprites / "characters" / "manifest.json");
    if (in) in >> manifest;
  }
  struct Pose {
    std::vector<std::string> layers;
  };
  std::vector<std::pair<int, std::vector<Pose>>> chars;  // (height of frame, poses)
  std::vector<std::string> charNames;
  // Without a manifest file the value stays null, contains() is false and the page shows sprites
  // only.
  if (manifest.contains("characters")) {
    for (auto& c : manifest["characters"]) {
      std::string nm = c["name"];
      if (!filter.empty() && nm.find(filter) == std::string::npos) continue;
      auto s = c["sprites"];
      // A sprite the manifest lacks becomes an empty name, which the drawing loop skips.
      auto g = [&](const char* k) { return s.contains(k) ? s[k].get<std::string>() : std::string(); };
      std::vector<Pose> poses;
      // Layers are listed from bottom to top. The body must come first, since the layout takes the
      // proportions of the pose from it.
      poses.push_back({{g("body"), g("normalPant"), g("normalShirts")}});
      poses.push_back({{g("body"), g("normalPant"), g("holdingShirts")}});
      poses.push_back({{g("body"), g("sittingPant"), g("normalShirts"), g("eyesClosed"), g("lipsOpen")}});
      if (c["isFemale"].get<bool>()) {
        poses.push_back({{g("body"), g("normalFrog")}});
        poses.push_back({{g("body"), g("normalFrogHolding")}});
        poses.push_back({{g("body"), g("sittingFrogHolding"), g("eyesClosed")}});
      }
      chars.push_back({c["size"]["h"].get<int>(), poses});
      charNames.push_back(nm);
    }
  }

  SDL_SetMainReady();
  if (IMG_Init(IMG_INIT_PNG) == 0) std::fprintf(stderr, "IMG_Init: %s\n", IMG_GetError());
  const int pad = 12;
  // Layout pass: compute the page height.
  int x = pad, y = pad, rowH = 0;
  // Kind 0 is an assembled pose, with idx into chars and pose into its list. Kind 1 is a single
  // sprite, with idx into all and pose unused.
  struct Place {
    int kind;
    size_t idx;
    int pose;
    int x, y, w, h;
  };
  std::vector<Place> places;
  const double tallest = 560.0;
  for (size_t i = 0; i < chars.size(); ++i) {
    // One scale serves all characters, so their relative heights stay true. With the default
    // figure of 250, a frame 280 high becomes 125 pixels.
    int h = static_cast<int>(figure * chars[i].first / tallest);
    for (size_t p = 0; p < chars[i].second.size(); ++p) {
      auto& first = byName[chars[i].second[p].layers[0]];
      // The width follows the body's proportions. An unknown body has size zero, so the max keeps
      // the division valid.
      int w = first.w * h / std::max(1, first.h);
      // Poses of one character stand 2 pixels apart, and a gap of 18 sets off the next character.
      int extra = (p + 1 == chars[i].second.size()) ? 18 : 2;
      if (x + w > width - pad) {
        x = pad;
        y += rowH + pad;
        rowH = 0;
      }
      places.push_back({0, i, static_cast<int>(p), x, y, w, h});
      x += w + extra;
      rowH = std::max(rowH, h);
    }
  }
  if (!chars.empty()) {
    x = pad;
    y += rowH + 3 * pad;
    rowH = 0;
  }
  std::string lastArea;
  for (size_t i = 0; i < all.size(); ++i) {
    auto& s = all[i];
    if (s.area != lastArea && !lastArea.empty()) {
      x = pad;
      y += rowH + 3 * pad;
      rowH = 0;
    }
    lastArea = s.area;
    // Sprites are shrunk to fit the cell but never enlarged: with a cell of 104, a 208x104 sprite
    // is drawn at 104x52.
    double k = std::min({1.0, double(cell) / s.w, double(cell) / s.h});
    bool big = s.w >= 1000;  // backgrounds get a wider cell
    // Only the width limits a background. With a cell of 104 it may take 374 pixels, and its
    // scaled height then counts towards the row height.
    if (big) k = std::min(1.0, double(cell * 3.6) / s.w);
    int w = std::max(1, int(s.w * k)), h = std::max(1, int(s.h * k));
    int cw = big ? int(cell * 3.6) : cell;
    if (x + cw > width - pad) {
      x = pad;
      y += rowH + pad;
      rowH = 0;
    }
    // Small sprites are centred across the cell and stand on its bottom edge, while backgrounds
    // start at the top of the row.
    places.push_back({1, i, 0, x + (cw - w) / 2, y + (big ? 0 : cell - h), w, h});
    x += cw + pad;
    rowH = std::max(rowH, big ? h : cell);
  }
  // The page height is known only once everything has been placed, which is why drawing is a
  // second pass over the stored places.
  int height = y + rowH + pad;
  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  fill(page, 0, 0, width, height, SDL_MapRGBA(page->format, 250, 246, 236, 255));
  int failures = 0;
  for (auto& pl : places) {
    if (pl.kind == 0) {
      // The tinted tile shows the full extent of the frame behind transparent artwork.
      fill(page, pl.x, pl.y, pl.w, pl.h, SDL_MapRGBA(page->format, 226, 240, 250, 255));
      for (auto& layer : chars[pl.idx].second[pl.pose].layers) {
        if (layer.empty()) continue;
        auto it = byName.find(layer);
        if (it == byName.end()) {
          std::fprintf(stderr, "missing layer %s\n", layer.c_str());
          ++failures;
          continue;
        }
        // Each layer is stretched to the whole frame of the pose, so layers line up only if they
        // were drawn on the same canvas as the body.
        SDL_Surface* s = render(it->second, pl.w, pl.h);
        if (!s) {
          ++failures;
          continue;
        }
        blit(s, page, pl.x, pl.y);
        SDL_FreeSurface(s);
      }
    } else {
      auto& s = all[pl.idx];
      fill(page, pl.x, pl.y, pl.w, pl.h, SDL_MapRGBA(page->format, 236, 232, 222, 255));
      SDL_Surface* r = render(s, pl.w, pl.h);
      if (!r) {
        ++failures;
        continue;
      }
      blit(r, page, pl.x, pl.y);
      SDL_FreeSurface(r);
    }
  }
  // The page is saved even when some sprites failed, so the rest can still be looked at. The exit
  // code reports those failures.
  if (IMG_SavePNG(page, out.c_str()) != 0) {
    std::fprintf(stderr, "%s: %s\n", out.c_str(), IMG_GetError());
    return 1;
  }
  std::printf("%s: %dx%d, %zu sprites, %zu characters assembled, %d failures\n", out.c_str(), width, height,
              all.size(), charNames.size(), failures);
  SDL_FreeSurface(page);
  IMG_Quit();
  return failures ? 1 : 0;
}
