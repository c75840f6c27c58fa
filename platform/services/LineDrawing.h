#pragma once
// Simple line meshes: components hand in polylines (world points) each frame; the front end draws
// them right after their owner object in drawing order (on top of everything when they have none),
// then the list is cleared. Headless runs without a front end just drop them at the end of the frame.
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Types.h"

namespace nook {

struct Polyline {
  const SceneObject* owner = nullptr;
  std::vector<glm::vec3> points;  // world units
  Color color;
  float width = 2.0f;  // canvas units
};

class LineDrawing : public EngineSystem {
 public:
  static LineDrawing& current();

  void add(Polyline line) { lines_.push_back(std::move(line)); }
  const std::vector<Polyline>& lines() const { return lines_; }

  int order() const override { return 1000; }  // after the front end has drawn the frame
  void endOfFrame() override { lines_.clear(); }

 private:
  std::vector<Polyline> lines_;
};

}  // namespace nook
