/*
 * Brings a wiped patch of mud back: enabledMud schedules MudOn for 5 s later, and MudOn switches
 * the collider on again and sets the image to opaque white.
 */
#include "scenes/washroom/MudController.h"

#include "core/Require.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

namespace {
constexpr float kGrowBack = 5.0f;
}

void MudController::enabledMud() { invoke(&MudController::MudOn, kGrowBack); }

void MudController::MudOn() {
  require<BoxCollider2D>(object(), "BoxCollider2D").setEnabled(true);
  require<Image>(object(), "Image").color = Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void MudController::describe(TypeBuilder<MudController>& t) {
  t.op("enabledMud", &MudController::enabledMud).op("MudOn", &MudController::MudOn);
}

}  // namespace nook
