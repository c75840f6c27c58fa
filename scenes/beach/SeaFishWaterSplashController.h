#pragma once
// The splashes of a sea fish jumping out of the water; its animation's events call these.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;
class Routine;
struct SpriteAsset;
using SpriteRef = std::shared_ptr<const SpriteAsset>;

class SeaFishWaterSplashController : public Component {
 public:
  Handle<Image> waterSplashOut, waterSplashIn;
  std::vector<SpriteRef> waterSplash;

  static constexpr float kSplashStep = 0.1f;  // seconds per frame

  void FishOutSplashOn();
  void FishOutSplashOff();
  void FishInSplashOn();
  void FishInSplashOff();
  void SwitchParentImageOff();
  void SwitchParentImageOn();
  void StartSplashAnimation();

  static void describe(TypeBuilder<SeaFishWaterSplashController>& t);

 private:
  Routine splash();
  void showSplash(size_t i);
  void parentImage(bool on);
};

}  // namespace nook
