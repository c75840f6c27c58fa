/*
 * Registers the lightning mesh asset kind, then adds the bolt renderer and the storm cloud to the
 * shared type registry.
 */
#include "scenes/effects/EffectsTypes.h"

#include "platform/scene/TypeInfo.h"
#include "scenes/effects/LightningMesh.h"
#include "scenes/effects/LightningRenderer.h"
#include "scenes/effects/StormCloud.h"

namespace nook {

void registerEffectsTypes() {
  LightningMesh::registerAssetKind();
  auto& r = TypeRegistry::instance();
  r.add<LightningRenderer>("LightningRenderer");
  r.add<StormCloud>("StormCloud");
}

}  // namespace nook
