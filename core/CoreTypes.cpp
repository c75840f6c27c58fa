#include "core/CoreTypes.h"

#include "core/DragAndDropVantor.h"
#include "core/characters/BoatController.h"
#include "core/characters/GeneratePrefab.h"
#include "core/characters/NookvilleCharacters.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void registerCoreTypes() {
  auto& r = TypeRegistry::instance();
  r.add<DragAndDropVantor>("DragAndDropVantor");
  r.add<NookvilleCharacters>("NookvilleCharacters");
  r.add<BoatController>("BoatController");
  r.add<GeneratePrefab>("GeneratePrefab");
}

}  // namespace nook
