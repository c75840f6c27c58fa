/*
 * Registers the advertising components with the type registry under their class names and adds a
 * content check for scenes with rewarded locks or their confirmation popup. The check walks a
 * scene's object tree and appends a readable line for each problem. A repeated call of
 * registerAdsTypes adds the types again but the check only once.
 */
#include "ads/AdsTypes.h"

#include <map>

#include "ads/AdsCaller_KQ.h"
#include "ads/AssignAdIds_KQ.h"
#include "ads/CheckInternetConnectivity_KQ.h"
#include "ads/IntitializeAdmobAds_KQ.h"
#include "ads/NetworkListeners.h"
#include "ads/RewardedLocks.h"
#include "ads/WatchRewardedVideoAd_KQ.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

namespace {

void forEach(const std::vector<std::shared_ptr<SceneObject>>& roots,
             const std::function<void(SceneObject&)>& f) {
  // Held in a std::function so that the lambda can call itself by reference; a parent is visited
  // before its children.
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    f(o);
    for (auto& c : o.children()) walk(*c);
  };
  for (auto& r : roots) walk(*r);
}

// Locks keep their count under their object's name, so a name used by locks of two scenes would
// open one with the other's videos. A popup authored inactive would hide itself the first time a
// lock shows it (its start runs then).
ContentCheck adsContentCheck() {
  // Held by a shared pointer so that copies of the scene callback use one map and names carry over
  // from scene to scene.
  auto firstLock = std::make_shared<std::map<std::string, std::string>>();  // name -> file
  ContentCheck c;
  c.scene = [firstLock](const std::string& file, const std::vector<std::shared_ptr<SceneObject>>& roots,
                        std::vector<std::string>& problems) {
    forEach(roots, [&](SceneObject& o) {
      std::string where = file + ": " + SceneLoader::objectPath(o) + ": ";
      if (o.getComponent<DestroyableRewardedAdCaller_KQ>()) {
        // emplace keeps the first file seen for a name. With a lock "Gate" in scene A and another
        // in B, the second insert fails, the files differ and B's lock is reported; two locks
        // named "Gate" inside A pass.
        auto [it, fresh] = firstLock->emplace(o.name(), file);
        if (!fresh && it->second != file)
          problems.push_back(where + "lock name \"" + o.name() + "\" is also a lock in " + it->second +
                             " (a lock's count is stored under its name)");
      }
      if (o.getComponent<RewardedVideoConfirmationPopup_KQ>() && !o.activeSelf())
        problems.push_back(where +
                           "the confirmation popup must be authored active (it hides itself when it starts)");
    });
  };
  return c;
}

}  // namespace

void registerAdsTypes() {
  auto& r = TypeRegistry::instance();
  r.add<AssignAdIds_KQ>("AssignAdIds_KQ");
  r.add<CheckInternetConnectivity_KQ>("CheckInternetConnectivity_KQ");
  r.add<IntitializeAdmobAds_KQ>("IntitializeAdmobAds_KQ");
  r.add<WatchRewardedVideoAd_KQ>("WatchRewardedVideoAd_KQ");
  r.add<AdsCaller_KQ>("AdsCaller_KQ");
  r.add<DestroyableRewardedAdCaller_KQ>("DestroyableRewardedAdCaller_KQ");
  r.add<RewardVideoAdCaller_KQ>("RewardVideoAdCaller_KQ");
  r.add<RewardedVideoConfirmationPopup_KQ>("RewardedVideoConfirmationPopup_KQ");
  r.add<ChartBoostListeners_KQ>("ChartBoostListeners_KQ");
  r.add<IntiizeLovin_KQ>("IntiizeLovin_KQ");
  r.add<LoadScreenWithNativeAd_KQ>("LoadScreenWithNativeAd_KQ");
  static bool checked = false;
  if (!checked) {
    checked = true;
    // The function itself is handed over, so each call of it builds a check with its own empty
    // map.
    SceneLoader::addContentCheck(adsContentCheck);
  }
}

}  // namespace nook
