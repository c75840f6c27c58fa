#include "scenes/props/PropsTypes.h"

#include "platform/scene/TypeInfo.h"
#include "scenes/props/ChangeSpritesOnClick.h"
#include "scenes/props/ChangingRoom.h"
#include "scenes/props/Door.h"
#include "scenes/props/MoveLeftRight.h"
#include "scenes/props/WallClock.h"

namespace nook {

void registerPropsTypes() {
  auto& r = TypeRegistry::instance();
  r.add<ChangeSpritesOnClick>("ChangeSpritesOnClick");
  r.add<Door>("Door");
  r.add<ChangingRoom>("ChangingRoom");
  r.add<WallClock>("WallClock");
  r.add<MoveLeftRight>("MoveLeftRight");
}

}  // namespace nook
