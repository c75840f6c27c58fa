#pragma once
// A polyline set in content: points in the object's local units, drawn after the object with a width,
// a colour, an optional glow and optional additive blending. Reuses one line buffer.
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/services/LineDrawing.h"

namespace nook {

template <class T>
class TypeBuilder;

class LineRenderer : public Component {
 public:
  std::vector<glm::vec2> points;  // local units
  bool loop = false;              // joins the last point to the first
  float width = 4.0f;             // canvas units
  Color color;
  Color glowColor{0.0f, 0.0f, 0.0f, 0.0f};
  float glowWidth = 16.0f;
  bool additive = false;

  const LineBuffer& buffer() const { return buffer_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override { onDisable(); }
  void update() override { refresh(); }

  static void describe(TypeBuilder<LineRenderer>& t);

 private:
  void refresh();
  LineBuffer buffer_;
};

}  // namespace nook
