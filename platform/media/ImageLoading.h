#pragma once
// Reading picture files of the data folder (or any local path): the file is read whole, checked
// (format, size, frames: ImageCheck.h) and only then decoded, either at once on the main thread or
// on the run's one image worker thread, whose result comes back as a Pending. Downloaded bytes are
// checked and decoded the same way before anything keeps them. Installed with every
// engine; without a decoder (a run with no front end) every load fails with a clear error.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/base/Pending.h"
#include "platform/media/ImageDecoder.h"
#include "platform/scene/Engine.h"

namespace nook {

struct LoadedImage {
  std::string path;
  bool ok = false;
  std::string error;  // what went wrong, without the path
  ImageInfo info;
  DecodedImage image;

  // "cannot use the picture PATH: ERROR"
  std::string message() const;
};
using LoadedImageRef = std::shared_ptr<const LoadedImage>;

class ImageLoading : public EngineSystem {
 public:
  explicit ImageLoading(Engine&) {}
  ~ImageLoading() override;

  static ImageLoading& current();  // the running engine's

  // The front end installs its decoder and takes it away before it shuts the library down; taking
  // it waits for a decode in progress to end.
  void setDecoder(std::shared_ptr<ImageDecoder> decoder);
  bool hasDecoder() const;

  // Reads, checks and decodes `path` now (main thread). The result always comes back; `ok` says.
  LoadedImageRef load(const std::string& path, ImageFormats expected);
  // The same on the worker thread; where there are no threads, in slices of each frame's start.
  Pending<LoadedImageRef> loadAsync(const std::string& path, ImageFormats expected);
  // Checks and decodes bytes not yet in a file (a download) on the worker thread; `name` stands for
  // the path in the result.
  Pending<LoadedImageRef> decodeAsync(std::string bytes, ImageFormats expected, std::string name);

  // Where there are no threads, the queued loads run here, in order, a slice of each frame.
  void inputSnapshot() override;

 private:
  LoadedImageRef run(const std::string& path, ImageFormats expected, bool onWorker);
  void decodeInto(std::string_view bytes, ImageFormats expected, LoadedImage& out, bool onWorker);
  Pending<LoadedImageRef> enqueue(std::function<LoadedImageRef()> job);
  // Whether queued jobs run on a thread of their own (the decoder then lets go of what it keeps per
  // thread); false where they run inline on the main thread. Set by the back end's file.
  static const bool kJobsOnWorker;
  void work();

  mutable std::mutex decoderMutex_;  // held while decoding, so a decoder is never taken mid-call
  std::shared_ptr<ImageDecoder> decoder_;
  std::mutex queueMutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace nook
