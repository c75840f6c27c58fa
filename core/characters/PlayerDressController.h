#pragma once
// Whole outfits on a seated boy or girl: an outfit (tag "BoyDress" / "GirlDress") brought to the
// character replaces the one drawn on both figures, and the one worn before comes off folded.
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;

class PlayerDressController : public Component {
 public:
  Handle<Image> standDress, SitDress;
  std::vector<SpriteRef> dressCollection;     // standing outfits by outfit number
  std::vector<SpriteRef> sitDressCollection;  // seated outfits
  std::vector<ObjectRef> foldingDressPrefabs;  // folded outfits "Dress1".."Dress11"
  std::string wearingDressName;
  int dressNumber = 0;
  ObjectRef _tempDress;

  void onTriggerEnter2D(BoxCollider2D& other) override;

  void ChangeDress(SceneObject* outfit);
  void ChangeDress(int index);
  void GenerateFoldingDress();

  // The standing and seated indices of an outfit for this kind ("Boy" or "Girl"), or -1.
  static int boyIndexFor(const std::string& outfit);
  static std::pair<int, int> girlIndicesFor(const std::string& outfit);

  static void describe(TypeBuilder<PlayerDressController>& t);
};

}  // namespace nook
