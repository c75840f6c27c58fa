/*
 * Puts babies to sleep in five numbered places and wakes them again. BedTrigger turns a place name
 * into a number, shows that place's head and blanket, stores the baby's name there and leaves the
 * head picture to ChangeHeadSprites. HeadCLicked goes the other way: it empties the place, turns
 * its collider back on and, through ActivateCharacter, finds the baby by name and stands it on the
 * floor. A non-empty stored name marks a place as occupied. waking_ carries the place to standUp
 * and is set just while HeadCLicked runs.
 */
#include "core/characters/BedCollider.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "core/Require.h"
#include "core/characters/NookvilleCharacters.h"
#include "core/characters/PlayerController.h"
#include "core/characters/PlayerSittingController.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace nook {

RunStatic<Handle<BedCollider>> BedCollider::_instance{};

namespace {

// Character operations keep what they did before a failing step and log the failure.
template <class F>
void logFailure(F&& f) {
  // A failure is caught where it happens, so a caller goes on after a nested operation has failed.
  try {
    f();
  } catch (const std::exception& e) { log::error(e.what()); }
}

// Ties a baby's object name to its index in Heads.
struct Baby {
  std::string_view name;
  int head;
};
// The girls' heads run backwards from the end of the list.
constexpr std::array<Baby, 10> kBabies = {{{"BabyBoy1", 0},
                                           {"BabyBoy2", 1},
                                           {"BabyBoy3", 2},
                                           {"BabyBoy4", 3},
                                           {"BabyBoy5", 4},
                                           {"BabyGirl1", 9},
                                           {"BabyGirl2", 8},
                                           {"BabyGirl3", 7},
                                           {"BabyGirl4", 6},
                                           {"BabyGirl5", 5}}};

// The order is the numbering: index plus one is the place number. "Mivel1" at index 2 is place 3,
// which place() maps to mat1, SleepingHead3 and Blanket. A change here must be matched there and
// in the table of the check below.
constexpr std::array<std::string_view, 5> kPlaces = {"Bed1", "Bed2", "Mivel1", "Mivel2", "Mivel3"};

SceneObject& objectOf(Handle<BoxCollider2D>& c) { return *c->gameObject(); }
SceneObject& objectOf(Handle<Image>& i) { return *i->gameObject(); }

}  // namespace

// The whole name must match, case included: "BabyGirl1" gives 9, "babygirl1" gives -1.
int BedCollider::headIndex(const std::string& name) {
  for (const Baby& b : kBabies)
    if (b.name == name) return b.head;
  return -1;
}

int BedCollider::placeNumber(const std::string& placeName) {
  for (size_t i = 0; i < kPlaces.size(); ++i)
    if (kPlaces[i] == placeName) return static_cast<int>(i) + 1;
  return 0;
}

// Gathers pointers to this component's own fields, so a write through them changes the component
// itself. A null blanket also tells the callers that the place is a bed and has no button to
// switch. Other numbers throw, so callers check the range first.
BedCollider::Place BedCollider::place(int number) {
  switch (number) {
    case 1: return {&Bed1, &SleepingHead, &SleepingCharName, nullptr};
    case 2: return {&Bed2, &SleepingHead2, &SleepingCharName2, nullptr};
    case 3: return {&mat1, &SleepingHead3, &SleepingCharName3, &Blanket};
    case 4: return {&mat2, &SleepingHead4, &SleepingCharName4, &Blanket2};
    case 5: return {&mat3, &SleepingHead5, &SleepingCharName5, &Blanket3};
    default: throw std::out_of_range("no sleeping place " + std::to_string(number));
  }
}

BoxCollider2D* BedCollider::placeCollider(int number) {
  if (number < 1 || number > 5) return nullptr;
  return place(number).collider->get();
}

void BedCollider::awake() {
  // The first component to wake takes the slot; another takes it only when the stored handle no
  // longer leads to a live one.
  if (!_instance.get()) _instance = Handle<BedCollider>(this);
}

void BedCollider::BedTrigger(const std::string& characterName, const std::string& placeName) {
  logFailure([&] {
    // Zero means the name is no place, and then nothing is shown or stored.
    if (int n = placeNumber(placeName)) {
      Place p = place(n);
      objectOf(*p.head).setActive(true);
      if (p.blanket) (*p.blanket)->setActive(true);
      *p.sleeper = characterName;
      // Kept in a field because ChangeHeadSprites is given the number from there.
      _bednumber = n;
    }
    int index = characterName.empty() ? -1 : headIndex(characterName);
    if (index < 0) {
      log::info("Character Not Matched");
      return;
    }
    ChangeHeadSprites(index, _bednumber);
  });
}

void BedCollider::ChangeHeadSprites(int headIndex, int placeNo) {
  logFailure([&] {
    if (placeNo < 1 || placeNo > 5) return;
    // Heads is filled in from outside and may be shorter than the table: index 9 needs ten
    // entries. Checking here keeps the lookup below inside the vector.
    if (headIndex < 0 || headIndex >= static_cast<int>(Heads.size())) {
      log::error("BedCollider on \"" + object().path() + "\": no sleeping head " + std::to_string(headIndex) +
                 " in Heads (" + std::to_string(Heads.size()) + " entries)");
      return;
    }
    Place p = place(placeNo);
    // The mat's own button stays off while a baby sleeps on it; HeadCLicked turns it on again.
    if (p.blanket) require<Button>(objectOf(*p.collider), "Button").setEnabled(false);
    Image& head = **p.head;
    head.sprite = Heads[static_cast<size_t>(headIndex)];
    // The size is taken from the sprite, so this has to follow the swap.
    head.setNativeSize();
  });
}

void BedCollider::HeadCLicked(int placeNo) {
  logFailure([&] {
    if (placeNo < 1 || placeNo > 5) return;
    Place p = place(placeNo);
    if (p.sleeper->empty()) return;  // nobody sleeps here
    objectOf(*p.head).setActive(false);
    if (p.blanket) (*p.blanket)->setActive(false);
    (*p.collider)->setEnabled(true);
    if (p.blanket) require<Button>(objectOf(*p.collider), "Button").setEnabled(true);
    // p.sleeper points at the stored field, so the name is copied before the field is cleared.
    // Clearing it first frees the place even if the waking below fails.
    const std::string name = *p.sleeper;
    p.sleeper->clear();
    // standUp reads this to know where to put the baby, so it is set before the call.
    // ActivateCharacter catches its own exceptions, so the reset below is still reached when
    // standing up fails.
    waking_ = ObjectRef(&objectOf(*p.collider));
    ActivateCharacter(name);
    waking_.reset();
  });
}

void BedCollider::ActivateCharacter(const std::string& name) {
  logFailure([&] {
    // The search runs on after a match, so two entries with the same name would both be woken.
    // Empty entries count as not matching. Called on its own, without HeadCLicked, it leaves
    // waking_ empty and the baby gets up at its present position.
    for (const ObjectRef& entry : Characters) {
      SceneObject* baby = entry.get();
      if (baby && baby->name() == name) {
        baby->setActive(true);
        standUp(*baby);
      } else {
        log::info("NotMatched");
      }
    }
  });
}

// A woken baby comes back as it would after a drop: solid, at rest, at the scale it had in the
// panel, standing on the floor below its place.
void BedCollider::standUp(SceneObject& baby) {
  for (auto* c : baby.getComponentsInChildren<BoxCollider2D>(true)) c->isTrigger = false;
  // Without gravity or left-over speed the baby stays where it is put below.
  if (auto* body = baby.getComponent<Rigidbody2D>()) {
    body->gravityScale = 0.0f;
    body->velocity = glm::vec2(0.0f);
  }
  // When a baby has more than one of these components the last one found decides the scale:
  // PlayerController before PlayerSittingController before NookvilleCharacters.
  auto* character = baby.getComponent<NookvilleCharacters>();
  if (character) baby.setLocalScale(character->myLocalScale);
  if (auto* c = baby.getComponent<PlayerSittingController>()) baby.setLocalScale(c->myLocalScale);
  if (auto* c = baby.getComponent<PlayerController>()) baby.setLocalScale(c->myLocalScale);

  if (SceneObject* spot = waking_.get()) {
    const glm::vec3 at = spot->position();
    // The fallback floor is the lower edge of the place, taking its position as the centre. With y
    // 2, height 100 and scale 0.01 that is 2 - 0.5 = 1.5. The absolute value keeps a mirrored
    // place from giving a floor above it.
    float floor = at.y - spot->size().y * std::abs(spot->lossyScale().y) * 0.5f;
    // Looks up to 20 units down and takes the first "surface" hit in the list that has a normal;
    // other hits are passed over. If there is none, the fallback stands.
    for (const auto& hit : Physics2D::raycastAll(glm::vec2(at), {0.0f, -1.0f}, 20.0f))
      if (hit.object() && hit.object()->tag() == "surface" && hit.normal != glm::vec2(0.0f)) {
        floor = hit.point.y;
        break;
      }
    // Measured after the scale was restored above, because lossyScale depends on it. With the
    // floor at 1, height 200 and scale 0.01, half is 1 and the centre goes to y 2, so the feet
    // touch the floor.
    const float half = baby.size().y * std::abs(baby.lossyScale().y) * 0.5f;
    baby.setPosition({at.x, floor + half, baby.position().z});
  }
  // Last, once the baby is in place: this can free the bed and the shower and starts the blinking
  // again.
  if (character) character->AfterSleepAwake();
}

void BedCollider::describe(TypeBuilder<BedCollider>& t) {
  using B = BedCollider;
  t.field("Blanket", &B::Blanket)
      .field("Blanket2", &B::Blanket2)
      .field("Blanket3", &B::Blanket3)
      .field("Bed1", &B::Bed1)
      .field("Bed2", &B::Bed2)
      .field("mat1", &B::mat1)
      .field("mat2", &B::mat2)
      .field("mat3", &B::mat3)
      .field("SleepingHead", &B::SleepingHead)
      .field("SleepingHead2", &B::SleepingHead2)
      .field("SleepingHead3", &B::SleepingHead3)
      .field("SleepingHead4", &B::SleepingHead4)
      .field("SleepingHead5", &B::SleepingHead5)
      .field("Heads", &B::Heads)
      .field("Characters", &B::Characters)
      .field("SleepingCharName", &B::SleepingCharName)
      .field("SleepingCharName2", &B::SleepingCharName2)
      .field("SleepingCharName3", &B::SleepingCharName3)
      .field("SleepingCharName4", &B::SleepingCharName4)
      .field("SleepingCharName5", &B::SleepingCharName5)
      .field("_bednumber", &B::_bednumber)
      .op("HeadCLicked", &B::HeadCLicked)
      .op("ActivateCharacter", &B::ActivateCharacter)
      .check([](const B& b, ComponentCheck& c) {
        // Each place is found by its object's name and needs its collider and head; a mat also its
        // blanket and its button.
        struct Need {
          // The first three are the field names that a problem is reported under; the references
          // point into the checked component and live just as long as this call.
          const char *collider, *head, *blanket;
          const Handle<BoxCollider2D>& place;
          const Handle<Image>& image;
          const ObjectRef* cover;
        };
        // Row i is compared with kPlaces[i], so both must keep the same order: the mat1 row is
        // third and its object must be named "Mivel1". A null cover marks a bed, which skips the
        // button and blanket checks.
        const Need needs[] = {{"Bed1", "SleepingHead", nullptr, b.Bed1, b.SleepingHead, nullptr},
                              {"Bed2", "SleepingHead2", nullptr, b.Bed2, b.SleepingHead2, nullptr},
                              {"mat1", "SleepingHead3", "Blanket", b.mat1, b.SleepingHead3, &b.Blanket},
                              {"mat2", "SleepingHead4", "Blanket2", b.mat2, b.SleepingHead4, &b.Blanket2},
                              {"mat3", "SleepingHead5", "Blanket3", b.mat3, b.SleepingHead5, &b.Blanket3}};
        for (size_t i = 0; i < std::size(needs); ++i) {
          const Need& n = needs[i];
          const std::string name(kPlaces[i]);
          if (const BoxCollider2D* col = n.place.get()) {
            if (col->gameObject()->name() != name)
              c.problem(n.collider, "the place's object is \"" + col->gameObject()->name() + "\", not \"" + name +
                                        "\": no baby is put to bed there");
            if (n.cover && !col->gameObject()->getComponent<Button>())
              c.problem(n.collider, "the mat \"" + name + "\" has no button to turn off under a sleeping baby");
          } else {
            c.problem(n.collider, "no collider: the place \"" + name + "\" takes no baby");
          }
          if (!n.image) c.problem(n.head, "no sleeping head: a baby put in \"" + name + "\" would vanish");
          if (n.cover && !*n.cover) c.problem(n.blanket, "no blanket for \"" + name + "\"");
        }
        // The highest index in the table is 9, so fewer than ten heads leaves some baby without
        // one.
        if (b.Heads.size() < kBabies.size())
          c.problem("Heads", std::to_string(b.Heads.size()) + " sleeping heads for " + std::to_string(kBabies.size()) +
                                 " babies: one put to bed would show none");
      });
}

}  // namespace nook
