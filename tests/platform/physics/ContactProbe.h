/*
 * Turns contact and pointer callbacks into strings in one shared list, which tests compare by
 * content and order. A 2D contact reads like "glass.enter Shelf@-": the probe's label, the event,
 * the other object's name and the name of its body's object, or "-" without a body. When a contact
 * begins, the probe can also change the scene from inside the callback. The list outlives engines
 * and objects, so it has to be cleared between checks.
 */
#pragma once
// A component that writes down the contact and pointer events it hears, and can act on them.
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace nook::test {

// The static sits in an inline function, so every source file including this header shares the
// same list.
inline std::vector<std::string>& events() {
  static std::vector<std::string> e;
  return e;
}

// Counts exact matches of the whole string; the comparison adds 0 or 1.
inline int countEvents(const std::string& e) {
  int n = 0;
  for (auto& x : events()) n += x == e;
  return n;
}

class ContactProbe : public Component {
 public:
  std::string label = "probe";
  // What to do to the other collider's object when a contact begins: "", "destroy", "deactivate",
  // "disableCollider", "destroySelf", "reparent".
  std::string onEnter;

  void onTriggerEnter2D(BoxCollider2D& o) override {
    // Written down before act(), which may destroy or move the object whose name and body are read
    // here.
    note("enter", o);
    act(o);
  }
  void onTriggerStay2D(BoxCollider2D& o) override { note("stay", o); }
  void onTriggerExit2D(BoxCollider2D& o) override { note("exit", o); }
  void onCollisionEnter2D(BoxCollider2D& o) override {
    note("hit", o);
    act(o);
  }
  void onCollisionExit2D(BoxCollider2D& o) override { note("part", o); }
  void onCollisionEnter3D(BoxCollider3D& o) override {
    events().push_back(label + ".hit3D " + o.gameObject()->name());
  }
  void onPointerDown() override { events().push_back(label + ".down"); }
  void onPointerUp() override { events().push_back(label + ".up"); }

  static void describe(TypeBuilder<ContactProbe>& t) {
    t.field("label", &ContactProbe::label).field("onEnter", &ContactProbe::onEnter);
  }

 private:
  void note(const char* what, BoxCollider2D& o) {
    // The body may sit on a parent: a collider on Hand below a body on Boy gives "Hand@Boy".
    std::string body = o.attachedRigidbody() ? o.attachedRigidbody()->gameObject()->name() : "-";
    events().push_back(label + "." + what + " " + o.gameObject()->name() + "@" + body);
  }
  // Runs while contacts are being delivered. A text that matches none of the branches changes
  // nothing.
  void act(BoxCollider2D& o) {
    SceneObject* other = o.gameObject();
    if (onEnter == "destroy")
      other->destroy();
    else if (onEnter == "deactivate")
      other->setActive(false);
    else if (onEnter == "disableCollider")
      o.setEnabled(false);
    else if (onEnter == "destroySelf")
      gameObject()->destroy();
    else if (onEnter == "reparent")
      other->setParent(gameObject(), true);
  }
};

inline void registerContactProbe() { TypeRegistry::instance().add<ContactProbe>("ContactProbe"); }

}  // namespace nook::test
