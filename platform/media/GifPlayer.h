#pragma once
// Plays a GIF animation on the Image of its object. A load reads and decodes a local file on the
// image worker thread (checked first: GIF only, at most 4096 x 4096 pixels and 500 frames) and ends
// once the first frame is shown; the frames then play with the delays stored in the file, looping.
// A file that is missing or bad leaves the picture as it was, with an error naming the file. Only
// one load runs at a time: a request meanwhile is refused.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/base/Pending.h"
#include "platform/media/ImageLoading.h"
#include "platform/scene/Component.h"

namespace nook {

class Routine;
template <class T>
class TypeBuilder;

class GifPlayer : public Component {
 public:
  // Content: a file loaded when the player starts (a name in the data folder, or an absolute path;
  // empty: none), whether it plays at once, and whether the animation repeats.
  std::string file;
  bool playOnLoad = true;
  bool loop = true;

  // Delays below 20 ms (0 in many files) play as 100 ms, as the usual viewers do.
  static constexpr int kShortestDelayMs = 20;
  static constexpr int kDefaultDelayMs = 100;

  // Loads `path` (absolute, or a data-folder name). Await the routine (or start it on any component):
  // it ends when the frames are in or the load failed; the player may be inactive meanwhile. A
  // request while a load runs is refused with a warning, and its routine ends at once.
  Routine LoadGif(std::string path, bool playAtOnce);
  // The same, started on this player (for content and messages); it plays at once.
  void Load(std::string path);

  void Play();   // from the start when a non-looping animation has ended
  void Stop();   // holds the frame shown
  bool loading() const { return static_cast<bool>(job_); }
  bool playing() const { return playing_; }
  int frameCount() const { return static_cast<int>(frames_.size()); }
  int frameIndex() const { return index_; }
  const std::vector<SpriteRef>& frames() const { return frames_; }
  const std::vector<int>& delaysMs() const { return delaysMs_; }  // as played
  const std::string& loadedPath() const { return loadedPath_; }
  // Why the last load that ended failed ("" when it brought its frames in).
  const std::string& loadError() const { return loadError_; }

  void start() override;
  void update() override;

  static void describe(TypeBuilder<GifPlayer>& t);

 private:
  struct Job;
  struct Waiter;
  static Routine awaitJob(Handle<GifPlayer> player, std::shared_ptr<Job> job, std::shared_ptr<Waiter> waiter);
  static Routine refused();
  void finish(std::shared_ptr<Job> job);  // a copy: it drops job_
  void show(int index);
  std::string where() const;

  std::shared_ptr<Job> job_;
  std::vector<SpriteRef> frames_;
  std::vector<int> delaysMs_;
  std::string loadedPath_;
  std::string loadError_;
  int index_ = 0;
  double elapsed_ = 0.0;  // seconds into the frame shown
  bool playing_ = false;
};

}  // namespace nook
