/*
 * Moves the due time on after drawn frames.
 */
#include "platform/sdl/FramePacer.h"

namespace nook {

void FramePacer::ended(bool drew) {
  if (!drew) return;
  const bool onTime = drawn_ && start_ - next_ < period_;
  // Period 10, due 100: start 104 gives 110, 115 gives 125.
  next_ = onTime ? next_ + period_ : start_ + period_;
  drawn_ = true;
}

}  // namespace nook
