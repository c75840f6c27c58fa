#pragma once
// When the window's next frame may begin, by measured time. A frame that may draw begins no sooner
// than the display's next period after the last frame that drew: a renderer's word that it waits
// for the display is not taken (SDL's software renderer says so and does not wait). The periods
// keep their cadence, so a frame woken a little late does not slow the next one down, and a frame
// later than a whole period starts the cadence afresh rather than catching up in a burst.
namespace nook {

class FramePacer {
 public:
  explicit FramePacer(double period = 1.0 / 60.0) : period_(period) {}
  // A frame began at `now` (seconds on a steady clock).
  void began(double now) { start_ = now; }
  // The frame that began last is over; whether it drew.
  void ended(bool drew);
  // The earliest the next frame may begin (-1 before any frame drew).
  double earliest() const { return drawn_ ? next_ : -1.0; }
  // When the frame that began last began.
  double lastBegan() const { return start_; }
  double period() const { return period_; }

 private:
  double period_;
  double start_ = 0.0;
  double next_ = 0.0;
  bool drawn_ = false;
};

}  // namespace nook
