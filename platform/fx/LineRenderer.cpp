/*
 * Copies the component's points and style into its one line buffer, which is attached to
 * LineDrawing on enable, refilled on update and detached on disable or destroy.
 */
#include "platform/fx/LineRenderer.h"

#include <cmath>

#include "platform/scene/TypeInfo.h"

namespace nook {

void LineRenderer::refresh() {
  int n = static_cast<int>(points.size());
  // A closed loop repeats its first point through i % n: 3 points give the entries 0, 1, 2, 0. Two
  // points stay a single segment.
  int count = loop && n > 2 ? n + 1 : n;
  // With fewer than two points the buffer is sized to zero lines, so line(0) must not be touched.
  buffer_.resize(n >= 2 ? 1 : 0, count);
  if (n >= 2) {
    glm::vec3* out = buffer_.line(0);
    for (int i = 0; i < count; ++i) out[i] = glm::vec3(points[static_cast<size_t>(i % n)], 0.0f);
  }
  buffer_.color = color;
  buffer_.glowColor = glowColor;
  buffer_.width = width;
  buffer_.glowWidth = glowWidth;
  buffer_.additive = additive;
  buffer_.local = true;
}

void LineRenderer::onEnable() {
  refresh();
  if (Engine* e = Engine::currentOrNull())
    if (auto* lines = e->system<LineDrawing>()) lines->attach(*this, buffer_);
}

void LineRenderer::onDisable() {
  if (Engine* e = Engine::currentOrNull())
    if (auto* lines = e->system<LineDrawing>()) lines->detach(buffer_);
}

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
  t.field("points", &LineRenderer::points)
      .field("loop", &LineRenderer::loop)
      .field("width", &LineRenderer::width, FieldRange{0.0, INFINITY})
      .field("color", &LineRenderer::color)
      .field("glowColor", &LineRenderer::glowColor)
      .field("glowWidth", &LineRenderer::glowWidth, FieldRange{0.0, INFINITY})
      .field("additive", &LineRenderer::additive);
}

}  // namespace nook
