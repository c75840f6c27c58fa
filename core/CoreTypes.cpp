/*
 * Enters the play core's component classes in the shared type registry, pairing a class with the
 * text name it goes by there. A single function does this and keeps no state of its own: what it
 * adds lives in the registry's one instance. Besides the drag controller and the characters'
 * parts, the bin, the character panel's group switcher and the page-turning list are entered too.
 */
#include "core/CoreTypes.h"

#include "core/BinController.h"
#include "core/ChacterPopupController.h"
#include "core/DragAndDropVantor.h"
#include "core/ScrollSnapRect.h"
#include "core/characters/BedCollider.h"
#include "core/characters/BoatController.h"
#include "core/characters/DestroyEatable.h"
#include "core/characters/EyeCloseEffect.h"
#include "core/characters/GeneratePrefab.h"
#include "core/characters/NookvilleCharacters.h"
#include "core/characters/NookvilleEating.h"
#include "core/characters/PlayerController.h"
#include "core/characters/PlayerDress.h"
#include "core/characters/PlayerDressController.h"
#include "core/characters/PlayerEatingController.h"
#include "core/characters/PlayerItems.h"
#include "core/characters/PlayerSittingController.h"
#include "core/characters/SleepPlaceCollider.h"
#include "core/characters/SleepingMatCollider.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

// A new core component needs its header included above and a line here. The name is a string of
// its own, so renaming a class in code leaves the registered name as it was.
void registerCoreTypes() {
  auto& r = TypeRegistry::instance();
  r.add<DragAndDropVantor>("DragAndDropVantor");
  r.add<NookvilleCharacters>("NookvilleCharacters");
  r.add<BoatController>("BoatController");
  r.add<GeneratePrefab>("GeneratePrefab");
  r.add<PlayerSittingController>("PlayerSittingController");
  r.add<PlayerController>("PlayerController");
  r.add<ChacterPopupController>("ChacterPopupController");
  r.add<NewCharIcon>("NewCharIcon");
  r.add<ChangeChildIndex>("ChangeChildIndex");
  r.add<BinController>("BinController");
  r.add<NookvilleEating>("NookvilleEating");
  r.add<PlayerEatingController>("PlayerEatingController");
  r.add<DestroyEatable>("DestroyEatable");
  r.add<PlayerItems>("PlayerItems");
  r.add<PlayerDress>("PlayerDress");
  r.add<PlayerDressController>("PlayerDressController");
  r.add<BedCollider>("BedCollider");
  r.add<SleepPlaceCollider>("SleepPlaceCollider");
  r.add<SleepingMatCollider>("SleepingMatCollider");
  r.add<EyeCloseEffect>("EyeCloseEffect");
  r.add<ScrollSnapRect>("ScrollSnapRect");
}

}  // namespace nook
