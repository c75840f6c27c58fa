#pragma once
// Weak handles to scene objects and components. A handle to something destroyed (or whose scene was
// unloaded) reads as none; using a none handle throws NoneHandleError instead of crashing.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace nook {

class SceneObject;
class Component;

class NoneHandleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void throwNoneHandle(const char* what);

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const std::shared_ptr<T>& p) : ptr_(p) {}
  Handle(T* raw) {
    if (raw) ptr_ = std::static_pointer_cast<T>(raw->shared_from_this());
  }
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Handle(const Handle<U>& other)
      : ptr_(other.lock()) {}

  // The target, or nullptr when it is none.
  T* get() const {
    auto s = ptr_.lock();
    if (!s || s->isDestroyed()) return nullptr;
    return s.get();
  }
  std::shared_ptr<T> lock() const {
    auto s = ptr_.lock();
    if (!s || s->isDestroyed()) return nullptr;
    return s;
  }
  bool none() const { return get() == nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* t = get();
    if (!t) throwNoneHandle(kind());
    return t;
  }
  T& operator*() const { return *operator->(); }
  void reset() { ptr_.reset(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  static const char* kind() {
    if constexpr (std::is_same_v<T, SceneObject>)
      return "scene object";
    else
      return "component";
  }
  std::weak_ptr<T> ptr_;
};

using ObjectRef = Handle<SceneObject>;

}  // namespace nook
