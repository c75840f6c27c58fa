#pragma once
// A cup or glass that empties when a character drinks from it. The faces look for it on the drink
// held to the mouth; the rooms' cups and glasses are such vessels.
namespace nook {

class DrinkingVessel {
 public:
  virtual ~DrinkingVessel() = default;
  virtual void drunk() = 0;
};

}  // namespace nook
