#pragma once
// Line meshes. A component owns a LineBuffer (polylines of a fixed shape whose points it rewrites in
// place) and attaches it once; the front end draws every attached buffer right after its owner's
// object in the drawing order, while the owner is active and enabled, reusing its own vertex arrays,
// so nothing is allocated per frame once the shapes are set. A buffer may blend additively and have a
// glow: a wider stroke in the glow colour under the line.
// One-off polylines (`add`, world points) are drawn after their owner too (on top of everything
// without one) and cleared at the end of the frame.
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Types.h"

namespace nook {

struct Polyline {
  const SceneObject* owner = nullptr;
  std::vector<glm::vec3> points;  // world units
  Color color;
  float width = 2.0f;  // canvas units
};

class LineBuffer {
 public:
  // Sets the shape: `lines` polylines of `pointsPerLine` points each. Storage grows only when the
  // shape needs more points than it ever had.
  void resize(int lines, int pointsPerLine);
  int lines() const { return lines_; }
  int pointsPerLine() const { return perLine_; }
  glm::vec3* line(int i) { return points_.data() + static_cast<size_t>(i) * perLine_; }
  const glm::vec3* line(int i) const { return points_.data() + static_cast<size_t>(i) * perLine_; }

  Color color;                         // the line
  Color glowColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: no glow
  float width = 2.0f;                  // canvas units
  float glowWidth = 8.0f;              // canvas units, the whole glow stroke
  bool additive = false;               // adds its colour to what is below (light)
  bool local = false;                  // points in the owner object's local units (else world units)

 private:
  int lines_ = 0, perLine_ = 0;
  std::vector<glm::vec3> points_;
};

class LineDrawing : public EngineSystem {
 public:
  static LineDrawing& current();

  struct Attached {
    Handle<Component> owner;
    const LineBuffer* buffer;
  };
  // Draws `buffer` after the owner's object each frame until detached (or the owner is gone).
  void attach(Component& owner, const LineBuffer& buffer);
  void detach(const LineBuffer& buffer);
  const std::vector<Attached>& attached() const { return attached_; }

  void add(Polyline line) { lines_.push_back(std::move(line)); }
  const std::vector<Polyline>& lines() const { return lines_; }

  int order() const override { return 1000; }  // after the front end has drawn the frame
  void endOfFrame() override;

 private:
  std::vector<Attached> attached_;
  std::vector<Polyline> lines_;
};

}  // namespace nook
