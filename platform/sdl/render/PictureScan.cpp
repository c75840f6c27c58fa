#include "platform/sdl/render/PictureScan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace nook {

bool isOpaque(const SDL_Surface* s) {
  const Uint32 amask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & amask) != amask) return false;
  }
  return true;
}

PictureLook lookOf(SDL_Surface* s, bool roundToo) {
  PictureLook look;
  if (!s || SDL_LockSurface(s) != 0) return look;
  look.scanned = true;
  look.opaque = isOpaque(s);
  look.round = roundToo && !look.opaque && isRound(s);
  SDL_UnlockSurface(s);
  return look;
}

namespace {

constexpr int kTolerance = 12;  // of 255: about what one bilinear turn moves an edge pixel

// A 32-bit surface's pixels, premultiplied, so clear pixels agree whatever their colour.
struct Pixels {
  const SDL_Surface* s;
  const Uint32* row(int y) const {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  }
  void premultiplied(Uint32 p, int out[4]) const {
    const SDL_PixelFormat& f = *s->format;
    const int a = static_cast<int>((p & f.Amask) >> f.Ashift);
    out[0] = static_cast<int>((p & f.Rmask) >> f.Rshift) * a / 255;
    out[1] = static_cast<int>((p & f.Gmask) >> f.Gshift) * a / 255;
    out[2] = static_cast<int>((p & f.Bmask) >> f.Bshift) * a / 255;
    out[3] = a;
  }
  // Every pixel with its distance from the centre, until `visit` says no.
  template <class Visit>
  bool everyPixel(Visit&& visit) const {
    const int n = s->w;
    const float c = n * 0.5f;
    for (int y = 0; y < n; ++y) {
      const float dy = y + 0.5f - c;
      const Uint32* line = row(y);
      for (int x = 0; x < n; ++x) {
        const float dx = x + 0.5f - c;
        int p[4];
        premultiplied(line[x], p);
        if (!visit(std::sqrt(dx * dx + dy * dy), p)) return false;
      }
    }
    return true;
  }
};

// Most pictures fail at once: a quarter turn on the pixel grid must leave them about the same
// (loosely: the rasteriser smooths rows and columns differently).
bool sameQuarterTurned(const Pixels& px) {
  const int n = px.s->w;
  for (int y = 0; y < n; y += 3)
    for (int x = 0; x < n; x += 3) {
      int p[4], q[4];
      px.premultiplied(px.row(y)[x], p);
      px.premultiplied(px.row(x)[n - 1 - y], q);
      for (int k = 0; k < 4; ++k)
        if (std::abs(p[k] - q[k]) > 4 * kTolerance) return false;
    }
  return true;
}

using Ring = std::vector<std::array<float, 5>>;  // per quarter pixel of distance: channel sums, count

// The mean by distance from the centre, in quarter pixels; false when something shows past `edge`.
// A bin no pixel fell in takes its lower neighbour's mean.
bool ringMeans(const Pixels& px, float edge, Ring& ring) {
  const bool clearOutside = px.everyPixel([&](float r, const int* p) {
    if (r >= edge) return p[3] <= kTolerance;
    auto& b = ring[static_cast<size_t>(r * 4.0f)];
    for (int k = 0; k < 4; ++k) b[k] += static_cast<float>(p[k]);
    b[4] += 1.0f;
    return true;
  });
  if (!clearOutside) return false;
  for (size_t i = 0; i < ring.size(); ++i) {
    auto& b = ring[i];
    if (b[4] > 0)
      for (int k = 0; k < 4; ++k) b[k] /= b[4];
    else if (i > 0)
      b = ring[i - 1];
  }
  return true;
}

// Per bin the least and most of the means up to half a pixel nearer or farther (as far as turning
// moves an edge), give or take the tolerance.
std::vector<std::array<float, 8>> ringSpans(const Ring& ring) {
  const int bins = static_cast<int>(ring.size());
  std::vector<std::array<float, 8>> span(ring.size());
  for (int i = 0; i < bins; ++i)
    for (int k = 0; k < 4; ++k) {
      float least = ring[static_cast<size_t>(i)][k], most = least;
      for (int j = std::max(0, i - 2); j <= std::min(bins - 1, i + 2); ++j) {
        least = std::min(least, ring[static_cast<size_t>(j)][k]);
        most = std::max(most, ring[static_cast<size_t>(j)][k]);
      }
      span[static_cast<size_t>(i)][k] = least - kTolerance;
      span[static_cast<size_t>(i)][k + 4] = most + kTolerance;
    }
  return span;
}

}  // namespace

bool isRound(const SDL_Surface* s) {
  const int n = s->w;
  if (n != s->h || n < 64 || s->format->BytesPerPixel != 4 || !s->format->Amask) return false;
  const Pixels px{s};
  if (!sameQuarterTurned(px)) return false;
  // The soft edge of an outline on the circle reaches a pixel past it, and past that nothing may
  // show, as a corner would while turning.
  const float edge = n * 0.5f + 1.0f;
  Ring ring(static_cast<size_t>(edge * 4.0f) + 2, {0, 0, 0, 0, 0});
  if (!ringMeans(px, edge, ring)) return false;
  const auto span = ringSpans(ring);
  return px.everyPixel([&](float r, const int* p) {
    if (r >= edge) return true;
    const auto& b = span[static_cast<size_t>(r * 4.0f)];
    for (int k = 0; k < 4; ++k)
      if (p[k] < b[k] || p[k] > b[k + 4]) return false;
    return true;
  });
}

}  // namespace nook
