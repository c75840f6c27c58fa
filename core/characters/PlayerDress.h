#pragma once
// A garment lying in the room (a shirt, trousers or a frock, folded): released over a character of
// its kind it dresses that character, and what the character wore comes off folded.
#include "platform/assets/Assets.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class NookvilleCharacters;
class Image;

class PlayerDress : public Component {
 public:
  SpriteRef newWearSimple;   // shirt free, trousers standing, frock standing free
  SpriteRef newWearHolding;  // shirt holding, trousers seated, frock standing holding
  SpriteRef newDressFolding;
  bool isFrog = false;
  SpriteRef newFrogSit, newFrogSitHolding;
  ObjectRef mySibling;  // the other half of a shirt and trousers that came off together
  Handle<NookvilleCharacters> _tempPlayer;

  // Whether a character with this tag takes a garment with this tag.
  static bool accepts(const std::string& characterTag, const std::string& garmentTag);
  // One tag covers two figures (men and grandfathers, women and grandmothers), and a garment is
  // drawn for one of them: a worn image is sized to its sprite at the body picture's scale and
  // kept to the body's top (shirts, frocks) or its feet (trousers), so it sits on either figure.
  static void fitToBody(Image& worn, const Image& body, bool fromTop);

  void onTriggerEnter2D(BoxCollider2D& other) override;
  void onTriggerExit2D(BoxCollider2D& other) override;
  void onPointerUp() override;

  static void describe(TypeBuilder<PlayerDress>& t);
};

}  // namespace nook
