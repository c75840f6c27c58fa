// Pictures "loaded in the background" where there are no threads: the queued loads run in order on
// the main thread, at the start of each frame, for at most a few milliseconds a frame (at least one
// load), so the results and their order are the worker's.
#include "platform/media/ImageLoading.h"

#include <emscripten.h>

namespace nook {
namespace {
constexpr double kSliceMs = 6.0;
}

const bool ImageLoading::kJobsOnWorker = false;

ImageLoading::~ImageLoading() { queue_.clear(); }

Pending<LoadedImageRef> ImageLoading::enqueue(std::function<LoadedImageRef()> job) {
  Pending<LoadedImageRef> done;
  queue_.push_back([job = std::move(job), done] { done.resolve(job()); });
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
