#pragma once
// Reflection without macros. Each component type describes its fields, operations and routines by
// name in one static function:
//
//   void MyThing::describe(TypeBuilder<MyThing>& t) {
//     t.field("speed", &MyThing::speed).op("Jump", &MyThing::Jump).routine("Wait", &MyThing::Wait);
//   }
//
// and each subsystem registers its types in one list (TypeRegistry::add<MyThing>("MyThing")).
// Include this header only from .cpp files: it brings in the JSON reader.
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/base/JsonFile.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/MemberKey.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Types.h"
#include "platform/scene/Value.h"

namespace nook {

class Routine;

// Maps originals to their copies while instantiating, so that references inside a copy point into it.
struct CloneMap {
  std::unordered_map<const SceneObject*, std::shared_ptr<SceneObject>> objects;
  std::unordered_map<const Component*, std::shared_ptr<Component>> components;
};

// What field readers need from whoever is loading (scene loader, template loader).
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual void error(const std::string& jsonPath, const std::string& message) = 0;
  // An asset of a kind ("sprite", "clip", "anim", ...) by name; reports an error and returns null
  // when missing.
  virtual std::shared_ptr<const void> asset(const std::string& kind, const std::string& name,
                                            const std::string& jsonPath) = 0;
  // Resolves an object reference after every object exists. `assign` receives the target or null.
  virtual void resolveObject(const nlohmann::json& ref, const std::string& jsonPath,
                             std::function<void(SceneObject*)> assign) = 0;
};

// What field writers need from whoever keeps a snapshot (a room kept as left): how to name an object
// or a component so that it can be found again when the snapshot is read back through `load`.
class SaveContext {
 public:
  virtual ~SaveContext() = default;
  // A reference the snapshot's LoadContext resolves, or false when the target cannot be named (it
  // lives outside what is kept); the field is then left out.
  virtual bool objectRef(const SceneObject& o, nlohmann::json& out) = 0;
  virtual bool componentRef(const Component& c, nlohmann::json& out) = 0;
};

struct FieldInfo {
  std::string name;
  std::string kind;
  std::function<void(void* owner, const nlohmann::json&, LoadContext&, const std::string& path)> load;
  std::function<void(void* dst, const void* src, const CloneMap&)> copy;
  // Writes the value as `load` reads it back; empty for kinds that are content only (bindings,
  // easing curves). False when this value cannot be written.
  std::function<bool(const void* owner, SaveContext&, nlohmann::json& out)> save;
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Arg&)> call;
  MemberKey member;  // the member function behind it, for calls by member pointer
};

struct RoutineInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<Routine(Component&, const Arg&)> make;
  MemberKey member;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Component>()> create;
  std::function<void*(Component&)> self;  // the component as its own type, for field access
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::vector<RoutineInfo> routines;
  std::function<void(Component&, ComponentCheck&)> check;  // the content check's test, if any
  // Runtime state a type keeps outside its fields (an animator's state and parameters), written and
  // read back for rooms kept as left; empty for most types. save returns false when there is none.
  std::function<bool(Component&, nlohmann::json& out)> saveState;
  std::function<void(Component&, const nlohmann::json&)> loadState;
  // False for types whose objects a room sets up afresh on every visit (an ad occasion): rooms kept
  // as left leave such an object, and everything under it, as the room makes it.
  bool kept = true;

  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
  // The operation of that name that takes the argument's kind; operations of one name may differ
  // by argument kind. Exact kinds win, then conversions (int to float, a whole float to int, nothing
  // to any kind, taking the first registered). Null when none takes it.
  const OpInfo* op(std::string_view n, const Arg& arg) const;
  // The argument kinds the operations of that name take ("int or object"); empty when there is none.
  std::string opKinds(std::string_view n) const;
  const RoutineInfo* routine(std::string_view n) const;
};

// Converts a call argument to what an operation takes; throws std::invalid_argument when it can't.
int argToInt(const Arg& a);
float argToFloat(const Arg& a);
std::string argToString(const Arg& a);
ObjectRef argToObject(const Arg& a);
bool argToBool(const Arg& a);
bool argConvertible(const Arg& a, ArgKind to);

// ---------------------------------------------------------------------------------------------
// Field codecs: how a value of a field type is read from JSON and copied when instantiating.

template <class V, class = void>
struct FieldCodec;

namespace detail {
std::string jsonTypeName(const nlohmann::json& j);
std::string formatNumber(double v);
void remapObject(ObjectRef& dst, const ObjectRef& src, const CloneMap& map);
Component* remapComponent(Component* src, const CloneMap& map);
Component* findComponentForRef(SceneObject* o, const nlohmann::json& ref,
                               const std::function<bool(Component*)>& accepts, std::string& error);
template <class T>
constexpr bool hasDescribe = requires {
  &T::describe;
};
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static constexpr const char* kind = "bool";
  static void load(bool& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    if (!j.is_boolean()) return c.error(p, "expected a bool, got " + detail::jsonTypeName(j));
    v = j.get<bool>();
  }
  static void copy(bool& d, const bool& s, const CloneMap&) { d = s; }
  static bool save(const bool& v, SaveContext&, nlohmann::json& out) { return out = v, true; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static constexpr const char* kind = "int";
  static void load(V& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    // Wider than long long never occurs in a field; the range check keeps the default on overflow.
    constexpr long long lo = std::is_signed_v<V> ? static_cast<long long>(std::numeric_limits<V>::min()) : 0;
    constexpr long long hi = sizeof(V) >= sizeof(long long)
                                 ? std::numeric_limits<long long>::max()
                                 : static_cast<long long>(std::numeric_limits<V>::max());
    long long n = 0;
    if (jsonToInt(j, lo, hi, n))
      v = static_cast<V>(n);
    else if (j.is_number() && (j.is_number_integer() || j.get<double>() == std::floor(j.get<double>())))
      c.error(p, "the number " + j.dump() + " is out of range (" + std::to_string(lo) + " to " +
                     std::to_string(hi) + ")");
    else
      c.error(p, "expected an int, got " + detail::jsonTypeName(j));
  }
  static void copy(V& d, const V& s, const CloneMap&) { d = s; }
  static bool save(const V& v, SaveContext&, nlohmann::json& out) { return out = v, true; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static constexpr const char* kind = "float";
  static void load(V& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    if (!j.is_number()) return c.error(p, "expected a number, got " + detail::jsonTypeName(j));
    float f = 0.0f;
    if (!jsonToFloat(j, f)) return c.error(p, "the number " + j.dump() + " is beyond the range of a float");
    v = static_cast<V>(f);
  }
  static void copy(V& d, const V& s, const CloneMap&) { d = s; }
  static bool save(const V& v, SaveContext&, nlohmann::json& out) {
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
  }
};

// An enum field lists its values next to the enum, found by argument-dependent lookup:
//   constexpr std::array enumValues(Side) { return std::array{Side::Left, Side::Right}; }
// A value from content that is not among them is refused.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
  static_assert(
      requires { enumValues(V{}); }, "declare enumValues(E) next to an enum used as a field");
  static constexpr const char* kind = "enum";
  static void load(V& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    int n = 0;
    if (!j.is_number_integer() || !jsonToInt(j, n))
      return c.error(
          p, "expected an enum value (int), got " + (j.is_number() ? j.dump() : detail::jsonTypeName(j)));
    std::string known;
    for (V e : enumValues(V{})) {
      if (static_cast<int>(e) == n) {
        v = e;
        return;
      }
      known += (known.empty() ? "" : ", ") + std::to_string(static_cast<int>(e));
    }
    c.error(p, "no enum value " + std::to_string(n) + " (known: " + known + ")");
  }
  static void copy(V& d, const V& s, const CloneMap&) { d = s; }
  static bool save(const V& v, SaveContext&, nlohmann::json& out) { return out = static_cast<int>(v), true; }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* kind = "string";
  static void load(std::string& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    if (!j.is_string()) return c.error(p, "expected a string, got " + detail::jsonTypeName(j));
    v = j.get<std::string>();
  }
  static void copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
  static bool save(const std::string& v, SaveContext&, nlohmann::json& out) { return out = v, true; }
};

template <int N>
void loadFloats(float* out, const nlohmann::json& j, LoadContext& c, const std::string& p, const char* what) {
  if (!j.is_array() || j.size() != N)
    return c.error(p, std::string("expected ") + what + " (array of " + std::to_string(N) +
                          " numbers), got " + detail::jsonTypeName(j));
  float got[N];
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number())
      return c.error(p + "/" + std::to_string(i), "expected a number, got " + detail::jsonTypeName(j[i]));
    if (!jsonToFloat(j[i], got[i]))
      return c.error(p + "/" + std::to_string(i),
                     "the number " + j[i].dump() + " is beyond the range of a float");
  }
  for (int i = 0; i < N; ++i) out[i] = got[i];
}

template <int N>
bool saveFloats(const float* v, nlohmann::json& out) {
  out = nlohmann::json::array();
  for (int i = 0; i < N; ++i) {
    if (!std::isfinite(v[i])) return false;
    out.push_back(v[i]);
  }
  return true;
}

template <>
struct FieldCodec<glm::vec2> {
  static constexpr const char* kind = "vector2";
  static void load(glm::vec2& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    loadFloats<2>(&v.x, j, c, p, "a 2D vector");
  }
  static void copy(glm::vec2& d, const glm::vec2& s, const CloneMap&) { d = s; }
  static bool save(const glm::vec2& v, SaveContext&, nlohmann::json& out) { return saveFloats<2>(&v.x, out); }
};
template <>
struct FieldCodec<glm::vec3> {
  static constexpr const char* kind = "vector3";
  static void load(glm::vec3& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    loadFloats<3>(&v.x, j, c, p, "a 3D vector");
  }
  static void copy(glm::vec3& d, const glm::vec3& s, const CloneMap&) { d = s; }
  static bool save(const glm::vec3& v, SaveContext&, nlohmann::json& out) { return saveFloats<3>(&v.x, out); }
};
template <>
struct FieldCodec<Color> {
  static constexpr const char* kind = "colour";
  static void load(Color& v, const nlohmann::json& j, LoadContext& c, const std::string& p);
  static void copy(Color& d, const Color& s, const CloneMap&) { d = s; }
  static bool save(const Color& v, SaveContext& c, nlohmann::json& out);
};
template <>
struct FieldCodec<Arg> {
  static constexpr const char* kind = "argument";
  static void load(Arg& v, const nlohmann::json& j, LoadContext& c, const std::string& p);
  static void copy(Arg& d, const Arg& s, const CloneMap& m);
  static bool save(const Arg& v, SaveContext& c, nlohmann::json& out);
};

template <>
struct FieldCodec<ObjectRef> {
  static constexpr const char* kind = "object";
  static void load(ObjectRef& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    v.reset();
    if (j.is_null()) return;
    ObjectRef* target = &v;
    c.resolveObject(j, p, [target](SceneObject* o) { *target = ObjectRef(o); });
  }
  static void copy(ObjectRef& d, const ObjectRef& s, const CloneMap& m) { detail::remapObject(d, s, m); }
  static bool save(const ObjectRef& v, SaveContext& c, nlohmann::json& out) {
    if (!v) return out = nullptr, true;
    return c.objectRef(*v, out);
  }
};

// References to components: {"ref": id} takes the first component of the field's type on that object.
template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr const char* kind = "component";
  static void load(Handle<C>& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    v.reset();
    if (j.is_null()) return;
    Handle<C>* target = &v;
    LoadContext* ctx = &c;
    nlohmann::json ref = j;
    c.resolveObject(j, p, [target, ctx, ref, p](SceneObject* o) {
      if (!o) return;
      std::string err;
      Component* comp = detail::findComponentForRef(
          o, ref, [](Component* x) { return dynamic_cast<C*>(x) != nullptr; }, err);
      C* typed = comp ? dynamic_cast<C*>(comp) : nullptr;
      if (!typed) {
        ctx->error(p,
                   err.empty() ? "object \"" + o->name() + "\" has no component of the field's type" : err);
        return;
      }
      *target = Handle<C>(typed);
    });
  }
  static void copy(Handle<C>& d, const Handle<C>& s, const CloneMap& m) {
    C* src = s.get();
    if (!src) {
      d.reset();
      return;
    }
    Component* mapped = detail::remapComponent(src, m);
    d = Handle<C>(static_cast<C*>(dynamic_cast<C*>(mapped)));
  }
  static bool save(const Handle<C>& v, SaveContext& c, nlohmann::json& out) {
    if (!v) return out = nullptr, true;
    return c.componentRef(*v.get(), out);
  }
};

// Shared assets (sprites, clips, animation clips...): the asset type names its kind.
template <class A>
struct FieldCodec<std::shared_ptr<const A>, std::void_t<decltype(A::kAssetKind)>> {
  static constexpr const char* kind = A::kAssetKind;
  static void load(std::shared_ptr<const A>& v, const nlohmann::json& j, LoadContext& c,
                   const std::string& p) {
    v.reset();
    if (j.is_null()) return;
    if (!j.is_string())
      return c.error(p, std::string("expected a ") + A::kAssetKind + " name, got " + detail::jsonTypeName(j));
    v = std::static_pointer_cast<const A>(c.asset(A::kAssetKind, j.get<std::string>(), p));
  }
  static void copy(std::shared_ptr<const A>& d, const std::shared_ptr<const A>& s, const CloneMap&) { d = s; }
  static bool save(const std::shared_ptr<const A>& v, SaveContext&, nlohmann::json& out) {
    if (!v) return out = nullptr, true;
    if constexpr (requires { v->name; }) {
      if (v->name.empty()) return false;
      out = v->name;
      return true;
    } else {
      return false;
    }
  }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static constexpr const char* kind = "list";
  static void load(std::vector<V>& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    if (!j.is_array()) return c.error(p, "expected a list, got " + detail::jsonTypeName(j));
    v.clear();
    v.resize(j.size());  // sized before elements register deferred references to themselves
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<V>::load(v[i], j[i], c, p + "/" + std::to_string(i));
  }
  static void copy(std::vector<V>& d, const std::vector<V>& s, const CloneMap& m) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<V>::copy(d[i], s[i], m);
  }
  static bool save(const std::vector<V>& v, SaveContext& c, nlohmann::json& out)
    requires requires(const V& e, SaveContext& x, nlohmann::json& o) { FieldCodec<V>::save(e, x, o); }
  {
    out = nlohmann::json::array();
    for (const V& e : v) {
      nlohmann::json one;
      if (!FieldCodec<V>::save(e, c, one)) return false;
      out.push_back(std::move(one));
    }
    return true;
  }
};

template <class R>
class RecordBuilder;

// Plain records (a door with two images, ...): a struct with `static void describe(RecordBuilder<R>&)`.
template <class R>
struct RecordInfo {
  std::vector<FieldInfo> fields;
  static const RecordInfo& get() {
    static const RecordInfo info = [] {
      RecordInfo r;
      RecordBuilder<R> b(r);
      R::describe(b);
      return r;
    }();
    return info;
  }
};

template <class V>
struct FieldCodec<
    V, std::enable_if_t<std::is_class_v<V> && detail::hasDescribe<V> && !std::is_base_of_v<Component, V>>> {
  static constexpr const char* kind = "record";
  static void load(V& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    if (!j.is_object()) return c.error(p, "expected an object, got " + detail::jsonTypeName(j));
    const auto& info = RecordInfo<V>::get();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const FieldInfo* f = nullptr;
      for (auto& fi : info.fields)
        if (fi.name == it.key()) f = &fi;
      if (!f) {
        c.error(p + "/" + it.key(), "unknown field \"" + it.key() + "\"");
        continue;
      }
      f->load(&v, *it, c, p + "/" + it.key());
    }
  }
  static void copy(V& d, const V& s, const CloneMap& m) {
    for (auto& f : RecordInfo<V>::get().fields) f.copy(&d, &s, m);
  }
  // A record is written whole or not at all, so a read-back never mixes old and new parts.
  static bool save(const V& v, SaveContext& c, nlohmann::json& out) {
    out = nlohmann::json::object();
    for (auto& f : RecordInfo<V>::get().fields) {
      if (!f.save || !f.save(&v, c, out[f.name])) return false;
    }
    return true;
  }
};

template <class Owner, class V>
FieldInfo makeField(const std::string& name, V Owner::*member) {
  FieldInfo f;
  f.name = name;
  f.kind = FieldCodec<V>::kind;
  f.load = [member](void* owner, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    FieldCodec<V>::load(static_cast<Owner*>(owner)->*member, j, c, p);
  };
  f.copy = [member](void* dst, const void* src, const CloneMap& m) {
    FieldCodec<V>::copy(static_cast<Owner*>(dst)->*member, static_cast<const Owner*>(src)->*member, m);
  };
  if constexpr (requires(const V& v, SaveContext& c, nlohmann::json& o) { FieldCodec<V>::save(v, c, o); }) {
    f.save = [member](const void* owner, SaveContext& c, nlohmann::json& out) {
      return FieldCodec<V>::save(static_cast<const Owner*>(owner)->*member, c, out);
    };
  }
  return f;
}

// Bounds a number field checks when content sets it.
struct FieldRange {
  double min, max;
};

template <class Owner, class V>
FieldInfo makeField(const std::string& name, V Owner::*member, FieldRange range) {
  static_assert(std::is_arithmetic_v<V> && !std::is_same_v<V, bool>, "a range bounds a number");
  FieldInfo f = makeField<Owner>(name, member);
  auto load = f.load;
  f.load = [load, member, range](void* owner, const nlohmann::json& j, LoadContext& c, const std::string& p) {
    load(owner, j, c, p);
    double v = static_cast<double>(static_cast<Owner*>(owner)->*member);
    if (j.is_number() && !(v >= range.min && v <= range.max))
      c.error(p, (std::isinf(range.max) ? "must be at least " + detail::formatNumber(range.min)
                                        : "must be from " + detail::formatNumber(range.min) + " to " +
                                              detail::formatNumber(range.max)) +
                     ", got " + detail::formatNumber(v));
  };
  return f;
}

template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordInfo<R>& info) : info_(info) {}
  template <class V>
  RecordBuilder& field(const std::string& name, V R::*member) {
    info_.fields.push_back(makeField<R>(name, member));
    return *this;
  }

 private:
  RecordInfo<R>& info_;
};

// ---------------------------------------------------------------------------------------------
// Operations and routines by member pointer.

namespace detail {
template <class A>
struct ArgOf;
template <>
struct ArgOf<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int get(const Arg& a) { return argToInt(a); }
};
template <>
struct ArgOf<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float get(const Arg& a) { return argToFloat(a); }
};
template <>
struct ArgOf<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static std::string get(const Arg& a) { return argToString(a); }
};
template <>
struct ArgOf<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool get(const Arg& a) { return argToBool(a); }
};
template <>
struct ArgOf<ObjectRef> {
  static constexpr ArgKind kind = ArgKind::Object;
  static ObjectRef get(const Arg& a) { return argToObject(a); }
};
template <>
struct ArgOf<SceneObject*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static SceneObject* get(const Arg& a) { return argToObject(a).get(); }
};
template <class A>
using Plain = std::remove_cvref_t<A>;
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class V>
  TypeBuilder& field(const std::string& name, V T::*member) {
    info_.fields.push_back(makeField<T>(name, member));
    return *this;
  }
  template <class V, class Owner>
  TypeBuilder& field(const std::string& name, V Owner::*member, FieldRange range) {
    info_.fields.push_back(makeField<T>(name, static_cast<V T::*>(member), range));
    return *this;
  }
  // Fields, operations and routines described by a base class.
  template <class Base>
  TypeBuilder& inherit() {
    TypeInfo base;
    TypeBuilder<Base> b(base);
    Base::describe(b);
    for (auto& f : base.fields) {
      FieldInfo g = f;
      // Base fields address the Base sub-object of T.
      g.load = [f](void* owner, const nlohmann::json& j, LoadContext& c, const std::string& p) {
        f.load(static_cast<Base*>(static_cast<T*>(owner)), j, c, p);
      };
      g.copy = [f](void* d, const void* s, const CloneMap& m) {
        f.copy(static_cast<Base*>(static_cast<T*>(d)), static_cast<const Base*>(static_cast<const T*>(s)), m);
      };
      if (f.save)
        g.save = [f](const void* owner, SaveContext& c, nlohmann::json& out) {
          return f.save(static_cast<const Base*>(static_cast<const T*>(owner)), c, out);
        };
      info_.fields.push_back(g);
    }
    for (auto& o : base.ops) info_.ops.push_back(o);
    for (auto& r : base.routines) info_.routines.push_back(r);
    if (base.check && !info_.check) info_.check = base.check;
    if (base.saveState && !info_.saveState) {
      info_.saveState = base.saveState;
      info_.loadState = base.loadState;
    }
    return *this;
  }

  TypeBuilder& notKept() {
    info_.kept = false;
    return *this;
  }
  // State kept outside the fields, for rooms kept as left: save(T&, json&) -> bool, load(T&, const json&).
  template <class S, class L>
  TypeBuilder& keptState(S save, L load) {
    info_.saveState = [save](Component& c, nlohmann::json& out) { return save(static_cast<T&>(c), out); };
    info_.loadState = [load](Component& c, const nlohmann::json& j) { load(static_cast<T&>(c), j); };
    return *this;
  }

  // What the content check tests on each component of this type in a scene: f(const T&, ComponentCheck&).
  template <class F>
  TypeBuilder& check(F f) {
    info_.check = [f](Component& c, ComponentCheck& k) { f(static_cast<const T&>(c), k); };
    return *this;
  }

  template <class Ret>
  TypeBuilder& op(const std::string& name, Ret (T::*m)()) {
    info_.ops.push_back({name, ArgKind::None, [m](Component& c, const Arg&) { (static_cast<T&>(c).*m)(); },
                         MemberKey::of(m)});
    return *this;
  }
  template <class Ret, class A>
  TypeBuilder& op(const std::string& name, Ret (T::*m)(A)) {
    using P = detail::Plain<A>;
    info_.ops.push_back(
        {name, detail::ArgOf<P>::kind,
         [m](Component& c, const Arg& a) { (static_cast<T&>(c).*m)(detail::ArgOf<P>::get(a)); },
         MemberKey::of(m)});
    return *this;
  }
  TypeBuilder& routine(const std::string& name, Routine (T::*m)());
  template <class A>
  TypeBuilder& routine(const std::string& name, Routine (T::*m)(A));

 private:
  TypeInfo& info_;
};

// Every component type known to the process. The engine's and the game's types are added inside a
// `TypeRegistry::Permanent` scope and stay; anything else (a test's probe types) is temporary and goes
// with `forgetTemporaryTypes()`, so the probes of one test never reach the next.
class TypeRegistry {
 public:
  static TypeRegistry& instance();

  class Permanent {
   public:
    Permanent() { ++instance().permanentDepth_; }
    ~Permanent() { --instance().permanentDepth_; }
    Permanent(const Permanent&) = delete;
    Permanent& operator=(const Permanent&) = delete;
  };

  // Adding a type again returns its first registration (made permanent inside a Permanent scope);
  // a name already taken by another type throws std::logic_error.
  template <class T>
  const TypeInfo& add(const std::string& name) {
    if (const TypeInfo* known = find(std::type_index(typeid(T)))) return again(*known, name);
    if (byName_.count(name))
      throw std::logic_error("component type name \"" + name + "\" is taken by another type");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    info->self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    TypeBuilder<T> b(*info);
    if constexpr (detail::hasDescribe<T>) T::describe(b);
    return keep(std::move(info));
  }
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  std::vector<const TypeInfo*> all() const;
  bool isPermanent(const TypeInfo& type) const;
  // Drops every temporary type. Refused (std::logic_error) while an engine runs: its objects may
  // still hold them.
  void forgetTemporaryTypes();
  // The registered name of an operation or routine by its member function; null when unregistered.
  const std::string* operationName(const MemberKey& member) const;
  const std::string* routineName(const MemberKey& member) const;

 private:
  struct Owned {
    std::unique_ptr<TypeInfo> info;
    bool permanent = false;
  };
  const TypeInfo& again(const TypeInfo& known, const std::string& name);
  const TypeInfo& keep(std::unique_ptr<TypeInfo> info);
  void indexMembers(const TypeInfo& info);

  int permanentDepth_ = 0;
  std::map<MemberKey, std::string> opNames_;
  std::map<MemberKey, std::string> routineNames_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
  std::map<std::string, const TypeInfo*, std::less<>> byName_;
  std::vector<Owned> owned_;
};

}  // namespace nook

#include "platform/scene/Routine.h"

namespace nook {
template <class T>
TypeBuilder<T>& TypeBuilder<T>::routine(const std::string& name, Routine (T::*m)()) {
  info_.routines.push_back({name, ArgKind::None,
                            [m](Component& c, const Arg&) { return (static_cast<T&>(c).*m)(); },
                            MemberKey::of(m)});
  return *this;
}
template <class T>
template <class A>
TypeBuilder<T>& TypeBuilder<T>::routine(const std::string& name, Routine (T::*m)(A)) {
  using P = detail::Plain<A>;
  info_.routines.push_back(
      {name, detail::ArgOf<P>::kind,
       [m](Component& c, const Arg& a) { return (static_cast<T&>(c).*m)(detail::ArgOf<P>::get(a)); },
       MemberKey::of(m)});
  return *this;
}
}  // namespace nook
