/*
 * Lets a garment dress the character it is released on. Touching a character of a matching kind
 * arms the pair: the garment remembers the character and sets changeMyDress on it. Leaving that
 * character disarms both, and a pointer-up while armed passes the garment to ChangeDress.
 * fitToBody is a separate helper that sizes and places a clothes layer over the body picture.
 */
#include "core/characters/PlayerDress.h"

#include <array>
#include <string_view>

#include "core/characters/NookvilleCharacters.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

namespace {
// Rows with two garments leave the third slot empty, and accepts skips it.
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

// Both tags must match exactly. "Frog" is accepted by "Female" alone, and a character tag without
// a row accepts nothing.
bool PlayerDress::accepts(const std::string& characterTag, const std::string& garmentTag) {
  for (const auto& p : kPairs)
    if (p.character == characterTag)
      for (std::string_view g : p.garments)
        if (!g.empty() && g == garmentTag) return true;
  return false;
}

// Scales the layer by the factor at which the body picture is drawn, then aligns it with the
// body's top or bottom edge. Only x and z of its local position are kept.
void PlayerDress::fitToBody(Image& worn, const Image& body, bool fromTop) {
  SceneObject& o = *worn.gameObject();
  const SceneObject& b = *body.gameObject();
  // Only a layer laid over the body picture (its child, centred on it) is fitted.
  if (!worn.sprite || !body.sprite || o.parent() != &b || body.sprite->width <= 0 || body.sprite->height <= 0)
    return;
  // Each axis has its own factor. A 200x400 body picture drawn at 100x200 gives 0.5, so a 120x100
  // shirt becomes 60x50.
  const glm::vec2 perPixel = b.size() / glm::vec2(body.sprite->width, body.sprite->height);
  const glm::vec2 size = glm::vec2(worn.sprite->width, worn.sprite->height) * perPixel;
  // Distance between the two centres when the edges meet. In that example it is 100 - 25 = 75: +75
  // from the top, -75 from the bottom.
  const float edge = b.size().y / 2.0f - size.y / 2.0f;
  o.setSize(size);
  o.setLocalPosition({o.localPosition().x, fromTop ? edge : -edge, o.localPosition().z});
}

void PlayerDress::onTriggerEnter2D(BoxCollider2D& other) {
  auto* character = other.gameObject()->getComponent<NookvilleCharacters>();
  if (!character || character->inPanel) return;
  if (!accepts(other.gameObject()->tag(), object().tag())) return;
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

// Needs both the remembered character and its flag, since the flag lives on the character and can
// change without this garment.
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
