/*
 * Answers questions about a component's state and carries out calls made by name. Names are
 * resolved through the component's TypeInfo, while delayed calls and coroutines are handed to the
 * current engine's scheduler, filed under this component. An empty name stands for everything the
 * component has scheduled, which is why the cancelling and stopping functions that take a name
 * turn an empty one away.
 */
#include "platform/scene/Component.h"

#include <stdexcept>

#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

// Setting the type here is what makes lookups by name work on the new component. It has no object,
// so object() throws, isActiveAndEnabled() is false and startCoroutine() refuses.
std::shared_ptr<Component> Component::createDetached(const std::type_info& type) {
  const TypeInfo& info = typeInfoFor(type);
  auto c = info.create();
  c->internalSetType(&info);
  return c;
}

SceneObject& Component::object() const {
  if (!object_) throw NoneHandleError("component " + typeName() + " is not on a scene object");
  return *object_;
}

ObjectRef Component::objectRef() const { return ObjectRef(object_); }

const std::string& Component::typeName() const {
  // Static because a reference is returned; it serves a component whose type has not been set.
  static const std::string unknown = "Component";
  return type_ ? type_->name : unknown;
}

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  // The flag changes before the engine is told, so code that runs in response already sees the new
  // state. Without an engine only the flag changes.
  enabled_ = e;
  if (Engine* en = Engine::currentOrNull()) en->componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !isDestroyed() && object_ && object_->activeInHierarchy();
}

// A component counts as destroyed as soon as its object does. One merely waiting for removal
// (destroyPending_) does not count yet.
bool Component::isDestroyed() const { return destroyed_ || (object_ && object_->isDestroyed()); }

void Component::destroy() {
  if (destroyed_ || destroyPending_) return;
  Engine::current().markDestroy(*this);
}

bool Component::hasOperation(std::string_view name) const { return type_ && type_->op(name); }

// Stricter than hasOperation(), which goes by name alone: an argument of the wrong kind gives
// false here too.
bool Component::call(std::string_view operation, const Arg& arg) {
  const OpInfo* op = type_ ? type_->op(operation, arg) : nullptr;
  if (!op) return false;
  op->call(*this, arg);
  return true;
}

void Component::invoke(std::string_view operation, float delaySeconds) {
  auto& e = Engine::current();
  // The scheduler takes an absolute time: at time 12 a delay of 0.5 is passed as 12.5. The last
  // argument is the repeat interval, 0 for a single call.
  e.scheduler().invoke(*this, operation, e.time().time + delaySeconds, 0.0);
}

void Component::invokeRepeating(std::string_view operation, float delaySeconds, float rateSeconds) {
  auto& e = Engine::current();
  e.scheduler().invoke(*this, operation, e.time().time + delaySeconds, rateSeconds);
}

void Component::cancelInvoke(std::string_view operation) {
  // Passed on, an empty name would cancel every pending call of this component, as the overload
  // without a name does.
  if (operation.empty()) return;
  Engine::current().scheduler().cancelInvoke(*this, operation);
}

void Component::cancelInvoke() { Engine::current().scheduler().cancelInvoke(*this, {}); }

bool Component::isInvoking(std::string_view operation) const {
  return Engine::current().scheduler().isInvoking(*this, operation);
}

bool Component::isInvoking() const { return Engine::current().scheduler().isInvoking(*this, {}); }

RoutineRef Component::startCoroutine(std::string_view routine, const Arg& arg) {
  const RoutineInfo* r = type_ ? type_->routine(routine) : nullptr;
  if (!r) {
    log::error("routine \"" + std::string(routine) + "\" does not exist on " + typeName());
    return {};
  }
  // Only the object's state is tested, so a disabled component on an active object gets past this
  // check. A refused start returns a reference with id 0, which tests false.
  if (!object_ || !object_->activeInHierarchy()) {
    log::error("routine \"" + std::string(routine) + "\" couldn't be started because the object \"" +
               (object_ ? object_->name() : std::string("?")) + "\" is inactive");
    return {};
  }
  return Engine::current().scheduler().start(*this, std::string(routine), r->make(*this, arg));
}

// A routine started without a name can't be stopped by name; keep the returned reference or use
// stopAllCoroutines().
RoutineRef Component::startCoroutine(Routine routine) { return startCoroutine(std::move(routine), ""); }

// The routine is already built and is owned by this call, so a refused one is destroyed on return.
RoutineRef Component::startCoroutine(Routine routine, std::string_view name) {
  if (!object_ || !object_->activeInHierarchy()) {
    std::string what = name.empty() ? std::string("a routine") : "routine \"" + std::string(name) + "\"";
    log::error(what + " couldn't be started because the object \"" +
               (object_ ? object_->name() : std::string("?")) + "\" is inactive");
    return {};
  }
  return Engine::current().scheduler().start(*this, std::string(name), std::move(routine));
}

void Component::stopCoroutine(std::string_view routine) {
  // An empty name would otherwise stop all routines of this component, as stopAllCoroutines()
  // does.
  if (routine.empty()) return;
  Engine::current().scheduler().stop(*this, routine);
}

void Component::stopCoroutine(RoutineRef routine) { Engine::current().scheduler().stop(routine); }

void Component::stopAllCoroutines() { Engine::current().scheduler().stop(*this, {}); }

}  // namespace nook
