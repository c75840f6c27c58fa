#pragma once
// Short on-screen messages over the game. Toasts queue like a phone's: each is shown for its
// duration once the one before it has gone. Every toast of the run is kept for tests; the front
// end draws the visible one.
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace nook {

struct Toast {
  std::string text;
  bool longDuration = true;
  double start = 0.0;     // unscaled engine time when it appears
  double duration = 0.0;  // seconds on screen
  double end() const { return start + duration; }
};

class Toasts : public EngineSystem {
 public:
  static constexpr double kLongSeconds = 3.5;
  static constexpr double kShortSeconds = 2.0;

  explicit Toasts(Engine& engine) : engine_(engine) {}
  // The running engine's toasts (installed with every engine).
  static Toasts& current();

  // Queues the text; returns at once.
  void show(const std::string& text, bool longDuration);
  // Every toast shown in this run, in order.
  const std::vector<Toast>& shown() const { return shown_; }
  // The toast on screen now, or null.
  const Toast* visible() const;
  void clear() { shown_.clear(); }

 private:
  Engine& engine_;
  std::vector<Toast> shown_;
};

}  // namespace nook
