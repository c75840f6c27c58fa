/*
 * Builds GIF and PNG files in memory as byte strings and can write them to disk. A GIF is put
 * together block by block, with the frame pixels packed by the LZW helper, while a PNG fills an
 * RGB picture and hands it to the platform's encoder. The size patches overwrite header fields at
 * fixed offsets, so the declared size no longer matches the pixel data.
 */
#include "tests/support/PictureFiles.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/services/Screen.h"

namespace nook::test {

namespace {

uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// GIF stores numbers low byte first: 300 becomes 0x2C 0x01.
void put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

// 9-bit codes (minimum code size 8), a clear code before every 250 pixels so that the decoder's
// table stays far from the width change.
std::string lzwSolid(int pixels, uint8_t index) {
  std::vector<unsigned> codes;
  for (int i = 0; i < pixels; ++i) {
    // 256 is the clear code and 257 below ends the data. After a clear, 250 pixels add at most 249
    // entries from 258 on, reaching 506, short of the 512 where codes would grow to 10 bits.
    if (i % 250 == 0) codes.push_back(256);
    codes.push_back(index);
  }
  codes.push_back(257);
  std::string packed;
  uint32_t acc = 0;
  int bits = 0;
  for (unsigned c : codes) {
    // Codes are packed from the lowest bit up. At most 7 bits are left over from the previous
    // code, so the accumulator never holds more than 16.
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
  // Data goes out in blocks of at most 255 bytes, each led by its length: 300 bytes become 255 and
  // 45. A zero length ends the list.
  for (size_t at = 0; at < packed.size(); at += 255) {
    size_t n = std::min<size_t>(255, packed.size() - at);
    out += static_cast<char>(n);
    out += packed.substr(at, n);
  }
  out += '\0';
  return out;
}

}  // namespace

std::string makeGif(int width, int height, const std::vector<GifFrame>& frames) {
  std::string out = "GIF89a";
  put16(out, static_cast<unsigned>(width));
  put16(out, static_cast<unsigned>(height));
  out += static_cast<char>(0xF7);  // a global table of 256 colours
  out += '\0';
  out += '\0';
  for (int i = 0; i < 256; ++i) {
    // Table entry i is the colour of frame i, and unused entries are black. Frames beyond the
    // 256th share index 255.
    Color c = i < static_cast<int>(frames.size()) ? frames[i].color : Color{0, 0, 0, 1};
    out += static_cast<char>(channel(c.r));
    out += static_cast<char>(channel(c.g));
    out += static_cast<char>(channel(c.b));
  }
  // The length is given because the literal contains zero bytes, which would otherwise cut it
  // short.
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
    out += lzwSolid(width * height, static_cast<uint8_t>(std::min<size_t>(f, 255)));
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

// The screen size follows the six signature bytes. The frames keep their own sizes.
std::string withGifScreenSize(std::string gif, int width, int height) {
  std::string size;
  put16(size, static_cast<unsigned>(width));
  put16(size, static_cast<unsigned>(height));
  return gif.replace(6, 4, size);
}

// Width and height sit at offsets 16 and 20, after the 8-byte signature and the chunk's length and
// type, high byte first. The input must hold at least 24 bytes.
std::string withPngSize(std::string png, int width, int height) {
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>((static_cast<uint32_t>(width) >> (24 - 8 * i)) & 0xFF);
    png[20 + i] = static_cast<char>((static_cast<uint32_t>(height) >> (24 - 8 * i)) & 0xFF);
  }
  return png;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace nook::test
