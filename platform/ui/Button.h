#pragma once
// A clickable UI element. A click is a press and a release over the button (its own hit-target images
// or any of its descendants'), delivered only while the button is active, enabled and interactable.
// Listeners come from content (bindings) and from code; scene bindings run first.
#include <functional>
#include <vector>

#include "platform/scene/Binding.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<Binding> onClick;  // from content

  // A listener from code. With an owner, the listener is dropped once the owner is destroyed.
  // Returns an id for removeListener.
  int addListener(std::function<void()> fn, Component* owner = nullptr);
  bool removeListener(int id);
  // Removes every listener, the scene's bindings included, so the next one added is the only one.
  void removeAllListeners();
  size_t listenerCount() const;

  // What a click does: runs every listener when the button is active, enabled and interactable.
  // Returns false (and runs nothing) otherwise.
  bool click();
  // Runs every listener regardless of state (a click raised by code).
  void invokeListeners();

  static void describe(TypeBuilder<Button>& t);

 private:
  struct Listener {
    int id;
    std::function<void()> fn;
    Handle<Component> owner;
    bool owned;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace nook
