/*
 * Turns a call named in content into a call of a registered operation. Loading checks the
 * component type, the operation and the argument against the type registry; whether the target
 * really carries that component is found out only by invoke(), which looks everything up again on
 * each call.
 */
#include "platform/scene/Binding.h"

#include "platform/scene/BindingCodec.h"
#include "platform/scene/Engine.h"

namespace nook {

std::string Binding::describe() const {
  SceneObject* t = target.get();
  return (t ? t->name() : std::string("<none>")) + ":" + component + "." + op + "(" +
         (argKind(arg) == ArgKind::None ? std::string() : describeArg(arg)) + ")";
}

bool Binding::invoke() const {
  SceneObject* t = target.get();
  if (!t) {
    log::error("binding " + describe() + ": the target object is missing");
    return false;
  }
  Component* c = t->getComponent(component);
  // The lookup takes the argument as well as the name, so a known operation given the wrong kind
  // of argument ends in the error below.
  const OpInfo* info = c ? c->type().op(op, arg) : nullptr;
  if (!info) {
    log::error("binding " + describe() + ": \"" + t->name() + "\" has no " + component + " with operation " +
               op + " taking " + argKindName(argKind(arg)));
    return false;
  }
  if (Engine* e = Engine::currentOrNull()) return e->guarded(*c, op.c_str(), [&] { info->call(*c, arg); });
  // With no engine running nothing guards the call, and an exception from the operation reaches
  // the caller.
  info->call(*c, arg);
  return true;
}

void FieldCodec<Binding>::load(Binding& v, const nlohmann::json& j, LoadContext& c, const std::string& p) {
  if (!j.is_object())
    return c.error(
        p, "expected a binding {\"target\", \"component\", \"op\", \"arg\"}, got " + detail::jsonTypeName(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k != "target" && k != "component" && k != "op" && k != "arg")
      c.error(p + "/" + k, "unknown binding key \"" + k + "\"");
  }
  if (j.contains("target"))
    FieldCodec<ObjectRef>::load(v.target, j["target"], c, p + "/target");
  else
    c.error(p, "a binding needs a \"target\"");
  if (!j.contains("component") || !j["component"].is_string())
    return c.error(p, "a binding needs a \"component\" type name");
  if (!j.contains("op") || !j["op"].is_string()) return c.error(p, "a binding needs an \"op\" name");
  v.component = j["component"].get<std::string>();
  v.op = j["op"].get<std::string>();
  if (j.contains("arg")) FieldCodec<Arg>::load(v.arg, j["arg"], c, p + "/arg");
  // These checks go from coarse to fine, so the error points at the part that is wrong: first the
  // type, then the operation by name alone, then the operation with this argument. They need the
  // argument loaded first.
  const TypeInfo* type = TypeRegistry::instance().find(v.component);
  if (!type) return c.error(p + "/component", "unknown component type \"" + v.component + "\"");
  if (!type->op(v.op)) return c.error(p + "/op", "unknown operation \"" + v.op + "\" on " + v.component);
  if (!type->op(v.op, v.arg))
    c.error(p + "/arg", v.component + "." + v.op + " takes " + type->opKinds(v.op) + ", not " +
                            argKindName(argKind(v.arg)));
}

// The target and the argument go through the clone map because they can refer to objects; the two
// names mean the same in any copy.
void FieldCodec<Binding>::copy(Binding& d, const Binding& s, const CloneMap& m) {
  detail::remapObject(d.target, s.target, m);
  d.component = s.component;
  d.op = s.op;
  FieldCodec<Arg>::copy(d.arg, s.arg, m);
}

}  // namespace nook
