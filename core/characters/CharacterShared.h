#pragma once
// What the three character components (the rooms' characters, the shop corners' and the seated
// rooms') do alike: the failure rule, the blink, and the contact steps of going back into the
// panel, lying down, and taking and leaving a seat.
#include <exception>
#include <initializer_list>

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace nook {
class BoxCollider2D;
class DragAndDropVantor;
class Image;
}  // namespace nook

namespace nook::character {

// Character operations keep what they did before a failing step and log the failure.
template <class F>
void logFailure(F&& f) {
  try {
    f();
  } catch (const std::exception& e) { log::error(e.what()); }
}

BoxCollider2D& colliderOf(SceneObject& o);

// At rest where it is: no gravity, no speed.
void stopBody(SceneObject& self);

// The blink: eyes open for a second, shut for 0.4 s, over and over; a sleeper's stay shut. `eyes`
// are the closed-eyes overlays (enabled means shut), set in the order given.
void showEyes(std::initializer_list<const Handle<Image>*> eyes, bool shut);
template <class C>
void openEyes(C& c, std::initializer_list<const Handle<Image>*> eyes, bool sleeping) {
  if (sleeping) return;
  showEyes(eyes, false);
  c.cancelInvoke(&C::CloseEyes);
  c.invoke(&C::CloseEyes, 1.0f);
}
template <class C>
void closeEyes(C& c, std::initializer_list<const Handle<Image>*> eyes, bool sleeping) {
  showEyes(eyes, true);
  if (sleeping) return;
  c.cancelInvoke(&C::OpenEyes);
  c.invoke(&C::OpenEyes, 0.4f);
}

// Let go over the character panel's back: out of the finger, in the panel, at rest and a trigger
// again. Returns the panel's group (the back's parent); throws, naming the back, when it has none.
SceneObject& backIntoPanel(SceneObject& self, DragAndDropVantor& drag, bool& inPanel, SceneObject& panelBack);
// The content of the group's scroll list (its child 1), where a character rests in the panel.
SceneObject& panelList(SceneObject& group, const SceneObject& panelBack);

// Carried onto a bed: out of the finger, at rest, under the bed (the caller poses it there).
void lieDown(SceneObject& self, DragAndDropVantor& drag, SceneObject& bed);

// Something afloat ("WaterItems") it lands on carries it along.
void rideAlong(SceneObject& self, SceneObject& contact);

// Sits down: the seat is taken (its collider off), the scene knows someone sat, the sitter rests.
void takeSeat(SceneObject& self, DragAndDropVantor& drag, ObjectRef& seat, BoxCollider2D& seatCollider);
// Lifted off its seat: the seat is free again.
void freeSeat(ObjectRef& seat);

}  // namespace nook::character
