#include "core/characters/PlayerDress.h"

#include <array>
#include <string_view>

#include "core/characters/NookvilleCharacters.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

namespace {
struct KindPair {
  std::string_view character;
  std::array<std::string_view, 3> garments;
};
constexpr std::array<KindPair, 4> kPairs = {{
    {"Male", {"MaleShirt", "MalePant"}},
    {"Female", {"FemaleShirt", "FemalePant", "Frog"}},
    {"Boy", {"BoyShirt", "BoyPant"}},
    {"Girl", {"GirlShirt", "GirlPant"}},
}};
}  // namespace

bool PlayerDress::accepts(const std::string& characterTag, const std::string& garmentTag) {
  for (const auto& p : kPairs)
    if (p.character == characterTag)
      for (std::string_view g : p.garments)
        if (!g.empty() && g == garmentTag) return true;
  return false;
}

// One tag covers two rigs (men and grandfathers, women and grandmothers): a garment is drawn for
// one of them, and only a body of that size wears it without shifting.
bool PlayerDress::fits(const NookvilleCharacters& wearer) const {
  const SpriteRef& worn = newWearSimple;
  Image* body = nullptr;
  if (SceneObject* b = wearer.gameObject()->child(1)) body = b->getComponent<Image>();
  if (!worn || !body || !body->sprite) return true;
  return worn->width == body->sprite->width && worn->height == body->sprite->height;
}

void PlayerDress::onTriggerEnter2D(BoxCollider2D& other) {
  auto* character = other.gameObject()->getComponent<NookvilleCharacters>();
  if (!character || character->inPanel) return;
  if (!accepts(other.gameObject()->tag(), object().tag()) || !fits(*character)) return;
  _tempPlayer = Handle<NookvilleCharacters>(character);
  character->changeMyDress = true;
}

void PlayerDress::onTriggerExit2D(BoxCollider2D& other) {
  NookvilleCharacters* armed = _tempPlayer.get();
  if (!armed) return;
  // Only leaving the armed character disarms; and the release itself, which turns this garment's
  // collider solid just before the pointer-up, ends the trigger contact without leaving anyone.
  if (other.gameObject() != armed->gameObject()) return;
  if (auto* own = object().getComponent<BoxCollider2D>(); own && !own->isTrigger) return;
  armed->changeMyDress = false;
  _tempPlayer.reset();
}

void PlayerDress::onPointerUp() {
  NookvilleCharacters* c = _tempPlayer.get();
  if (c && c->changeMyDress) c->ChangeDress(gameObject());
}

void PlayerDress::describe(TypeBuilder<PlayerDress>& t) {
  using P = PlayerDress;
  t.field("newWearSimple", &P::newWearSimple)
      .field("newWearHolding", &P::newWearHolding)
      .field("newDressFolding", &P::newDressFolding)
      .field("isFrog", &P::isFrog)
      .field("newFrogSit", &P::newFrogSit)
      .field("newFrogSitHolding", &P::newFrogSitHolding)
      .field("mySibling", &P::mySibling)
      .field("_tempPlayer", &P::_tempPlayer);
}

}  // namespace nook
