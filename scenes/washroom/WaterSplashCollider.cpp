/*
 * Fades a splash a little with each touch of the cloth, then takes it out of play and schedules
 * its return at full strength.
 */
#include "scenes/washroom/WaterSplashCollider.h"

#include <algorithm>

#include "core/Require.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

namespace {
constexpr float kWipe = 0.1f;
constexpr float kComesBack = 5.0f;
}  // namespace

void WaterSplashCollider::start() { myImage = Handle<Image>(object().getComponent<Image>()); }

void WaterSplashCollider::onTriggerEnter2D(BoxCollider2D& other) {
  if (other.gameObject()->tag() != "EditorOnly") return;
  if (myImage->alpha() > 0.0f) {
    // One touch takes the alpha from 1.0 to 0.9; the lower bound keeps the last step from going
    // below 0.
    myImage->color = Color{1.0f, 1.0f, 1.0f, std::max(0.0f, myImage->alpha() - kWipe)};
    return;
  }
  // Reached by the touch after the image has faded out; with the collider off, further touches do
  // not schedule another return.
  require<BoxCollider2D>(object(), "BoxCollider2D").setEnabled(false);
  invoke(&WaterSplashCollider::ResetAgain, kComesBack);
}

void WaterSplashCollider::ResetAgain() {
  require<BoxCollider2D>(object(), "BoxCollider2D").setEnabled(true);
  myImage->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void WaterSplashCollider::describe(TypeBuilder<WaterSplashCollider>& t) {
  t.field("myImage", &WaterSplashCollider::myImage).op("ResetAgain", &WaterSplashCollider::ResetAgain);
}

}  // namespace nook
