/*
 * Judges a picture by its bytes alone and fills an ImageInfo with format, size and frame count.
 * checkImage() calls inspectImage(), which picks the PNG or GIF reader by the leading signature
 * and then applies the limit on decoded bytes; checkImage() adds the test of the expected formats.
 * The GIF reader moves a GifCursor through the file, making sure bytes exist before reading them.
 * The first failed test ends the work with its reason in `error`, and `out` is left blank.
 */
#include "platform/media/ImageCheck.h"

#include <cctype>

namespace nook {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Highest byte first: 00 00 01 00 gives 256. Going through unsigned char keeps a byte such as 0x89
// from turning negative and filling the upper bits. Nothing is bounds-checked here, so the caller
// must know that four bytes follow `at`.
uint32_t be32(std::string_view b, size_t at) {
  auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}
unsigned le16(std::string_view b, size_t at) {
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8);
}

// The first bytes of a file that is not a picture, for the message ("<!DOCTYPE html>").
std::string preview(std::string_view bytes) {
  // Stops at a line end or after 12 characters, so "<!DOCTYPE html>" comes out as "<!DOCTYPE ht".
  // Unprintable bytes become '?' to keep the message readable.
  std::string s;
  for (size_t i = 0; i < bytes.size() && s.size() < 12; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\n' || c == '\r') break;
    s += std::isprint(c) ? static_cast<char>(c) : '?';
  }
  return s;
}

std::string sizeText(uint64_t w, uint64_t h) { return std::to_string(w) + " x " + std::to_string(h); }

// Compares in 64 bits, so a PNG width near 2^32 is refused as too large before anything casts it
// to int. A side of exactly 4096 passes.
bool sideFits(uint64_t w, uint64_t h, const char* what, std::string& error) {
  if (w == 0 || h == 0) {
    error = std::string(what) + " of " + sizeText(w, h) + " pixels is empty";
    return false;
  }
  if (w > kMaxImageSide || h > kMaxImageSide) {
    error = std::string(what) + " of " + sizeText(w, h) + " pixels is larger than " +
            sizeText(kMaxImageSide, kMaxImageSide);
    return false;
  }
  return true;
}

bool inspectPng(std::string_view b, ImageInfo& out, std::string& error) {
  // Signature, then the IHDR chunk: length 13, "IHDR", width, height (big-endian).
  if (b.size() < 8 + 8 + 13 || be32(b, 8) != 13 || b.substr(12, 4) != "IHDR") {
    error = "a broken PNG file (no image header)";
    return false;
  }
  // Width sits at byte 16: 8 bytes of signature, 4 of chunk length, 4 of chunk type. Later chunks
  // are not looked at.
  uint32_t w = be32(b, 16), h = be32(b, 20);
  if (!sideFits(w, h, "a picture", error)) return false;
  out = ImageInfo{ImageFormat::Png, static_cast<int>(w), static_cast<int>(h), 1};
  return true;
}

// A cursor over a GIF's blocks; each step returns false with what is wrong in `error`.
struct GifCursor {
  std::string_view b;
  // Never passes b.size(); need() relies on this, as its subtraction would otherwise wrap round to
  // a huge number.
  size_t at;
  std::string& error;
  unsigned screenWidth = 0, screenHeight = 0;

  bool need(size_t n, const char* where) {
    if (b.size() - at >= n) return true;
    error = std::string("a broken GIF file (it ends inside ") + where + ")";
    return false;
  }
  bool skipColourTable(unsigned char packed, const char* where) {
    if (!(packed & 0x80)) return true;
    // The low three bits give the table size: 0 means 2 colours (6 bytes), 7 means 256 colours
    // (768 bytes).
    size_t table = 3u * (2u << (packed & 7));
    if (!need(table, where)) return false;
    at += table;
    return true;
  }
  bool skipSubBlocks(const char* where) {
    for (;;) {
      if (!need(1, where)) return false;
      // Each sub-block is a length byte and that many data bytes, and a length of 0 ends the
      // chain: 02 AA BB 00 moves the cursor by 4.
      size_t n = static_cast<unsigned char>(b[at++]);
      if (n == 0) return true;
      if (!need(n, where)) return false;
      at += n;
    }
  }
  // An image descriptor (after its 0x2C), its colour table and its data: frame `index` (from 1).
  bool frame(int index) {
    if (!need(9, "a frame")) return false;
    const unsigned left = le16(b, at), top = le16(b, at + 2), w = le16(b, at + 4), h = le16(b, at + 6);
    const unsigned char packed = static_cast<unsigned char>(b[at + 8]);
    at += 9;
    if (!sideFits(w, h, "a frame", error)) return false;
    // Frames are drawn on the screen: one reaching past it would be decoded at a size nobody checked.
    if (left + w > screenWidth || top + h > screenHeight) {
      // On a screen 100 wide, a frame at left 60 with width 50 reaches 110 and is refused, though
      // 50 alone would fit.
      error = "frame " + std::to_string(index) + " reaches " + sizeText(left + w, top + h) +
              ", beyond the picture's " + sizeText(screenWidth, screenHeight);
      return false;
    }
    if (!skipColourTable(packed, "a frame's colour table") || !need(1, "a frame")) return false;
    const unsigned codeSize = static_cast<unsigned char>(b[at++]);
    // LZW codes start one bit wider than this value and GIF allows at most 12 bits, hence the
    // upper bound of 11.
    if (codeSize < 2 || codeSize > 11) {
      error = "a broken GIF file (code size " + std::to_string(codeSize) + " in frame " +
              std::to_string(index) + ")";
      return false;
    }
    return skipSubBlocks("a frame");
  }
};

// Walks the GIF's blocks (header, colour tables, extensions, image descriptors and their data
// sub-blocks) without decompressing anything, counting the frames and checking each frame's place.
bool inspectGif(std::string_view b, ImageInfo& out, std::string& error) {
  // The cursor starts after the 6-byte "GIF87a" or "GIF89a", which inspectImage() has already
  // matched.
  GifCursor g{b, 6, error};
  if (!g.need(7, "the screen descriptor")) return false;
  const unsigned width = le16(b, g.at), height = le16(b, g.at + 2);
  g.screenWidth = width;
  g.screenHeight = height;
  const unsigned char packed = static_cast<unsigned char>(b[g.at + 4]);
  g.at += 7;
  if (!sideFits(width, height, "a picture", error) || !g.skipColourTable(packed, "the colour table"))
    return false;
  int frames = 0;
  for (;;) {
    if (g.at == b.size()) {
      // Many encoders leave out the trailer; what came before is whole.
      if (frames > 0) break;
      error = "a broken GIF file (no frame)";
      return false;
    }
    const unsigned char block = static_cast<unsigned char>(b[g.at++]);
    if (block == 0x3B) {  // trailer
      if (frames > 0) break;
      error = "a broken GIF file (no frame)";
      return false;
    }
    if (block == 0x21) {       // extension: label, then sub-blocks
      if (!g.need(1, "an extension")) return false;
      // The label is passed over unread, so an extension of any kind is accepted as long as its
      // sub-blocks are whole.
      ++g.at;
      if (!g.skipSubBlocks("an extension")) return false;
      continue;
    }
    if (block != 0x2C) {
      error = "a broken GIF file (unknown block " + std::to_string(block) + " at byte " +
              std::to_string(g.at - 1) + ")";
      return false;
    }
    if (!g.frame(frames + 1)) return false;
    // Frame 500 still passes; frame 501 ends the walk, so a long file is not read to its end.
    if (++frames > kMaxImageFrames) {
      error = "more than " + std::to_string(kMaxImageFrames) + " frames";
      return false;
    }
  }
  out = ImageInfo{ImageFormat::Gif, static_cast<int>(width), static_cast<int>(height), frames};
  return true;
}

}  // namespace

const char* formatName(ImageFormat f) {
  switch (f) {
    case ImageFormat::Png:
      return "PNG";
    case ImageFormat::Gif:
      return "GIF";
    default:
      return "unknown";
  }
}

bool inspectImage(std::string_view bytes, ImageInfo& out, std::string& error) {
  out = ImageInfo{};
  bool ok = false;
  if (bytes.empty()) {
    error = "the file is empty";
    return false;
  }
  // The explicit length is needed because the signature array has no terminating zero.
  if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view(reinterpret_cast<const char*>(kPngSignature), 8))
    ok = inspectPng(bytes, out, error);
  else if (bytes.size() >= 6 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a"))
    ok = inspectGif(bytes, out, error);
  else {
    error = "not a PNG or GIF file (it starts with \"" + preview(bytes) + "\")";
    return false;
  }
  if (!ok) return false;
  // A 4096 x 4096 frame takes 64 MiB, so four such frames just fit in 256 MiB and a fifth is
  // refused.
  if (out.decodedBytes() > kMaxDecodedBytes) {
    error = std::to_string(out.frames) + " frames of " + sizeText(out.width, out.height) + " pixels would take " +
            std::to_string(out.decodedBytes() >> 20) + " MiB, more than " + std::to_string(kMaxDecodedBytes >> 20) +
            " MiB";
    out = ImageInfo{};
    return false;
  }
  return true;
}

bool checkImage(std::string_view bytes, ImageFormats expected, ImageInfo& out, std::string& error) {
  if (!inspectImage(bytes, out, error)) return false;
  if (!allows(expected, out.format)) {
    // Lists the expected formats for the message, such as "PNG or GIF"; an empty set reads "no
    // picture".
    std::string want;
    if (allows(expected, ImageFormat::Png)) want = "PNG";
    if (allows(expected, ImageFormat::Gif)) want += want.empty() ? "GIF" : " or GIF";
    error = std::string("a ") + formatName(out.format) + " file where " + (want.empty() ? "no picture" : want) +
            " is expected";
    out = ImageInfo{};
    return false;
  }
  return true;
}

}  // namespace nook
