#pragma once
// What a picture's pixels say about how it may be drawn.
#include <SDL.h>

namespace nook {

// Every pixel fully opaque: copied without blending. The surface must be locked.
bool isOpaque(const SDL_Surface* s);
// Whether a square picture looks the same turned to any angle about its centre (a glow of rings, a
// plain disc): nothing outside the inscribed circle, and every pixel like the pixels at its
// distance from the centre, within what turning it would move. The surface must be locked.
bool isRound(const SDL_Surface* s);

// What a scan found, made where the pixels are made (off the drawing thread) and kept with their
// file; `scanned` false: not known, to be scanned when the texture is made.
struct PictureLook {
  bool scanned = false;
  bool opaque = false;
  bool round = false;
};
// Scans a surface (locked here); with `roundToo` false, only its opacity (a band of a picture).
PictureLook lookOf(SDL_Surface* s, bool roundToo = true);

}  // namespace nook
