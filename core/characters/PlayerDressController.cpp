/*
 * Changes a child's outfit on the standing and the seated figure and drops the old one as a folded
 * copy. A dragged outfit that touches the child, or a direct call, reaches the ChangeDress that
 * takes an object; it turns the object's name into sprite indices and passes the standing one to
 * the ChangeDress that takes a number. That one calls GenerateFoldingDress before it draws the new
 * sprites. The steps share wearingDressName, which has to be read from the standing sprite before
 * that sprite is replaced.
 */
#include "core/characters/PlayerDressController.h"

#include <array>
#include <string_view>

#include "core/DragAndDropVantor.h"
#include "core/Require.h"
#include "core/characters/PlayerSittingController.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

namespace {
struct GirlRow {
  std::string_view name;
  int standing, seated;
};
// The standing and seated lists are ordered differently, so both numbers are written out: "Dress5"
// is drawn from standing entry 10 and seated entry 8.
constexpr std::array<GirlRow, 7> kGirls = {{{"Dress5", 10, 8},
                                            {"Dress6", 9, 6},
                                            {"Dress7", 8, 7},
                                            {"Dress8", 7, 4},
                                            {"Dress9", 6, 5},
                                            {"Dress10", 13, 2},
                                            {"Dress11", 12, 3}}};

// Throws for a negative index, one past the end or an empty slot, naming the owner and the field.
// The result refers into the list, so it must not be kept across a change to that list.
template <class V>
const V& entry(const std::vector<V>& list, int i, const SceneObject& owner, const char* field) {
  if (i < 0 || static_cast<size_t>(i) >= list.size() || !list[static_cast<size_t>(i)])
    throw std::runtime_error("\"" + owner.name() + "\" has no " + field + " entry " + std::to_string(i));
  return list[static_cast<size_t>(i)];
}
}  // namespace

// Matching is exact and "BoyDress" shares entry 0 with "Dress1". No name gives 1, which matters
// for the seated index worked out in ChangeDress.
int PlayerDressController::boyIndexFor(const std::string& outfit) {
  if (outfit == "Dress1" || outfit == "BoyDress") return 0;
  if (outfit == "Dress2") return 2;
  if (outfit == "Dress3") return 3;
  if (outfit == "Dress4") return 4;
  return -1;
}

std::pair<int, int> PlayerDressController::girlIndicesFor(const std::string& outfit) {
  for (const auto& row : kGirls)
    if (row.name == outfit) return {row.standing, row.seated};
  // Both halves are -1 together, so callers need to test just one of them.
  return {-1, -1};
}

// The outfit held to a seated child out of the panel goes on at once.
void PlayerDressController::onTriggerEnter2D(BoxCollider2D& other) {
  SceneObject& outfit = *other.gameObject();
  if (outfit.tag() != "BoyDress" && outfit.tag() != "GirlDress") return;
  auto* sitter = object().getComponent<PlayerSittingController>();
  if (!sitter || sitter->inPanel) return;
  DragAndDropVantor* drag = DragAndDropVantor::Instance();
  // An outfit that merely lies where the child is moved does not count; it has to be the object
  // being dragged.
  if (!drag || drag->draggedObject.get() != &outfit) return;
  // Only an outfit this child wears is taken from the finger; any other is dropped as usual.
  const bool boys = object().tag() == "Boy" && outfit.tag() == "BoyDress" && boyIndexFor(outfit.name()) >= 0;
  const bool girls = object().tag() == "Girl" && outfit.tag() == "GirlDress" && girlIndicesFor(outfit.name()).first >= 0;
  if (!boys && !girls) return;
  // The drag lets go first, because ChangeDress then switches the outfit object off.
  drag->draggedObject.reset();
  ChangeDress(&outfit);
}

void PlayerDressController::ChangeDress(SceneObject* outfit) {
  if (!outfit) throw std::runtime_error("ChangeDress: no outfit");
  wearingDressName = standDress->sprite ? standDress->sprite->name : std::string();
  const std::string& kind = object().tag();
  bool known = false;
  if (kind == "Boy" && outfit->tag() == "BoyDress") {
    const int i = boyIndexFor(outfit->name());
    if (i >= 0) {
      ChangeDress(i);
      known = true;
    }
  } else if (kind == "Girl" && outfit->tag() == "GirlDress") {
    const auto [standing, seated] = girlIndicesFor(outfit->name());
    if (standing >= 0) {
      ChangeDress(standing);
      // For a girl the numbered ChangeDress sets no seated sprite, so it comes from the table
      // here.
      SitDress->sprite = entry(sitDressCollection, seated, object(), "sitDressCollection");
      known = true;
    }
  }
  // An outfit this child does not wear stays where it was dropped instead of vanishing.
  if (known) outfit->setActive(false);
}

void PlayerDressController::ChangeDress(int index) {
  // This runs while the old outfit is still drawn; if it throws, both figures keep their sprites.
  GenerateFoldingDress();
  standDress->sprite = entry(dressCollection, index, object(), "dressCollection");
  if (object().tag() != "Girl") {
    // The seated list has no gap at 1, so later entries move down by one: standing 0 gives 0, 2
    // gives 1 and 4 gives 3.
    const int seated = index == 0 ? 0 : index - 1;
    log::info("Sit Dress Index : " + std::to_string(seated));
    SitDress->sprite = entry(sitDressCollection, seated, object(), "sitDressCollection");
  }
  SitDress->setNativeSize();
}

void PlayerDressController::GenerateFoldingDress() {
  int number = -1;
  // Whole names are compared, so "Dress10" gives 9 and is not taken for "Dress1".
  for (int i = 1; i <= 11; ++i)
    if (wearingDressName == "Dress" + std::to_string(i)) number = i - 1;
  if (number < 0) {
    // A bare figure or an outfit without a folded form: nothing comes off.
    log::info("DressNotMatched");
    return;
  }
  dressNumber = number;
  const SceneObject& folded = *entry(foldingDressPrefabs, dressNumber, object(), "foldingDressPrefabs");
  // The copy starts at the centre of the standing outfit and then moves under ItemParent, keeping
  // its place in the room. It takes the plain outfit name because the index lookups go by object
  // name, which lets it be recognised when it is worn again.
  SceneObject* copy = Engine::current().instantiate(folded, standDress->gameObject());
  copy->setName(wearingDressName);
  copy->setLocalPosition(glm::vec3(0.0f));
  if (DragAndDropVantor* drag = DragAndDropVantor::Instance()) copy->setParent(&*drag->ItemParent, true);
  _tempDress = ObjectRef(copy);
}

// ChangeDress has two overloads, so each registration needs a cast to pick one.
void PlayerDressController::describe(TypeBuilder<PlayerDressController>& t) {
  using P = PlayerDressController;
  t.field("standDress", &P::standDress)
      .field("SitDress", &P::SitDress)
      .field("dressCollection", &P::dressCollection)
      .field("sitDressCollection", &P::sitDressCollection)
      .field("foldingDressPrefabs", &P::foldingDressPrefabs)
      .field("wearingDressName", &P::wearingDressName)
      .field("dressNumber", &P::dressNumber)
      .field("_tempDress", &P::_tempDress)
      .op("ChangeDress", static_cast<void (P::*)(SceneObject*)>(&P::ChangeDress))
      .op("ChangeDress", static_cast<void (P::*)(int)>(&P::ChangeDress))
      .op("GenerateFoldingDress", &P::GenerateFoldingDress);
}

}  // namespace nook
