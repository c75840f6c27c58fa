/*
 * Decodes a GIF held in memory into whole RGBA screens, one for each frame; giflib unpacks the
 * data and the composing is done here. decodeGif checks sizes and memory, then a GifDecode opens
 * the file and walks its records. An extension may set the control block; an image descriptor
 * leads to a frame that is read as colour indexes, drawn on the Canvas and copied out. The control
 * block holds for one frame and is then reset, while the Canvas remembers that frame's disposal,
 * which is carried out only when another frame arrives.
 */
#include "platform/sdl/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace nook {

namespace {

// `at` never passes the end of `bytes`, since readBytes clamps each step; the subtraction there
// relies on it not to wrap.
struct Reader {
  std::string_view bytes;
  size_t at = 0;
};

// giflib calls this for its input. At the end of the bytes it returns a short count, down to 0,
// from which giflib knows that the data has run out.
int readBytes(GifFileType* gif, GifByteType* into, int wanted) {
  auto* r = static_cast<Reader*>(gif->UserData);
  if (wanted <= 0) return 0;
  const size_t n = std::min(static_cast<size_t>(wanted), r->bytes.size() - r->at);
  std::memcpy(into, r->bytes.data() + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}

// Closes the file however the decode ends.
struct OpenGif {
  GifFileType* gif = nullptr;
  ~OpenGif() {
    int ignored = 0;
    if (gif) DGifCloseFile(gif, &ignored);
  }
};

// GifErrorString gives null for a code it does not know, so the bare number is shown then.
std::string broken(int code) {
  const char* what = GifErrorString(code);
  return std::string("a broken GIF file (") + (what ? what : "error " + std::to_string(code)) + ")";
}

std::string sizeText(long w, long h) { return std::to_string(w) + " x " + std::to_string(h); }

// Rows in the order the file stores them: interlaced frames in four passes.
void rowOrder(int height, bool interlaced, std::vector<int>& rows) {
  rows.clear();
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return;
  }
  // A frame 10 rows high comes as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9: each row once. In a
  // very low frame the later passes are simply empty.
  constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
}

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

// The screen the frames are drawn on, and what the last frame asks to be done before the next.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), rgba_(static_cast<size_t>(width) * height * 4, 0) {}

  // Must run before draw for the same frame: it works from the disposal and rectangle that the
  // previous draw left behind.
  void beforeFrame(const GraphicsControlBlock& next) {
    // The old frame's rectangle goes back to transparent, not to the background colour the GIF
    // names.
    if (disposal_ == DISPOSE_BACKGROUND) {
      for (int y = last_.top; y < last_.top + last_.height; ++y)
        std::fill_n(pixel(last_.left, y), static_cast<size_t>(last_.width) * 4, uint8_t{0});
    } else if (disposal_ == DISPOSE_PREVIOUS && saved_.size() == rgba_.size()) {
      rgba_ = saved_;
    }
    // Saved after the disposal above and before the frame is drawn, so that undoing the frame
    // brings back exactly the screen it was drawn on.
    if (next.DisposalMode == DISPOSE_PREVIOUS) saved_ = rgba_;
  }

  // Indexes out of the colour table, like the transparent one, leave the screen as it was.
  void draw(const Rect& r, const std::vector<GifPixelType>& indexes, const ColorMapObject* map,
            const GraphicsControlBlock& control) {
    // Without a colour table the count is 0, every index is skipped and `map` is never
    // dereferenced.
    const int colours = map ? map->ColorCount : 0;
    for (int y = 0; y < r.height; ++y) {
      const GifPixelType* row = indexes.data() + static_cast<size_t>(y) * r.width;
      // Nothing is clipped here: the caller must have checked that the rectangle lies on the
      // screen.
      uint8_t* px = pixel(r.left, r.top + y);
      for (int x = 0; x < r.width; ++x, px += 4) {
        const int i = row[x];
        if (i == control.TransparentColor || i >= colours) continue;
        const GifColorType& c = map->Colors[i];
        px[0] = c.Red;
        px[1] = c.Green;
        px[2] = c.Blue;
        px[3] = 255;
      }
    }
    disposal_ = control.DisposalMode;
    last_ = r;
  }

  const std::vector<uint8_t>& rgba() const { return rgba_; }

 private:
  // Byte offset of a pixel: on a screen 10 wide, (3, 2) is pixel 23 and starts at byte 92.
  uint8_t* pixel(int x, int y) { return rgba_.data() + (static_cast<size_t>(y) * width_ + x) * 4; }

  int width_;
  std::vector<uint8_t> rgba_, saved_;
  int disposal_ = DISPOSAL_UNSPECIFIED;
  Rect last_;
};

GraphicsControlBlock noControl() { return {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR}; }

// An extension block: a graphic control block sets how the next frame is drawn, the rest is skipped.
bool readExtension(GifFileType* gif, GraphicsControlBlock& control, std::string& error) {
  // giflib hands over each sub-block with its length in block[0] and its data from block + 1.
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
    error = broken(gif->Error);
    return false;
  }
  for (bool first = true; block; first = false) {
    // A control block of the wrong length is ignored, as viewers do.
    if (first && code == GRAPHICS_EXT_FUNC_CODE && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_ERROR)
      control = noControl();
    // The sub-blocks are read until giflib returns null, even when unwanted; otherwise the next
    // record type would be read from the middle of this extension.
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
      error = broken(gif->Error);
      return false;
    }
  }
  return true;
}

// One decode: the open file, the screen and the frames so far. Each step returns false with `error`.
class GifDecode {
 public:
  // `info`, `out` and `error` are kept by reference and must outlive this object.
  GifDecode(std::string_view bytes, const ImageInfo& info, DecodedImage& out, std::string& error)
      : reader_{bytes}, info_(info), out_(out), error_(error), canvas_(info.width, info.height) {}

  bool open() {
    int code = 0;
    // giflib keeps the address of reader_, so this object must stay where it is once opened.
    file_.gif = DGifOpen(&reader_, readBytes, &code);
    if (!file_.gif) return fail(broken(code));
    // The canvas was sized from `info` and the frame checks use it too, so the file's own screen
    // has to agree.
    if (file_.gif->SWidth != info_.width || file_.gif->SHeight != info_.height)
      return fail("the GIF's screen of " + sizeText(file_.gif->SWidth, file_.gif->SHeight) + " pixels is not the " +
                  sizeText(info_.width, info_.height) + " checked");
    return true;
  }

  // Blocks up to the trailer.
  bool readAll() {
    GifFileType* gif = file_.gif;
    for (;;) {
      GifRecordType type = UNDEFINED_RECORD_TYPE;
      if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
        // Many encoders leave out the trailer: the file may end after a whole frame.
        if (reader_.at == reader_.bytes.size() && !out_.frames.empty()) return true;
        return fail(broken(gif->Error));
      }
      if (type == TERMINATE_RECORD_TYPE) break;
      if (type == EXTENSION_RECORD_TYPE) {
        if (!readExtension(gif, control_, error_)) return false;
      } else if (type == IMAGE_DESC_RECORD_TYPE) {
        if (!readFrame()) return false;
      } else {
        return fail("a broken GIF file (an unknown block)");
      }
    }
    return !out_.frames.empty() || fail("a broken GIF file (no frame)");
  }

 private:
  bool fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  bool readFrame() {
    GifFileType* gif = file_.gif;
    // Checked before the frame is read, so the memory limit worked out from info.frames holds.
    if (out_.frames.size() >= static_cast<size_t>(info_.frames))
      return fail("more frames than the " + std::to_string(info_.frames) + " checked");
    if (DGifGetImageDesc(gif) == GIF_ERROR) return fail(broken(gif->Error));
    const GifImageDesc& d = gif->Image;
    const Rect r{d.Left, d.Top, d.Width, d.Height};
    // On a screen 100 wide, a frame at left 90 with width 20 would reach 110 and is refused.
    // Canvas::draw depends on this check.
    if (r.width <= 0 || r.height <= 0 || r.left < 0 || r.top < 0 || r.left + r.width > info_.width ||
        r.top + r.height > info_.height)
      return fail("frame " + std::to_string(out_.frames.size() + 1) + " of " + sizeText(r.width, r.height) + " at " +
                  std::to_string(r.left) + ", " + std::to_string(r.top) + " is not within the picture's " +
                  sizeText(info_.width, info_.height));
    indexes_.assign(static_cast<size_t>(r.width) * r.height, 0);
    rowOrder(r.height, d.Interlace, rows_);
    // giflib returns lines in file order; `y` is where each belongs, so the indexes end up top to
    // bottom even when interlaced.
    for (int y : rows_)
      if (DGifGetLine(gif, indexes_.data() + static_cast<size_t>(y) * r.width, r.width) == GIF_ERROR)
        return fail(broken(gif->Error));
    // The order matters: draw replaces the remembered disposal and rectangle that beforeFrame
    // still needs.
    canvas_.beforeFrame(control_);
    // A frame's own colour table goes before the one shared by the file.
    canvas_.draw(r, indexes_, d.ColorMap ? d.ColorMap : gif->SColorMap, control_);
    auto frame = std::make_shared<PixelImage>();
    frame->width = info_.width;
    frame->height = info_.height;
    frame->rgba = canvas_.rgba();
    out_.frames.push_back(std::move(frame));
    // GIF delays are in hundredths of a second: 5 becomes 50 ms. Each frame has its delay at the
    // same index.
    out_.delaysMs.push_back(control_.DelayTime * 10);
    // A control block counts for one frame only; a frame without one must not inherit the last
    // delay or transparent colour.
    control_ = noControl();
    return true;
  }

  // Declared before file_, so it is destroyed after it and is still there while giflib closes the
  // file.
  Reader reader_;
  OpenGif file_;
  const ImageInfo& info_;
  DecodedImage& out_;
  std::string& error_;
  Canvas canvas_;
  GraphicsControlBlock control_ = noControl();
  std::vector<GifPixelType> indexes_;
  std::vector<int> rows_;
};

}  // namespace

bool decodeGif(std::string_view bytes, const ImageInfo& info, DecodedImage& out, std::string& error) {
  out = {};
  if (info.format != ImageFormat::Gif || info.width <= 0 || info.height <= 0 || info.width > kMaxImageSide ||
      info.height > kMaxImageSide || info.frames <= 0 || info.frames > kMaxImageFrames) {
    error = "not a checked GIF file";
    return false;
  }
  // Everything the frames will take is known before the first is decoded.
  const uint64_t screenBytes = uint64_t(info.width) * uint64_t(info.height) * 4u;
  // For example, 100 frames of 500 x 400 take 800,000 bytes each, 80,000,000 in all.
  if (screenBytes * uint64_t(info.frames) > kMaxDecodedBytes) {
    error = std::to_string(info.frames) + " frames of " + sizeText(info.width, info.height) + " pixels are more than " +
            std::to_string(kMaxDecodedBytes >> 20) + " MiB";
    return false;
  }
  GifDecode decode(bytes, info, out, error);
  if (decode.open() && decode.readAll()) return true;
  // Frames decoded before the failure are dropped here.
  out = {};
  return false;
}

}  // namespace nook
