// Pictures loaded in the background on one worker thread (builds with threads).
#include "platform/media/ImageLoading.h"

namespace nook {

const bool ImageLoading::kJobsOnWorker = true;

ImageLoading::~ImageLoading() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(queueMutex_);
    stopping_ = true;
    dropped.swap(queue_);
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ImageLoading::inputSnapshot() {}  // the worker hands its results over by itself

Pending<LoadedImageRef> ImageLoading::enqueue(std::function<LoadedImageRef()> job) {
  Pending<LoadedImageRef> done;
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back([job = std::move(job), done] { done.resolve(job()); });
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  }
  wake_.notify_one();
  return done;
}

void ImageLoading::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(queueMutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job();
  }
}

}  // namespace nook
