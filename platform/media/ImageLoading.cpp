/*
 * Takes a picture from a file or from memory to decoded frames, and reports a failure to read,
 * check or decode in the returned LoadedImage. load() does the work on the calling thread, while
 * loadAsync() and decodeAsync() queue it; all three end in decodeInto(), which sets `ok` as its
 * last step. decoderMutex_ makes decodes run one at a time and keeps setDecoder() out meanwhile.
 */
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

LoadedImageRef ImageLoading::run(const std::string& path, ImageFormats expected, bool onWorker) {
  auto out = std::make_shared<LoadedImage>();
  out->path = path;
  std::string bytes;
  if (readRegularFile(path, bytes, out->error, kMaxImageFileBytes)) decodeInto(bytes, expected, *out, onWorker);
  return out;
}

void ImageLoading::decodeInto(std::string_view bytes, ImageFormats expected, LoadedImage& out, bool onWorker) {
  if (!checkImage(bytes, expected, out.info, out.error)) return;
  {
    std::lock_guard lock(decoderMutex_);
    if (!decoder_) {
      out.error = "no picture decoder in this run (the front end installs it)";
      return;
    }
    const bool decoded = decoder_->decode(bytes, out.info, out.image, out.error);
    // Runs after a failed decode too, and under the lock, so the decoder cannot be replaced in
    // between.
    if (onWorker) decoder_->releaseThread();
    if (!decoded) {
      out.image = {};
      if (out.error.empty()) out.error = "the decoder failed";
      return;
    }
  }
  // What came back must be what was checked: every frame the picture's size, no more frames.
  auto& frames = out.image.frames;
  // Fewer frames than counted are accepted, more are not. A 100 x 50 frame must hold exactly 20000
  // bytes.
  bool sound = !frames.empty() && frames.size() <= static_cast<size_t>(out.info.frames);
  for (auto& f : frames) {
    if (!sound) break;
    sound = f && f->width == out.info.width && f->height == out.info.height &&
            f->rgba.size() == static_cast<size_t>(f->width) * f->height * 4;
  }
  if (!sound) {
    out.image = {};
    out.error = "the decoder gave back no usable frames";
    return;
  }
  // Gives every frame a delay: missing ones become 0, surplus ones are cut.
  out.image.delaysMs.resize(frames.size(), 0);
  out.ok = true;
}

LoadedImageRef ImageLoading::load(const std::string& path, ImageFormats expected) { return run(path, expected, false); }

Pending<LoadedImageRef> ImageLoading::loadAsync(const std::string& path, ImageFormats expected) {
  return enqueue([this, path, expected] { return run(path, expected, kJobsOnWorker); });
}

Pending<LoadedImageRef> ImageLoading::decodeAsync(std::string bytes, ImageFormats expected, std::string name) {
  // Shared because std::function copies its callable; copying the job then does not copy the
  // picture's bytes.
  auto text = std::make_shared<std::string>(std::move(bytes));
  return enqueue([this, text, expected, name = std::move(name)] {
    auto out = std::make_shared<LoadedImage>();
    out->path = name;
    decodeInto(*text, expected, *out, kJobsOnWorker);
    return LoadedImageRef(out);
  });
}

}  // namespace nook
