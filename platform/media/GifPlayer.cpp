/*
 * Loads an animated picture in the background and plays it by swapping the sprite of the Image on
 * the same object. LoadGif() checks the request and starts the load, and the routine it returns
 * waits for the result. Either that routine or update() hands the arrived job to finish(), which
 * replaces the frames and shows the first. From then on update() turns engine time into frame
 * changes. One load runs at a time, held in job_, and a failed one leaves the current picture
 * alone.
 */
#include "platform/media/GifPlayer.h"

#include <cmath>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/media/FileSprite.h"
#include "platform/scene/Routine.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/store/DataDirectory.h"
#include "platform/ui/Image.h"

namespace nook {

struct GifPlayer::Job {
  Pending<LoadedImageRef> result;
  bool playAtOnce = true;
  std::weak_ptr<Waiter> waiter;  // the routine that will show the frames, while it lives
};

// Lives exactly as long as the routine's frame, started or not.
struct GifPlayer::Waiter {};

std::string GifPlayer::where() const {
  return "GifPlayer on \"" + (gameObject() ? gameObject()->name() : std::string("?")) + "\"";
}

// Ends without waiting, so a caller can start or await a refused load just like a real one.
Routine GifPlayer::refused() { co_return; }

Routine GifPlayer::awaitJob(Handle<GifPlayer> player, std::shared_ptr<Job> job, std::shared_ptr<Waiter> waiter) {
  // Never within the request's own call: a second request made right after it is refused, however
  // fast the worker was.
  co_await NextFrame{};
  // The copy shares its state with the job's Pending, so the worker's value reaches it.
  Pending<LoadedImageRef> result = job->result;
  co_await result;
  if (GifPlayer* p = player.get()) p->finish(job);
}

Routine GifPlayer::LoadGif(std::string path, bool playAtOnce) {
  // A load whose routine is gone has nobody to show it: once it has arrived it no longer blocks.
  if (job_ && job_->result.ready() && job_->waiter.expired()) finish(job_);
  if (job_) {
    log::warn(where() + ": still loading a picture; " + path + " is not loaded");
    return refused();
  }
  std::string full = path;
  // A relative path must pass the data-folder name check and is resolved there; an absolute path
  // goes to the loader as given.
  if (!path.empty() && !std::filesystem::path(path).is_absolute()) {
    if (std::string why = DataDirectory::checkName(path); !why.empty()) {
      log::error(where() + ": cannot use the picture \"" + path + "\": " + why + "; the picture stays as it was");
      return refused();
    }
    full = Device::current().data().pathOf(path);
  }
  auto job = std::make_shared<Job>();
  job->playAtOnce = playAtOnce;
  job->result = ImageLoading::current().loadAsync(full, image_formats::gif);
  auto waiter = std::make_shared<Waiter>();
  job->waiter = waiter;
  job_ = job;
  return awaitJob(Handle<GifPlayer>(this), job, waiter);
}

void GifPlayer::Load(std::string path) { startCoroutine(LoadGif(std::move(path), true)); }

void GifPlayer::finish(std::shared_ptr<Job> job) {
  // The routine and update() may both deliver the same job; the second finds job_ cleared or
  // replaced and does nothing.
  if (!job || job != job_) return;
  job_.reset();
  const LoadedImageRef& loaded = job->result.value();
  if (!loaded->ok) {
    log::error(where() + ": " + loaded->message() + "; the picture stays as it was");
    loadError_ = loaded->message();
    return;
  }
  loadError_.clear();
  const auto& image = loaded->image;
  const std::string stem = std::filesystem::path(loaded->path).stem().string();
  frames_.clear();
  delaysMs_.clear();
  for (size_t i = 0; i < image.frames.size(); ++i) {
    frames_.push_back(spriteFromPixels(image.frames[i], stem + "#" + std::to_string(i), loaded->path));
    int d = image.delaysMs[i];
    // A too short delay gets the default, not the minimum.
    delaysMs_.push_back(d < kShortestDelayMs ? kDefaultDelayMs : d);
  }
  loadedPath_ = loaded->path;
  elapsed_ = 0.0;
  // Set before show(), which turns playing off again when the object has no Image.
  playing_ = job->playAtOnce;
  show(0);
}

void GifPlayer::show(int index) {
  index_ = index;
  Image* image = gameObject() ? gameObject()->getComponent<Image>() : nullptr;
  if (!image) {
    log::error(where() + ": no Image on the object to show the frames of " + loadedPath_);
    playing_ = false;
    return;
  }
  image->sprite = frames_[static_cast<size_t>(index)];
}

void GifPlayer::Play() {
  if (frames_.empty()) return;
  // A one-shot animation resting on its last frame restarts; otherwise playback resumes from the
  // current frame.
  if (!loop && index_ == frameCount() - 1) {
    elapsed_ = 0.0;
    show(0);
  }
  playing_ = true;
}

void GifPlayer::Stop() { playing_ = false; }

void GifPlayer::start() {
  if (!file.empty()) startCoroutine(LoadGif(file, playOnLoad));
}

void GifPlayer::update() {
  if (job_ && job_->result.ready()) finish(job_);
  if (!playing_ || frames_.size() < 2) return;
  // elapsed_ counts from the start of the current frame, not of the cycle. With delays of 100, 200
  // and 100 ms, 0.95 s into the second frame drops two 0.4 s cycles, and the remaining 0.15 s
  // stays on that frame.
  elapsed_ += Time::deltaTime();
  double total = 0.0;
  for (int d : delaysMs_) total += d / 1000.0;
  // A long frame (a hitch, a paused window) skips whole cycles instead of walking through them.
  if (loop && elapsed_ > total) elapsed_ = std::fmod(elapsed_, total);
  int index = index_;
  while (elapsed_ >= delaysMs_[static_cast<size_t>(index)] / 1000.0) {
    elapsed_ -= delaysMs_[static_cast<size_t>(index)] / 1000.0;
    if (index + 1 < frameCount()) {
      ++index;
    } else if (loop) {
      index = 0;
    } else {
      // A one-shot ends on its last frame, which stays visible.
      elapsed_ = 0.0;
      playing_ = false;
      break;
    }
  }
  // Frames passed over within one update are never put on the Image.
  if (index != index_) show(index);
}

void GifPlayer::describe(TypeBuilder<GifPlayer>& t) {
  t.field("file", &GifPlayer::file).field("playOnLoad", &GifPlayer::playOnLoad).field("loop", &GifPlayer::loop);
  t.op("Load", &GifPlayer::Load).op("Play", &GifPlayer::Play).op("Stop", &GifPlayer::Stop);
  t.check([](const GifPlayer& g, ComponentCheck& c) {
    if (g.gameObject() && !g.gameObject()->getComponent<Image>())
      c.problem("", "a GifPlayer shows its frames in an Image on its own object, and this one has none");
  });
}

}  // namespace nook
