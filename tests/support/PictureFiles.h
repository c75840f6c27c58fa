#pragma once
// Small picture files made by the tests themselves: GIF animations (solid frames with their delays)
// and PNG pictures, plus the byte patches that make them oversized or broken.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Types.h"

namespace nook::test {

struct GifFrame {
  Color color;
  int delayCentiseconds = 10;
};

// A GIF89a of solid frames (each its own colour), looping forever. The image data is valid LZW that
// never grows its code table, so any decoder reads it.
std::string makeGif(int width, int height, const std::vector<GifFrame>& frames);
// One frame of a hand-made GIF: a rectangle of colour indexes (row by row, as shown) with how it is
// drawn and disposed of (1 leave, 2 clear to the background, 3 restore what was there).
struct GifPatch {
  int left = 0, top = 0, width = 1, height = 1;
  std::vector<uint8_t> indexes;
  int disposal = 1;
  int transparent = -1;  // the transparent index, -1 none
  bool interlaced = false;
  int delayCentiseconds = 10;
};
// A GIF89a of such frames over a global table of `palette` (at most 256 colours, padded with black).
std::string makeGifOf(int width, int height, const std::vector<Color>& palette, const std::vector<GifPatch>& frames);
// A PNG of one colour (uncompressed).
std::string makePng(int width, int height, Color color);
// The same bytes with the picture's declared size changed (the pixels are not), for size checks.
std::string withGifScreenSize(std::string gif, int width, int height);
std::string withPngSize(std::string png, int width, int height);

bool writeFile(const std::string& path, const std::string& bytes);

}  // namespace nook::test
