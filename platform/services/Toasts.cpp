/*
 * Gives each toast its start time when it is queued, so nothing has to run per frame: visible()
 * just compares those times with the unscaled clock.
 */
#include "platform/services/Toasts.h"

#include <algorithm>
#include <stdexcept>

namespace nook {

Toasts& Toasts::current() {
  auto* t = Engine::current().system<Toasts>();
  if (!t) throw std::logic_error("the engine has no toasts");
  return *t;
}

void Toasts::show(const std::string& text, bool longDuration) {
  double now = engine_.time().unscaledTime;
  // If a toast runs from 10 to 12, one queued at 11 starts at 12.
  double start = shown_.empty() ? now : std::max(now, shown_.back().end());
  shown_.push_back({text, longDuration, start, longDuration ? kLongSeconds : kShortSeconds});
  log::info("toast: " + text);
}

const Toast* Toasts::visible() const {
  double now = engine_.time().unscaledTime;
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    if (it->end() <= now) break;  // everything before it has ended too
    if (it->start <= now) return &*it;
  }
  return nullptr;
}

}  // namespace nook
