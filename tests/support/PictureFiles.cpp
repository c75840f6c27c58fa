/*
 * Builds GIF and PNG files as byte strings in memory, for callers to patch or write to disk. Both
 * GIF builders write the header, a full 256-entry palette and then a control block, a descriptor
 * and LZW data for each frame, sharing the same helpers for little-endian numbers, palettes and
 * pixel codes. PNG output goes through a Picture and encodePngUncompressed. The size patchers
 * overwrite header bytes at fixed offsets, so they expect a complete file of the matching format.
 */
#include "tests/support/PictureFiles.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/services/Screen.h"

namespace nook::test {

namespace {

uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Low byte first, as GIF stores its numbers: 300 becomes 0x2C 0x01.
void put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

// 9-bit codes (minimum code size 8), a clear code before every 250 pixels so that the decoder's
// table stays far from the width change.
std::string lzwIndexes(const std::vector<uint8_t>& indexes) {
  std::vector<unsigned> codes;
  for (size_t i = 0; i < indexes.size(); ++i) {
    // A decoder adds an entry for each code after the first following a clear, starting at 258. So
    // 250 pixels fill 258 to 506, short of 512, where codes would widen to 10 bits.
    if (i % 250 == 0) codes.push_back(256);
    codes.push_back(indexes[i]);
  }
  codes.push_back(257);
  std::string packed;
  uint32_t acc = 0;
  int bits = 0;
  for (unsigned c : codes) {
    // Codes are packed from the lowest bit up. At most 7 bits are left over from the previous
    // code, so acc never holds more than 16.
    acc |= c << bits;
    bits += 9;
    while (bits >= 8) {
      packed += static_cast<char>(acc & 0xFF);
      acc >>= 8;
      bits -= 8;
    }
  }
  if (bits > 0) packed += static_cast<char>(acc & 0xFF);
  std::string out(1, static_cast<char>(8));
  // Data goes out in sub-blocks, each led by its length in one byte: 300 packed bytes become
  // blocks of 255 and 45. The zero length after the loop ends the list.
  for (size_t at = 0; at < packed.size(); at += 255) {
    size_t n = std::min<size_t>(255, packed.size() - at);
    out += static_cast<char>(n);
    out += packed.substr(at, n);
  }
  out += '\0';
  return out;
}

std::string lzwSolid(int pixels, uint8_t index) { return lzwIndexes(std::vector<uint8_t>(static_cast<size_t>(pixels), index)); }

void putPalette(std::string& out, const std::vector<Color>& palette) {
  for (size_t i = 0; i < 256; ++i) {
    // The header promises 256 entries, so exactly 768 bytes must follow it whatever the palette's
    // size.
    Color c = i < palette.size() ? palette[i] : Color{0, 0, 0, 1};
    out += static_cast<char>(channel(c.r));
    out += static_cast<char>(channel(c.g));
    out += static_cast<char>(channel(c.b));
  }
}

}  // namespace

std::string makeGif(int width, int height, const std::vector<GifFrame>& frames) {
  std::string out = "GIF89a";
  put16(out, static_cast<unsigned>(width));
  put16(out, static_cast<unsigned>(height));
  out += static_cast<char>(0xF7);  // a global table of 256 colours
  out += '\0';
  out += '\0';
  std::vector<Color> palette;
  for (const GifFrame& f : frames) palette.push_back(f.color);
  putPalette(out, palette);
  // The explicit length keeps the zero bytes, at which a plain C string would stop. The zero loop
  // count means repeat forever.
  out += std::string("\x21\xFF\x0B" "NETSCAPE2.0" "\x03\x01\x00\x00\x00", 19);
  for (size_t f = 0; f < frames.size(); ++f) {
    out += std::string("\x21\xF9\x04\x04", 4);  // graphic control: leave the frame in place
    put16(out, static_cast<unsigned>(frames[f].delayCentiseconds));
    out += '\0';
    out += '\0';
    out += '\x2C';
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<unsigned>(width));
    put16(out, static_cast<unsigned>(height));
    out += '\0';
    // Frame f uses palette entry f; the cap stops the cast from wrapping back to 0.
    out += lzwSolid(width * height, static_cast<uint8_t>(std::min<size_t>(f, 255)));
  }
  out += '\x3B';
  return out;
}

std::string makeGifOf(int width, int height, const std::vector<Color>& palette, const std::vector<GifPatch>& frames) {
  std::string out = "GIF89a";
  put16(out, static_cast<unsigned>(width));
  put16(out, static_cast<unsigned>(height));
  out += static_cast<char>(0xF7);
  out += '\0';
  out += '\0';
  putPalette(out, palette);
  for (const GifPatch& f : frames) {
    out += std::string("\x21\xF9\x04", 3);
    // Disposal sits in bits 2 to 4 and the transparency flag in bit 0: disposal 2 with a
    // transparent index gives 9. With the flag clear, the index written below is ignored.
    out += static_cast<char>((f.disposal & 7) << 2 | (f.transparent >= 0 ? 1 : 0));
    put16(out, static_cast<unsigned>(f.delayCentiseconds));
    out += static_cast<char>(f.transparent >= 0 ? f.transparent : 0);
    out += '\0';
    out += '\x2C';
    put16(out, static_cast<unsigned>(f.left));
    put16(out, static_cast<unsigned>(f.top));
    put16(out, static_cast<unsigned>(f.width));
    put16(out, static_cast<unsigned>(f.height));
    out += static_cast<char>(f.interlaced ? 0x40 : 0);
    std::vector<uint8_t> stored;
    if (!f.interlaced) {
      stored = f.indexes;
    } else {
      // Interlaced rows are stored in four passes; a height of 8 gives 0, 4, 2, 6, 1, 3, 5, 7.
      // Here indexes must hold at least width * height entries.
      for (auto [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
        for (int y = start; y < f.height; y += step)
          stored.insert(stored.end(), f.indexes.begin() + y * f.width, f.indexes.begin() + (y + 1) * f.width);
    }
    out += lzwIndexes(stored);
  }
  out += '\x3B';
  return out;
}

std::string makePng(int width, int height, Color color) {
  Picture p;
  p.width = width;
  p.height = height;
  p.rgb.resize(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < p.rgb.size(); i += 3) {
    p.rgb[i] = channel(color.r);
    p.rgb[i + 1] = channel(color.g);
    p.rgb[i + 2] = channel(color.b);
  }
  auto bytes = encodePngUncompressed(p);
  return std::string(bytes.begin(), bytes.end());
}

std::string withGifScreenSize(std::string gif, int width, int height) {
  std::string size;
  put16(size, static_cast<unsigned>(width));
  put16(size, static_cast<unsigned>(height));
  // The screen size follows the six signature bytes. Four bytes replace four, so nothing after
  // them moves.
  return gif.replace(6, 4, size);
}

std::string withPngSize(std::string png, int width, int height) {
  for (int i = 0; i < 4; ++i) {
    // Width starts at 16, after the 8-byte signature and the IHDR length and type, with height at
    // 20. PNG stores both high byte first.
    png[16 + i] = static_cast<char>((static_cast<uint32_t>(width) >> (24 - 8 * i)) & 0xFF);
    png[20 + i] = static_cast<char>((static_cast<uint32_t>(height) >> (24 - 8 * i)) & 0xFF);
  }
  return png;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also ends here as false, since writing to a failed stream does nothing.
  return static_cast<bool>(f);
}

}  // namespace nook::test
