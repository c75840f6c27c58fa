#pragma once
// The fishing rod: a tap casts, a fish bites 3 s into the cast, a tap reels in. The animator
// integer "SetState" is 0 at rest, 1 casting, 2 fish on the line, 3 reeling in.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Animator;
class Image;
struct SpriteAsset;
using SpriteRef = std::shared_ptr<const SpriteAsset>;

class FishingRodController : public Component {
 public:
  Handle<Image> fish;  // the fish on the hook, or none
  std::vector<SpriteRef> fishes;
  Handle<Animator> _myAnim;
  int tempfish = 0;

  static constexpr const char* kState = "SetState";
  static constexpr float kBite = 3.0f;  // seconds after the cast's event

  void start() override;
  void FishingRodClicked();
  void AddDelay();
  void FishSpriteEnabled();
  void AddDelay2();
  void ReturnToNormalState();

  static void describe(TypeBuilder<FishingRodController>& t);
};

}  // namespace nook
