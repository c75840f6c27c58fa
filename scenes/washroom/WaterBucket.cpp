#include "scenes/washroom/WaterBucket.h"

#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

namespace {
constexpr float kTurnEvery = 3.0f;
}

void WaterBucket::start() { ChangeScale(); }

void WaterBucket::ChangeScale() {
  // Only the sign of x turns: the bucket keeps the size the room gave it.
  SceneObject& self = object();
  glm::vec3 scale = self.localScale();
  scale.x = isPositive ? -std::fabs(scale.x) : std::fabs(scale.x);
  if (scale.z == 0.0f) scale.z = 1.0f;
  self.setLocalScale(scale);
  isPositive = !isPositive;
  invoke(&WaterBucket::ChangeScale, kTurnEvery);
}

void WaterBucket::describe(TypeBuilder<WaterBucket>& t) {
  t.field("isPositive", &WaterBucket::isPositive).op("ChangeScale", &WaterBucket::ChangeScale);
}

}  // namespace nook
