#pragma once
// The underwater view: the puffer fish that blows itself up, and the sparkles of the shell and the
// treasure chests (which the chests' tap props start and stop).
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;
class ParticleSystem;
class Routine;
struct SpriteAsset;
using SpriteRef = std::shared_ptr<const SpriteAsset>;

class UnderwaterScene : public Component {
 public:
  std::vector<SpriteRef> fishFat;  // fully blown up at 0 .. normal at the last entry
  Handle<Image> fatFish;           // its object carries the fish's button
  // 0: the shell; 1-4: "TreasureBox1"; 5-8: "TreasureBox".
  std::vector<Handle<ParticleSystem>> jewleryParticles;

  static constexpr float kPuffStep = 0.05f;  // seconds per frame
  static constexpr float kPuffHold = 5.0f;

  void start() override;
  void FishFatClicked();

  static void describe(TypeBuilder<UnderwaterScene>& t);

 private:
  Routine puff();
  void showFrame(size_t i);
};

}  // namespace nook
