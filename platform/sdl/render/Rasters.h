#pragma once
// Pictures made into pixels: an SVG rasterised at the size it is drawn, any other picture decoded
// at its own, and many of them side by side on a few threads.
#include <SDL.h>

#include <compare>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace nook {

class RasterDiskCache;
struct PictureLook;

// A file at a raster size in output pixels; 0 x 0 is its native size.
struct RasterKey {
  std::string path;
  int w = 0, h = 0;
  auto operator<=>(const RasterKey&) const = default;
};
struct RasterKeyView {
  std::string_view path;
  int w = 0, h = 0;
};
// Orders keys and views alike, so a lookup by view copies no string.
struct RasterKeyLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    int c = std::string_view(a.path).compare(std::string_view(b.path));
    return c != 0 ? c < 0 : std::tie(a.w, a.h) < std::tie(b.w, b.h);
  }
};

bool isSvgPath(const std::string& path);
// The SVG with its root's size set to w x h pixels and its picture stretched to fill them; null
// when it cannot be read or sized.
SDL_Surface* rasteriseSvg(const std::string& path, int w, int h);
// The picture at the key's size, or at its native size (also when the size could not be set).
SDL_Surface* decodeRaster(const RasterKey& key);
// The rasters of every key, on up to four threads, large ones in bands; `made` is filled in the
// keys' order, in pixel `format` (0: as made). With a disk cache, SVG rasters come from it where it
// has them and go into it where it has not; the files of damaged ones (made again) are added to
// `damaged`. Each picture is scanned there too, into `looks` (not known for a picture in bands that
// is not opaque).
void decodeSideBySide(const std::vector<RasterKey>& keys, std::vector<SDL_Surface*>& made, Uint32 format = 0,
                      RasterDiskCache* disk = nullptr, std::vector<std::string>* damaged = nullptr,
                      std::vector<PictureLook>* looks = nullptr);

}  // namespace nook
