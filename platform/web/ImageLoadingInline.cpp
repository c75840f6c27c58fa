// Pictures "loaded in the background" where there are no threads: the queued loads run in order on
// the main thread, at the start of each frame, for at most a few milliseconds a frame (at least one
// load), so the results and their order are the worker's.
#include "platform/media/ImageLoading.h"

#include <emscripten.h>

namespace nook {
namespace {
constexpr double kSliceMs = 6.0;
}

ImageLoading::~ImageLoading() { queue_.clear(); }

Pending<LoadedImageRef> ImageLoading::loadAsync(const std::string& path, ImageFormats expected) {
  Pending<LoadedImageRef> done;
  queue_.push_back([this, path, expected, done] { done.resolve(run(path, expected)); });
  return done;
}

void ImageLoading::inputSnapshot() {
  const double start = emscripten_get_now();
  while (!queue_.empty()) {
    auto job = std::move(queue_.front());
    queue_.pop_front();
    job();
    if (emscripten_get_now() - start >= kSliceMs) break;
  }
}

void ImageLoading::work() {}

}  // namespace nook
