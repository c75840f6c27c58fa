#pragma once
// What an image file is, read from its header and block structure without decoding a pixel. Image
// decoders have a history of faults on hostile files, so every picture that comes from outside the
// content (downloads, the data folder) is checked here first and decoded only when it is one of the
// expected formats within the limits below.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nook {

inline constexpr int kMaxImageSide = 4096;   // pixels, either way
inline constexpr int kMaxImageFrames = 500;  // frames of an animation
// All frames of one picture once decoded (RGBA, 4 bytes a pixel). Within the two limits above a GIF
// could still ask for 32 GiB; nothing the game shows needs more than this.
inline constexpr std::uint64_t kMaxDecodedBytes = std::uint64_t{256} << 20;
// Image files are read whole before they are checked.
inline constexpr std::uintmax_t kMaxImageFileBytes = std::uintmax_t{64} << 20;

enum class ImageFormat { Unknown = 0, Png = 1, Gif = 2 };
// A set of formats: ImageFormats::png | ImageFormats::gif.
using ImageFormats = unsigned;
namespace image_formats {
inline constexpr ImageFormats png = 1u << static_cast<int>(ImageFormat::Png);
inline constexpr ImageFormats gif = 1u << static_cast<int>(ImageFormat::Gif);
inline constexpr ImageFormats any = png | gif;
}  // namespace image_formats
inline bool allows(ImageFormats set, ImageFormat f) { return (set & (1u << static_cast<int>(f))) != 0; }
const char* formatName(ImageFormat f);  // "PNG", "GIF", "unknown"

struct ImageInfo {
  ImageFormat format = ImageFormat::Unknown;
  int width = 0;  // the picture (a GIF's logical screen)
  int height = 0;
  int frames = 0;  // 1 for a PNG

  std::uint64_t decodedBytes() const {
    return std::uint64_t(width) * std::uint64_t(height) * 4u * std::uint64_t(frames);
  }
};

// Reads the format, the size and (for a GIF) the frame count of `bytes`. False, with `error` saying
// why ("not a PNG or GIF file (it starts with \"<!DOCTYPE\")", "5000 x 20 pixels, more than 4096 x
// 4096", "501 frames, more than 500", "the file ends inside a frame"...), when the file is of
// another kind, broken or beyond the limits. The error does not name the file; callers add it.
bool inspectImage(std::string_view bytes, ImageInfo& out, std::string& error);

// inspectImage, and the format must be one of `expected`.
bool checkImage(std::string_view bytes, ImageFormats expected, ImageInfo& out, std::string& error);

}  // namespace nook
