/*
 * Keeps the lists of line shapes to draw, without drawing them itself. Components attach buffers
 * that stay from frame to frame, while one-off polylines last until endOfFrame().
 */
#include "platform/services/LineDrawing.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/Component.h"

namespace nook {

void LineBuffer::resize(int lines, int pointsPerLine) {
  lines_ = std::max(lines, 0);
  perLine_ = std::max(pointsPerLine, 0);
  size_t n = static_cast<size_t>(lines_) * perLine_;
  // Old points stay where they are although line(i) uses the new stride, so the owner rewrites
  // them after a change of shape.
  if (points_.size() < n) points_.resize(n, glm::vec3(0.0f));
}

LineDrawing& LineDrawing::current() {
  auto* l = Engine::current().system<LineDrawing>();
  if (!l) throw std::logic_error("the engine has no line drawing");
  return *l;
}

void LineDrawing::attach(Component& owner, const LineBuffer& buffer) {
  // Attaching a buffer again changes its owner instead of listing it twice.
  for (auto& a : attached_)
    if (a.buffer == &buffer) {
      a.owner = Handle<Component>(&owner);
      return;
    }
  attached_.push_back({Handle<Component>(&owner), &buffer});
}

void LineDrawing::detach(const LineBuffer& buffer) {
  attached_.erase(std::remove_if(attached_.begin(), attached_.end(),
                                 [&](const Attached& a) { return a.buffer == &buffer; }),
                  attached_.end());
}

void LineDrawing::endOfFrame() {
  lines_.clear();
  // Buffers of owners that went away without detaching.
  attached_.erase(std::remove_if(attached_.begin(), attached_.end(), [](const Attached& a) { return a.owner.none(); }),
                  attached_.end());
}

}  // namespace nook
