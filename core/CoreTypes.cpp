/*
 * Makes the play core's components known to the shared type registry under fixed names, and adds a
 * content check for food. The registration function hands the loader a factory, and the check it
 * builds has two callbacks, one for scenes and one for templates. Both end in the same walk over
 * an object tree, which appends its findings to the caller's list of problems and changes no
 * object.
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
#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

namespace {

// Food ("CanEat") is eaten by its own bite animation, which ends it through DestroyEatable: without
// them a child holding it to a mouth hears the bite and nothing is eaten.
void checkFood(const std::string& file, SceneObject& root, std::vector<std::string>& problems) {
  root.forEachDescendant([&](SceneObject& o) {
    // The tag must match exactly, capitals included. This return leaves only the lambda, so the
    // walk goes on to the next object.
    if (o.tag() != "CanEat") return;
    auto* bites = o.getComponent<Animator>();
    // An Animator without a controller counts as missing. An object lacking both parts still gives
    // one message, since the tests share one condition.
    if (!bites || !bites->controller || !o.getComponent<DestroyEatable>())
      problems.push_back(file + ": " + SceneLoader::objectPath(o) +
                         ": food (\"CanEat\") needs an Animator with its bites and a DestroyEatable, or held to "
                         "a mouth it is never eaten");
  });
}

// The callbacks capture nothing, so they stay valid after this function returns.
ContentCheck foodContentCheck() {
  ContentCheck c;
  c.scene = [](const std::string& file, const std::vector<std::shared_ptr<SceneObject>>& roots,
               std::vector<std::string>& problems) {
    for (auto& root : roots) checkFood(file, *root, problems);
  };
  // Templates too: food the rooms make in play (a slice off the loaf) comes from one.
  c.finish = [](std::vector<std::string>& problems) {
    // The engine is looked up when the callback runs, so registering the check needs no engine
    // yet.
    SceneLoader& loader = Engine::current().loader();
    for (auto& name : loader.templateNames()) {
      std::string error;
      // A template that yields no root is passed over, and its error text is not added to the
      // problems.
      if (auto root = loader.templateRoot(name, error)) checkFood(loader.label(loader.templatePath(name)), *root, problems);
    }
  };
  return c;
}

}  // namespace

void registerCoreTypes() {
  auto& r = TypeRegistry::instance();
  // The string is separate from the class name: renaming the class leaves the registered name as
  // it was.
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
  // The flag lasts for the whole process. After three calls each type has been added three times,
  // but the food check only once.
  static bool checked = false;
  if (!checked) {
    checked = true;
    SceneLoader::addContentCheck(foodContentCheck);
  }
}

}  // namespace nook
