/*
 * Reads pixels, captures the frame and encodes pictures as PNG. Screen passes the work to the
 * functions installed on it; without a reader capture() fails with a reason, and without an
 * encoder encodePng() uses the plain one here. That one builds the file chunk by chunk in memory,
 * storing the pixels uncompressed inside a valid zlib stream.
 */
#include "platform/services/Screen.h"

#include <array>
#include <stdexcept>

namespace nook {

Color Picture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("pixel outside the image");
  const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
}

namespace {

// The table is built once, on the first call. Complementing on entry and exit is part of PNG's
// CRC, and also lets an earlier result be passed as `crc` to continue over more data.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  // Most significant byte first, as PNG and the zlib checksum need: 258 becomes 0, 0, 1, 2.
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so the start is noted after the
  // length is written.
  size_t from = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(&out[from], out.size() - from));
}

}  // namespace

std::vector<uint8_t> encodePngUncompressed(const Picture& image) {
  if (image.empty() || image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3)
    throw std::invalid_argument("image has no pixels or the wrong number of them");
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(image.width));
  put32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  chunk(out, "IHDR", header);

  // Rows with filter type 0, in a zlib stream of stored deflate blocks.
  size_t row = static_cast<size_t>(image.width) * 3;
  std::vector<uint8_t> raw;
  raw.reserve((row + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), image.rgb.begin() + y * row, image.rgb.begin() + (y + 1) * row);
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  for (size_t at = 0; at < raw.size();) {
    // A stored block has a 16-bit length, so 100000 bytes become blocks of 65535 and 34465, and
    // only the second carries the final flag.
    size_t n = std::min<size_t>(65535, raw.size() - at);
    bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    // Deflate wants the length low byte first, followed by its complement, unlike the big-endian
    // fields around it.
    z.push_back(static_cast<uint8_t>(n & 0xFF));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n & 0xFF));
    z.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    at += n;
    if (last) break;
  }
  // Adler-32 over the uncompressed bytes, filter bytes included. Reducing at each step keeps both
  // sums below 65521, so each fits its 16-bit half.
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

Screen& Screen::current() {
  auto* s = Engine::current().system<Screen>();
  if (!s) throw std::logic_error("the engine has no screen");
  return *s;
}

bool Screen::capture(Picture& out, std::string& error) const {
  if (!reader_) {
    error = "nothing is drawn in this run (no front end)";
    return false;
  }
  return reader_(out, error);
}

bool Screen::encodePng(const Picture& image, std::vector<uint8_t>& out, std::string& error) const {
  // Checked here so that an installed encoder gets a picture of consistent size, and so that the
  // plain one, which throws on a bad size, is not reached with it.
  if (image.empty() || image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
    error = "image has no pixels or the wrong number of them";
    return false;
  }
  if (encoder_) return encoder_(image, out, error);
  out = encodePngUncompressed(image);
  return true;
}

}  // namespace nook
