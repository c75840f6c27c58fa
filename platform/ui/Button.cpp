/*
 * Keeps two sets of listeners, the content's bindings in onClick and the code's in listeners_, and
 * runs both on a click. click() checks the button's state and passes on to invokeListeners(),
 * which can also be called directly. Code listeners whose owner is gone are skipped during a run
 * and erased after it.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/scene/BindingCodec.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

int Button::addListener(std::function<void()> fn, Component* owner) {
  int id = nextId_++;
  // The flag records that an owner was given, since an empty handle alone could mean either no
  // owner or a destroyed one.
  listeners_.push_back({id, std::move(fn), Handle<Component>(owner), owner != nullptr});
  return id;
}

bool Button::removeListener(int id) {
  auto it =
      std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
  if (it == listeners_.end()) return false;
  listeners_.erase(it);
  return true;
}

void Button::removeAllListeners() {
  onClick.clear();
  listeners_.clear();
}

size_t Button::listenerCount() const {
  size_t n = onClick.size();
  for (auto& l : listeners_)
    if (!l.owned || l.owner) ++n;
  return n;
}

bool Button::click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  invokeListeners();
  return true;
}

void Button::invokeListeners() {
  // Copies: a listener may add or remove listeners, or destroy the button.
  auto bindings = onClick;
  auto listeners = listeners_;
  auto self = Handle<Component>(this);
  for (auto& b : bindings) b.invoke();
  for (auto& l : listeners) {
    if (l.owned && !l.owner) continue;
    // A listener without an owner depends on the button itself: once an earlier listener destroys
    // the button, it is skipped, while owned ones still run.
    Component* guard = l.owned ? l.owner.get() : self.get();
    if (!guard) continue;
    Engine::current().guarded(*guard, "click listener", [&] { l.fn(); });
  }
  if (self)
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Listener& l) { return l.owned && !l.owner; }),
                     listeners_.end());
}

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

}  // namespace nook
