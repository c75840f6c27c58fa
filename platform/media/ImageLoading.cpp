#include "platform/media/ImageLoading.h"

#include <stdexcept>

#include "platform/base/JsonFile.h"

namespace nook {

std::string LoadedImage::message() const { return "cannot use the picture " + path + ": " + error; }

ImageLoading& ImageLoading::current() {
  auto* s = Engine::current().system<ImageLoading>();
  if (!s) throw std::logic_error("the running engine has no image loading");
  return *s;
}

void ImageLoading::setDecoder(std::shared_ptr<ImageDecoder> decoder) {
  std::lock_guard lock(decoderMutex_);
  decoder_ = std::move(decoder);
}

bool ImageLoading::hasDecoder() const {
  std::lock_guard lock(decoderMutex_);
  return decoder_ != nullptr;
}

LoadedImageRef ImageLoading::run(const std::string& path, ImageFormats expected) {
  auto out = std::make_shared<LoadedImage>();
  out->path = path;
  std::string bytes;
  if (!readRegularFile(path, bytes, out->error, kMaxImageFileBytes)) return out;
  if (!checkImage(bytes, expected, out->info, out->error)) return out;
  {
    std::lock_guard lock(decoderMutex_);
    if (!decoder_) {
      out->error = "no picture decoder in this run (the front end installs it)";
      return out;
    }
    if (!decoder_->decode(bytes, out->info, out->image, out->error)) {
      out->image = {};
      if (out->error.empty()) out->error = "the decoder failed";
      return out;
    }
  }
  // What came back must be what was checked.
  auto& frames = out->image.frames;
  uint64_t total = 0;
  bool sound = !frames.empty() && frames.size() <= static_cast<size_t>(kMaxImageFrames);
  for (auto& f : frames) {
    if (!sound) break;
    sound = f && f->width > 0 && f->height > 0 && f->width <= kMaxImageSide && f->height <= kMaxImageSide &&
            f->rgba.size() == static_cast<size_t>(f->width) * f->height * 4;
    if (sound) total += f->rgba.size();
  }
  if (!sound || total > kMaxDecodedBytes) {
    out->image = {};
    out->error = "the decoder gave back no usable frames";
    return out;
  }
  out->image.delaysMs.resize(frames.size(), 0);
  out->ok = true;
  return out;
}

LoadedImageRef ImageLoading::load(const std::string& path, ImageFormats expected) { return run(path, expected); }

}  // namespace nook
