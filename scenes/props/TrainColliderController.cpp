/*
 * Snaps a train piece into a slot when its collider enters the slot's trigger. The slot's name
 * decides which tag it accepts, and the table row for that kind of slot and the piece's name gives
 * a sprite and a position. Nothing changes until both indices are known to fit the content's
 * lists. After that the slot takes the sprite, the drag is cleared, and the piece is stilled and
 * moved.
 */
#include "scenes/props/TrainColliderController.h"

#include <array>
#include <string_view>

#include "core/DragAndDropVantor.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/assets/Assets.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

namespace {

struct Snap {
  bool engineSlot;         // "Enginr", else a wagon slot
  std::string_view piece;  // the piece's name
  int sprite;              // entry of Engine (engine slot) or Boxes (wagon slot)
  int position;            // entry of positions
};

// The rows reach Engine entry 2, Boxes entry 6 and positions entry 8, so the content needs at
// least 3, 7 and 9 entries. A wagon row applies to all three wagon slots alike.
constexpr std::array<Snap, 10> kSnaps{{
    {true, "ToyTrain", 2, 0},
    {true, "ToyTrain2", 1, 1},
    {true, "ToyTrain3", 0, 2},
    {false, "Center3", 0, 5},
    {false, "End3", 0, 5},
    {false, "CenterRed", 5, 3},
    {false, "CenterYellow", 3, 4},
    {false, "Center1", 6, 6},
    {false, "End1", 6, 7},
    {false, "End2", 4, 8},
}};

bool isWagonSlot(const std::string& n) { return n == "Boggi1" || n == "Boggi2" || n == "Boggi3"; }

}  // namespace

void TrainColliderController::onTriggerEnter2D(BoxCollider2D& other) {
  const std::string& slot = object().name();
  // The collider may belong to a body on another object; that body's object is then the piece
  // whose tag, name and position count.
  Rigidbody2D* body = other.attachedRigidbody();
  SceneObject& piece = body ? body->object() : other.object();
  const bool engineSlot = slot == "Enginr";
  if (!engineSlot && !isWagonSlot(slot)) return;
  if (piece.tag() != (engineSlot ? "Engine" : "TrainBox")) return;
  const Snap* snap = nullptr;
  // Piece names are unique within each kind of slot, so at most one row matches.
  for (const Snap& s : kSnaps)
    if (s.engineSlot == engineSlot && s.piece == piece.name()) snap = &s;
  if (!snap) return;

  const auto& sprites = engineSlot ? Engine : Boxes;
  // The indices are fixed here but the lists come from content, so a short list is logged and
  // leaves slot and piece untouched.
  if (snap->sprite >= static_cast<int>(sprites.size()) || snap->position >= static_cast<int>(positions.size())) {
    log::error("train slot \"" + slot + "\" has no " + (engineSlot ? "Engine" : "Boxes") + " entry " +
               std::to_string(snap->sprite) + " or positions entry " + std::to_string(snap->position) +
               " for \"" + piece.name() + "\"");
    return;
  }
  if (auto* image = object().getComponent<Image>()) image->sprite = sprites[snap->sprite];
  if (DragAndDropVantor* drag = DragAndDropVantor::Instance()) drag->draggedObject.reset();
  if (auto* collider = piece.getComponent<BoxCollider2D>()) collider->isTrigger = false;
  // It stays where it snapped: no fall after the finger lets go.
  if (body) {
    body->gravityScale = 0.0f;
    body->velocity = glm::vec2(0.0f);
    body->angularVelocity = 0.0f;
  }
  const glm::vec2 p = positions[snap->position];
  piece.setLocalPosition({p.x, p.y, 0.0f});
}

void TrainColliderController::describe(TypeBuilder<TrainColliderController>& t) {
  t.field("Engine", &TrainColliderController::Engine)
      .field("Boxes", &TrainColliderController::Boxes)
      .field("positions", &TrainColliderController::positions);
}

}  // namespace nook
