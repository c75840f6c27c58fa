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
// A PNG of one colour (uncompressed).
std::string makePng(int width, int height, Color color);
// The same bytes with the picture's declared size changed (the pixels are not), for size checks.
std::string withGifScreenSize(std::string gif, int width, int height);
std::string withPngSize(std::string png, int width, int height);

bool writeFile(const std::string& path, const std::string& bytes);

}  // namespace nook::test
