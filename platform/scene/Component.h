#pragma once
// Base of every component. The engine calls the hooks below; every call is guarded, so an escaping
// exception becomes an error line in the log and the frame goes on.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/scene/Handle.h"
#include "platform/scene/MemberKey.h"
#include "platform/scene/Value.h"

namespace nook {

class SceneObject;
class Routine;
class BoxCollider2D;
class BoxCollider3D;
struct TypeInfo;
struct RoutineRef {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// The contact hooks below, one bit each: contacts are delivered only to types that override theirs.
enum ContactHooks : uint32_t {
  kTriggerEnter2DHook = 1u << 0,
  kTriggerStay2DHook = 1u << 1,
  kTriggerExit2DHook = 1u << 2,
  kCollisionEnter2DHook = 1u << 3,
  kCollisionExit2DHook = 1u << 4,
  kCollisionEnter3DHook = 1u << 5,
  kAllContactHooks = (1u << 6) - 1,
};

// What a UI drag or click reports.
struct PointerEvent {
  glm::vec2 position{0.0f};  // canvas units, origin at the canvas centre, y up
  glm::vec2 delta{0.0f};     // since the last event of this gesture
};

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // --- lifecycle hooks
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void onDestroy() {}
  // --- contacts (delivered after each physics step)
  virtual void onTriggerEnter2D(BoxCollider2D& other) {}
  virtual void onTriggerStay2D(BoxCollider2D& other) {}
  virtual void onTriggerExit2D(BoxCollider2D& other) {}
  virtual void onCollisionEnter2D(BoxCollider2D& other) {}
  virtual void onCollisionExit2D(BoxCollider2D& other) {}
  virtual void onCollisionEnter3D(BoxCollider3D& other) {}
  // --- pointer on this object's colliders
  virtual void onPointerDown() {}
  virtual void onPointerUp() {}
  // --- UI gestures (scroll lists and anything on the dragged UI object)
  virtual void onBeginDrag(const PointerEvent& e) {}
  virtual void onDrag(const PointerEvent& e) {}
  virtual void onEndDrag(const PointerEvent& e) {}

  // A component that lifts its object's subtree into a drawing order of its own (a canvas with a
  // sorting order) returns true and sets `order`; everything else is drawn in hierarchy order.
  virtual bool sortingOrderOverride(int& order) const { return false; }
  // A component that clips its object's descendants to the object's rect (a mask) returns true.
  virtual bool clipsDescendants() const { return false; }

  // --- identity
  SceneObject* gameObject() const { return object_; }
  SceneObject& object() const;  // throws when the component is not on an object
  ObjectRef objectRef() const;
  const TypeInfo& type() const { return *type_; }
  const std::string& typeName() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const;
  void destroy();  // removes this component at the end of the frame

  // --- name-based calls on this component
  bool hasOperation(std::string_view name) const;
  // Runs the operation now (unguarded: exceptions reach the caller). False when it does not exist.
  bool call(std::string_view operation, const Arg& arg = {});
  void invoke(std::string_view operation, float delaySeconds);
  void invokeRepeating(std::string_view operation, float delaySeconds, float rateSeconds);
  void cancelInvoke(std::string_view operation);
  void cancelInvoke();
  bool isInvoking(std::string_view operation) const;
  bool isInvoking() const;
  RoutineRef startCoroutine(std::string_view routine, const Arg& arg = {});
  RoutineRef startCoroutine(Routine routine);
  // A routine built in C++ (one whose parameters content cannot give), stoppable under `name`.
  RoutineRef startCoroutine(Routine routine, std::string_view name);
  void stopCoroutine(std::string_view routine);
  void stopCoroutine(RoutineRef routine);
  void stopAllCoroutines();

  // --- the same by member pointer (`invoke(&NookvilleCharacters::CloseEyes, 1.0f)`): the registered
  // name is looked up, so a misspelt name does not compile. The string forms stay for content and for
  // names kept as keys.
  template <OperationMember M>
  void invoke(M op, float delaySeconds) {
    invoke(std::string_view(operationName(op)), delaySeconds);
  }
  template <OperationMember M>
  void invokeRepeating(M op, float delaySeconds, float rateSeconds) {
    invokeRepeating(std::string_view(operationName(op)), delaySeconds, rateSeconds);
  }
  template <OperationMember M>
  void cancelInvoke(M op) {
    cancelInvoke(std::string_view(operationName(op)));
  }
  template <OperationMember M>
  bool isInvoking(M op) const {
    return isInvoking(std::string_view(operationName(op)));
  }
  template <RoutineMember M>
  RoutineRef startCoroutine(M routine) {
    return startCoroutine(std::string_view(routineName(routine)));
  }
  template <class C, class A>
  RoutineRef startCoroutine(Routine (C::*routine)(A), std::type_identity_t<std::remove_cvref_t<A>> arg) {
    return startCoroutine(std::string_view(routineName(routine)), detail::argFrom<A>(std::move(arg)));
  }
  template <RoutineMember M>
  void stopCoroutine(M routine) {
    stopCoroutine(std::string_view(routineName(routine)));
  }

  // A component of type T (registered) on no object: a helper another component owns and calls
  // directly (the characters' item spawner). Nothing in the frame loop drives it.
  template <class T>
  static std::shared_ptr<T> createDetached() {
    return std::static_pointer_cast<T>(createDetached(typeid(T)));
  }
  static std::shared_ptr<Component> createDetached(const std::type_info& type);

 private:
  // --- engine internals: only the engine's own classes reach them
  friend class Engine;
  friend class SceneObject;
  friend class PhysicsWorld;
  void internalSetType(const TypeInfo* t) { type_ = t; }
  void internalSetObject(SceneObject* o) { object_ = o; }
  bool internalAwoken() const { return awoken_; }
  void internalSetAwoken() { awoken_ = true; }
  bool internalStarted() const { return started_; }
  void internalSetStarted() { started_ = true; }
  bool internalEnabledCalled() const { return enabledCalled_; }
  void internalSetEnabledCalled(bool v) { enabledCalled_ = v; }
  void internalMarkDestroyed() { destroyed_ = true; }
  bool internalDestroyPending() const { return destroyPending_; }
  void internalSetDestroyPending() { destroyPending_ = true; }
  uint64_t internalOrder() const { return order_; }
  void internalSetOrder(uint64_t o) { order_ = o; }

  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not
  bool destroyed_ = false;
  bool destroyPending_ = false;
  uint64_t order_ = 0;
};

// The registered description of a component type; throws when the type was never registered.
const TypeInfo& typeInfoFor(const std::type_info& type);
template <class T>
const TypeInfo& typeInfoOf() {
  return typeInfoFor(typeid(T));
}

}  // namespace nook
