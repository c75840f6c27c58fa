/*
 * Holds the registry of component types and the conversions between JSON, call arguments and field
 * values. The registry owns each TypeInfo and keeps indexes by name, by C++ type and by member
 * function, which point into or copy from what it owns and must be rebuilt whenever types are
 * dropped. Callers look up a type, then a field, operation or routine in it by name. Field codecs
 * report bad content through the LoadContext instead of throwing, while the argument converters
 * and the registered-name lookups throw.
 */
#include "platform/scene/TypeInfo.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/scene/Engine.h"

namespace nook {

const FieldInfo* TypeInfo::field(std::string_view n) const {
  // Searched in registration order, so the first of two fields with one name wins. The pointer
  // refers into the vector and lasts only while that is unchanged.
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}
const OpInfo* TypeInfo::op(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}
const OpInfo* TypeInfo::op(std::string_view n, const Arg& arg) const {
  // An exact kind returns at once; a convertible one is only remembered, in case an exact one
  // follows. With Set(float) registered before Set(int), the argument 3 still reaches Set(int),
  // while 2.5 reaches Set(float).
  const OpInfo* converted = nullptr;
  for (auto& o : ops) {
    if (o.name != n) continue;
    if (o.arg == argKind(arg)) return &o;
    if (!converted && argConvertible(arg, o.arg)) converted = &o;
  }
  return converted;
}

std::string TypeInfo::opKinds(std::string_view n) const {
  std::string out;
  for (auto& o : ops)
    if (o.name == n) out += (out.empty() ? "" : " or ") + std::string(argKindName(o.arg));
  return out;
}

const RoutineInfo* TypeInfo::routine(std::string_view n) const {
  for (auto& r : routines)
    if (r.name == n) return &r;
  return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
  // Built on first use, so types can be registered from static initialisers in whatever order
  // those run.
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (auto& o : owned_) out.push_back(o.info.get());
  return out;
}

bool TypeRegistry::isPermanent(const TypeInfo& type) const {
  for (auto& o : owned_)
    if (o.info.get() == &type) return o.permanent;
  return false;
}

const TypeInfo& TypeRegistry::again(const TypeInfo& known, const std::string& name) {
  // One C++ type has one name: repeating the same registration is harmless, a different name is
  // refused.
  if (known.name != name)
    throw std::logic_error("component type \"" + known.name + "\" registered again as \"" + name + "\"");
  // Registering again can make a temporary type permanent, never the reverse.
  if (permanentDepth_ > 0)
    for (auto& o : owned_)
      if (o.info.get() == &known) o.permanent = true;
  return known;
}

const TypeInfo& TypeRegistry::keep(std::unique_ptr<TypeInfo> info) {
  // Taken before the move below. The TypeInfo itself stays put on the heap when owned_ grows, so
  // the indexes can hold plain pointers to it.
  const TypeInfo* raw = info.get();
  byType_[raw->type] = raw;
  byName_[raw->name] = raw;
  owned_.push_back({std::move(info), permanentDepth_ > 0});
  indexMembers(*raw);
  return *raw;
}

void TypeRegistry::forgetTemporaryTypes() {
  if (Engine::currentOrNull())
    throw std::logic_error("component types cannot be forgotten while an engine runs");
  std::erase_if(owned_, [](const Owned& o) { return !o.permanent; });
  // The indexes still point to the types just freed, so they are rebuilt from what is left. A
  // member first named by a dropped type gets the name from the first remaining type that
  // registers it.
  byType_.clear();
  byName_.clear();
  opNames_.clear();
  routineNames_.clear();
  for (auto& o : owned_) {
    byType_[o.info->type] = o.info.get();
    byName_[o.info->name] = o.info.get();
    indexMembers(*o.info);
  }
}

// A member registered under two names (a content spelling kept beside the right one) answers with the
// first.
void TypeRegistry::indexMembers(const TypeInfo& info) {
  // emplace leaves an existing entry alone, where assignment would replace it. Operations taken
  // over with inherit() carry the base's key, so across types too the first registered name
  // stands. Keys that are not valid cannot be looked up and are left out.
  for (auto& o : info.ops)
    if (o.member.valid()) opNames_.emplace(o.member, o.name);
  for (auto& r : info.routines)
    if (r.member.valid()) routineNames_.emplace(r.member, r.name);
}

const std::string* TypeRegistry::operationName(const MemberKey& member) const {
  auto it = opNames_.find(member);
  // The string lives in a map node, so the pointer holds while more types are added, until
  // forgetTemporaryTypes() clears the map.
  return it == opNames_.end() ? nullptr : &it->second;
}

const std::string* TypeRegistry::routineName(const MemberKey& member) const {
  auto it = routineNames_.find(member);
  return it == routineNames_.end() ? nullptr : &it->second;
}

namespace {
std::string ownerName(std::type_index owner) {
  const TypeInfo* t = TypeRegistry::instance().find(owner);
  // The fallback is the compiler's own spelling of the type, fit for an error message only.
  return t ? t->name : std::string("unregistered type ") + owner.name();
}
}  // namespace

const std::string& registeredOperationName(const MemberKey& key, std::type_index owner) {
  // Unlike operationName(), an unregistered member is an error here, so callers get a reference
  // and need no null test.
  if (const std::string* n = TypeRegistry::instance().operationName(key)) return *n;
  throw std::logic_error("this member of " + ownerName(owner) + " is not a registered operation");
}

const std::string& registeredRoutineName(const MemberKey& key, std::type_index owner) {
  if (const std::string* n = TypeRegistry::instance().routineName(key)) return *n;
  throw std::logic_error("this member of " + ownerName(owner) + " is not a registered routine");
}

const TypeInfo& typeInfoFor(const std::type_info& type) {
  if (const TypeInfo* t = TypeRegistry::instance().find(std::type_index(type))) return *t;
  throw std::logic_error(std::string("component type ") + type.name() + " is not registered");
}

int argToInt(const Arg& a) {
  switch (argKind(a)) {
    case ArgKind::None:
      return 0;
    case ArgKind::Int:
      return std::get<int>(a);
    case ArgKind::Float: {
      float f = std::get<float>(a);
      // Only whole floats convert: 3.0 gives 3, while 2.5 falls through to the throw below instead
      // of being cut to 2.
      if (std::floor(f) == f) return static_cast<int>(f);
      break;
    }
    default:
      break;
  }
  throw std::invalid_argument("expected an int argument, got " + std::string(argKindName(argKind(a))));
}

float argToFloat(const Arg& a) {
  switch (argKind(a)) {
    case ArgKind::None:
      return 0.0f;
    case ArgKind::Int:
      // A float holds whole numbers exactly only up to 16777216; 16777217 comes out as 16777216.
      return static_cast<float>(std::get<int>(a));
    case ArgKind::Float:
      return std::get<float>(a);
    default:
      break;
  }
  throw std::invalid_argument("expected a float argument, got " + std::string(argKindName(argKind(a))));
}

std::string argToString(const Arg& a) {
  // A missing argument becomes the empty string, as it becomes 0, false or an empty reference in
  // the other converters.
  if (argKind(a) == ArgKind::None) return {};
  if (argKind(a) == ArgKind::String) return std::get<std::string>(a);
  throw std::invalid_argument("expected a string argument, got " + std::string(argKindName(argKind(a))));
}

ObjectRef argToObject(const Arg& a) {
  if (argKind(a) == ArgKind::None) return {};
  if (argKind(a) == ArgKind::Object) return std::get<ObjectRef>(a);
  throw std::invalid_argument("expected an object argument, got " + std::string(argKindName(argKind(a))));
}

bool argToBool(const Arg& a) {
  // Numbers do not count as bools: an int 1 throws.
  if (argKind(a) == ArgKind::None) return false;
  if (argKind(a) == ArgKind::Bool) return std::get<bool>(a);
  throw std::invalid_argument("expected a bool argument, got " + std::string(argKindName(argKind(a))));
}

bool argConvertible(const Arg& a, ArgKind to) {
  ArgKind from = argKind(a);
  // Must accept just what the argTo functions above can convert, since op() picks an overload by
  // it. An operation without a parameter takes any argument and ignores it; a missing argument
  // fits any parameter as its empty value.
  if (to == ArgKind::None || from == ArgKind::None || from == to) return true;
  if (to == ArgKind::Float && from == ArgKind::Int) return true;
  if (to == ArgKind::Int && from == ArgKind::Float)
    return std::floor(std::get<float>(a)) == std::get<float>(a);
  return false;
}

namespace detail {

std::string formatNumber(double v) {
  char buf[32];
  // %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 1234567 gives
  // "1.23457e+06". The longest result fits the buffer.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string jsonTypeName(const nlohmann::json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a bool";
  // Must come before is_number(), which is true for integers as well.
  if (j.is_number_integer()) return "an int";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "a list";
  return "an object";
}

void remapObject(ObjectRef& dst, const ObjectRef& src, const CloneMap& map) {
  SceneObject* s = src.get();
  if (!s) {
    dst.reset();
    return;
  }
  auto it = map.objects.find(s);
  // A target inside the copied group is swapped for its copy; one outside it stays shared with the
  // original.
  dst = it != map.objects.end() ? ObjectRef(it->second) : src;
}

Component* remapComponent(Component* src, const CloneMap& map) {
  // Same rule as remapObject(). The pointer returned is not owning: the map or the scene keeps the
  // component alive.
  auto it = map.components.find(src);
  return it != map.components.end() ? it->second.get() : src;
}

Component* findComponentForRef(SceneObject* o, const nlohmann::json& ref,
                               const std::function<bool(Component*)>& accepts, std::string& error) {
  // A reference may name the component type it wants, which matters when an object has several
  // that fit the field.
  if (ref.is_object() && ref.contains("component")) {
    if (!ref["component"].is_string()) {
      error = "\"component\" must be a type name";
      return nullptr;
    }
    std::string name = ref["component"].get<std::string>();
    Component* c = o->getComponent(name);
    if (!c)
      error = "object \"" + o->name() + "\" has no " + name;
    else if (!accepts(c))
      error = name + " on \"" + o->name() + "\" does not fit the field's type";
    // Returned even when accepts() refused it, with error set, so the caller must check the type
    // or the error and not just for null.
    return c;
  }
  // Without a name the first live component that fits is taken, in the object's own order.
  for (auto& c : o->components())
    if (!c->isDestroyed() && accepts(c.get())) return c.get();
  error = "object \"" + o->name() + "\" has no component of the field's type";
  return nullptr;
}

}  // namespace detail

void FieldCodec<Color>::load(Color& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
      // Reads two hex digits at i as a fraction of 255: "#FF8000" gives 1.0, about 0.502 and 0.0,
      // with alpha 1.0 as there are no digits for it. stoi throws when it finds no digit; the
      // catch then leads to the error below, and v keeps its old value.
      auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
      try {
        v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
      } catch (...) {}
    }
    return c.error(p, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so a list of three numbers is opaque. Values gather here first, and an
    // error part way leaves v untouched.
    float f[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return c.error(p + "/" + std::to_string(i), "expected a number");
      if (!jsonToFloat(j[i], f[i]))
        return c.error(p + "/" + std::to_string(i),
                       "the number " + j[i].dump() + " is beyond the range of a float");
    }
    v = {f[0], f[1], f[2], f[3]};
    return;
  }
  c.error(p, "expected a colour ([r, g, b, a] from 0 to 1 or \"#RRGGBB\"), got " + detail::jsonTypeName(j));
}

void FieldCodec<Arg>::load(Arg& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
  // The JSON spelling decides the kind: 5 becomes an int, 5.0 a float. A whole number too big for
  // an int, such as 3000000000, is reported rather than turned into a less exact float.
  if (j.is_null())
    v = std::monostate{};
  else if (j.is_boolean())
    v = j.get<bool>();
  else if (int n = 0; j.is_number_integer() && jsonToInt(j, n))
    v = n;
  else if (float f = 0.0f; j.is_number() && !j.is_number_integer() && jsonToFloat(j, f))
    v = f;
  else if (j.is_number())
    c.error(p, "the number " + j.dump() + " is out of range for an argument (an int or a float)");
  else if (j.is_string())
    v = j.get<std::string>();
  else if (j.is_object()) {
    // Makes the argument an empty object reference now, as the target may be resolved only after
    // all objects exist. The callback keeps this address, so v must not move until then.
    v = ObjectRef{};
    Arg* target = &v;
    c.resolveObject(j, p, [target](SceneObject* o) { *target = ObjectRef(o); });
  } else
    c.error(p, "an argument must be null, a bool, an int, a float, a string or an object reference");
}

void FieldCodec<Arg>::copy(Arg& d, const Arg& s, const CloneMap& m) {
  if (argKind(s) == ArgKind::Object) {
    // An object held in an argument follows the same remapping as an object field, so a copied
    // call points into the copy.
    ObjectRef r;
    detail::remapObject(r, std::get<ObjectRef>(s), m);
    d = r;
  } else {
    d = s;
  }
}

}  // namespace nook

namespace nook {

bool FieldCodec<Color>::save(const Color& v, SaveContext&, nlohmann::json& out) {
  // Written as four numbers, alpha included, which load() reads back without the rounding to 1/255
  // that hex digits would bring.
  float parts[4] = {v.r, v.g, v.b, v.a};
  return saveFloats<4>(parts, out);
}

bool FieldCodec<Arg>::save(const Arg& v, SaveContext& c, nlohmann::json& out) {
  // Each kind is written in the form that load() turns back into the same kind.
  switch (argKind(v)) {
    case ArgKind::None: out = nullptr; return true;
    case ArgKind::Int: out = std::get<int>(v); return true;
    case ArgKind::Float: {
      float f = std::get<float>(v);
      // JSON has no spelling for infinity or NaN, so the value is left unsaved.
      if (!std::isfinite(f)) return false;
      // A double keeps its ".0" when written, so it reads back as a float, not an int.
      out = static_cast<double>(f);
      return true;
    }
    case ArgKind::String: out = std::get<std::string>(v); return true;
    case ArgKind::Object: {
      const ObjectRef& r = std::get<ObjectRef>(v);
      if (!r) return false;  // a reference read back is never "none"; leave it as it was
      // Passes on false when the target cannot be named, and the field is then left out.
      return c.objectRef(*r, out);
    }
    case ArgKind::Bool: out = std::get<bool>(v); return true;
  }
  return false;
}

}  // namespace nook
