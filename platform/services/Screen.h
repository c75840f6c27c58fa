#pragma once
// The screen as the game sees it: its size in pixels, a capture of the frame drawn so far (call it
// at the end of a frame, after drawing) and PNG encoding. The front end supplies the pixels; without
// one (plain headless runs) there is nothing to capture and capture() says so.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Types.h"

namespace nook {

// 24-bit RGB pixels, rows top to bottom, no padding.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;

  bool empty() const { return width <= 0 || height <= 0; }
  // Colour of one pixel (alpha 1); (0,0) is the top-left corner.
  Color pixel(int x, int y) const;
};

// PNG bytes of an image (RGB, 8 bits a channel). A plain encoder without compression; the front end
// installs a compressing one on the Screen.
std::vector<uint8_t> encodePngUncompressed(const Picture& image);

class Screen : public EngineSystem {
 public:
  using FrameReader = std::function<bool(Picture& out, std::string& error)>;
  using PngEncoder = std::function<bool(const Picture& image, std::vector<uint8_t>& out, std::string& error)>;

  explicit Screen(Engine&) {}
  static Screen& current();

  // --- set by the front end
  void setFrameReader(FrameReader reader) { reader_ = std::move(reader); }
  void setPngEncoder(PngEncoder encoder) { encoder_ = std::move(encoder); }
  void setSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  // Pixel size of the screen (the reference canvas when nothing is drawn).
  int width() const { return width_; }
  int height() const { return height_; }
  bool canCapture() const { return static_cast<bool>(reader_); }
  // The pixels drawn so far in this frame.
  bool capture(Picture& out, std::string& error) const;
  bool encodePng(const Picture& image, std::vector<uint8_t>& out, std::string& error) const;

 private:
  FrameReader reader_;
  PngEncoder encoder_;
  int width_ = static_cast<int>(kCanvasWidth);
  int height_ = static_cast<int>(kCanvasHeight);
};

}  // namespace nook
