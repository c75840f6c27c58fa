#include "platform/store/RoomSaves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "platform/assets/Assets.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/ParentalGate.h"
#include "platform/store/DataDirectory.h"

namespace nook {

using json = nlohmann::json;

namespace {

constexpr size_t kListedDrops = 8;  // the log line names this many and counts the rest

// Farther than any room places anything; a number beyond it (or not finite) is never written, and
// read from a save it spoils only its own object's entry: physics turns it into NaN all around.
constexpr float kFar = 1e6f;
struct VectorKey {
  const char* name;
  size_t size;
};
constexpr VectorKey kVectors[] = {{"position", 3}, {"rotation", 4}, {"scale", 3}, {"size", 2}};

bool fit(float v) { return std::isfinite(v) && std::fabs(v) <= kFar; }

// Null when a number would not read back.
json vector(std::initializer_list<float> v) {
  json out = json::array();
  for (float f : v) {
    if (!fit(f)) return nullptr;
    out.push_back(f);
  }
  return out;
}

json transformOf(const SceneObject& o) {
  const glm::vec3 p = o.localPosition(), s = o.localScale();
  const glm::quat q = o.localRotation();
  return {{"position", vector({p.x, p.y, p.z})},
          {"rotation", vector({q.w, q.x, q.y, q.z})},
          {"scale", vector({s.x, s.y, s.z})},
          {"size", vector({o.size().x, o.size().y})}};
}

// "" when `j` is a vector of `n` numbers that fit, else what is wrong with it.
std::string floats(const json& j, size_t n, float* out) {
  if (!j.is_array() || j.size() != n) return "is not a vector";
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return "is not a vector";
    if (!jsonToFloat(j[i], out[i]) || !fit(out[i])) return "holds " + j[i].dump() + ", beyond any place in a room";
  }
  return "";
}

// A rotation far from unit length (all zeros, say) would scale and break every transform under it.
std::string rotation(const json& j, glm::quat& q) {
  float f[4];
  if (std::string why = floats(j, 4, f); !why.empty()) return why;
  q = glm::quat(f[0], f[1], f[2], f[3]);
  const float length = glm::length(q);
  if (length < 0.5f || length > 2.0f) return "is not a rotation";
  if (std::fabs(length - 1.0f) > 1e-4f) q /= length;  // what was written comes back bit for bit
  return "";
}

bool allFinite(const json& j) {
  if (j.is_number_float()) return std::isfinite(j.get<double>());
  if (j.is_structured())
    for (auto& e : j)
      if (!allFinite(e)) return false;
  return true;
}

// "Name", or "Name#2" for the third sibling of that name: stable for a room as it ships.
std::string nthKey(const std::string& name, std::map<std::string, int>& seen) {
  // The counter is read before it goes up: three objects named Cup become "Cup", "Cup#1" and
  // "Cup#2".
  int n = seen[name]++;
  return n == 0 ? name : name + "#" + std::to_string(n);
}

// Includes objects whose destruction is requested but not yet carried out.
bool gone(const SceneObject& o) { return o.isDestroyed() || o.destroyPending(); }

// One component of a type not marked kept is enough to leave the whole object out of the save.
bool setUpAfresh(const SceneObject& o) {
  for (auto& c : o.components())
    if (!c->type().kept) return true;
  return false;
}

// The parental gate's panel is asked for, never part of the room.
void walk(SceneObject& o, const std::function<void(SceneObject&)>& f) {
  if (gone(o) || o.getComponent<ParentalGatePanel>()) return;
  f(o);
  // Works on a copy of the child list, so a callback that changes the children does not disturb
  // the loop.
  auto kids = o.children();
  for (auto& k : kids) walk(*k, f);
}

// Names the objects of the room for a save (and resolves its names back, below).
class Namer : public SaveContext {
 public:
  // Must be filled for the whole room before anything is described, because a reference to an
  // object without a key is not saved.
  std::unordered_map<const SceneObject*, std::string> keyOf;

  bool objectRef(const SceneObject& o, json& out) override {
    auto it = keyOf.find(&o);
    if (it == keyOf.end()) return false;
    out = json{{"key", it->second}};
    return true;
  }
  bool componentRef(const Component& c, json& out) override {
    SceneObject* o = c.gameObject();
    // A reference carries only the component's type name, so it can stand only for the component
    // that getComponent finds by that name. A second one of the same type is refused, and false is
    // returned.
    if (!o || o->getComponent(c.typeName()) != &c || !objectRef(*o, out)) return false;
    out["component"] = c.typeName();
    return true;
  }
};

json describeComponent(Component& c, const std::string& key, Namer& names) {
  json fields = json::object();
  const TypeInfo& t = c.type();
  const void* self = t.self(c);
  for (auto& f : t.fields) {
    json v;
    if (f.save && f.save(self, names, v)) fields[f.name] = std::move(v);
  }
  json out = {{"key", key}, {"type", c.typeName()}, {"enabled", c.enabled()}, {"fields", std::move(fields)}};
  if (json state; t.saveState && t.saveState(c, state) && allFinite(state)) out["state"] = std::move(state);
  return out;
}

json describeObject(SceneObject& o, Namer& names) {
  json comps = json::array();
  std::map<std::string, int> seen;
  for (auto& c : o.components()) {
    if (c->isDestroyed()) continue;
    comps.push_back(describeComponent(*c, nthKey(c->typeName(), seen), names));
  }
  json parent = nullptr;
  if (o.parent()) parent = names.keyOf.at(o.parent());
  json out = transformOf(o);
  out.update(json{{"name", o.name()},
                  {"tag", o.tag()},
                  {"parent", parent},
                  {"sibling", o.siblingIndex()},
                  {"active", o.activeSelf()},
                  {"components", std::move(comps)}});
  return out;
}

// A vector that went bad in play (null in `now`) keeps the object's last value that fit: as the visit
// began, else as the room opened; an object the play made has none and leaves it out.
void keepFit(json& now, const json* last, const json* was) {
  for (const VectorKey& v : kVectors) {
    const char* k = v.name;
    if (!now[k].is_null()) continue;
    if (last && !(*last)[k].is_null())
      now[k] = (*last)[k];
    else if (was)
      now[k] = (*was)[k];
    else
      now.erase(k);
  }
}

// Counts components exactly as describeObject does, skipping destroyed ones, so that "Type#1"
// finds the same component in both. Change the two together.
Component* componentByKey(SceneObject& o, const std::string& key) {
  std::map<std::string, int> seen;
  for (auto& c : o.components()) {
    if (c->isDestroyed()) continue;
    if (nthKey(c->typeName(), seen) == key) return c.get();
  }
  return nullptr;
}

// The pointers lead into comps, which has to outlive the map and stay unmodified.
std::map<std::string, const json*> byKey(const json& comps) {
  std::map<std::string, const json*> out;
  for (auto& c : comps) out[c["key"].get<std::string>()] = &c;
  return out;
}

// An empty object means no change. A field that the baseline lacks counts as changed and is
// written.
json diffComponent(const json& now, const json& was) {
  json d = json::object();
  if (now["enabled"] != was["enabled"]) d["enabled"] = now["enabled"];
  if (now.contains("state") && now["state"] != was.value("state", json())) d["state"] = now["state"];
  for (auto it = now["fields"].begin(); it != now["fields"].end(); ++it) {
    auto w = was["fields"].find(it.key());
    if (w == was["fields"].end() || *w != *it) d["fields"][it.key()] = *it;
  }
  return d;
}

// What changed on a room's own object since the room was opened as it ships.
json diffObject(const json& now, const json& was) {
  json d = json::object();
  for (const char* k : {"name", "tag", "active", "position", "rotation", "scale", "size"})
    if (now[k] != was[k]) d[k] = now[k];
  // Place is stored as a pair even if only one half changed, since a sibling index means something
  // only under a known parent.
  if (now["parent"] != was["parent"] || now["sibling"] != was["sibling"]) {
    d["parent"] = now["parent"];
    d["sibling"] = now["sibling"];
  }
  auto before = byKey(was["components"]);
  json comps = json::array();
  for (auto& c : now["components"]) {
    auto it = before.find(c["key"].get<std::string>());
    if (it == before.end()) {
      // The baseline has no such component, so its full description is kept; the type in it is
      // what lets restore create it.
      json added = c;
      added["added"] = true;
      comps.push_back(std::move(added));
      continue;
    }
    json cd = diffComponent(c, *it->second);
    before.erase(it);
    if (cd.empty()) continue;
    cd["key"] = c["key"];
    comps.push_back(std::move(cd));
  }
  if (!comps.empty()) d["components"] = std::move(comps);
  // Matched components were erased above, so those still in the map have disappeared since the
  // room opened.
  for (auto& [key, c] : before) d["removed"].push_back(key);
  return d;
}

// --- reading a save back

bool isKey(const json& j) { return j.is_string() && !j.get<std::string>().empty(); }

// The comma expressions here and below store the reason in why and then return false. A type name
// is required only where restore has to create the component.
bool componentShape(const json& c, bool full, std::string& why) {
  if (!c.is_object() || !isKey(c.value("key", json())))
    return why = "a component without a key", false;
  if ((full || c.value("added", false)) && !c.value("type", json()).is_string())
    return why = "component \"" + c["key"].get<std::string>() + "\" has no type", false;
  if (c.contains("enabled") && !c["enabled"].is_boolean()) return why = "\"enabled\" is not a bool", false;
  if (c.contains("fields") && !c["fields"].is_object()) return why = "\"fields\" is not an object", false;
  return true;
}

// The shape of one object's entry; `full` for an object the play made (it needs a name).
bool objectShape(const json& o, bool full, std::string& why) {
  if (!o.is_object()) return why = "an object entry is not a JSON object", false;
  float f[4];
  glm::quat q;
  for (auto [k, n] : kVectors) {
    if (!o.contains(k)) continue;
    const std::string bad = n == 4 ? rotation(o[k], q) : floats(o[k], n, f);
    if (!bad.empty()) return why = std::string("\"") + k + "\" " + bad, false;
  }
  for (const char* k : {"name", "tag"})
    if (o.contains(k) && !o[k].is_string()) return why = std::string("\"") + k + "\" is not a string", false;
  if (full && !o.contains("name")) return why = "a made object has no name", false;
  if (o.contains("active") && !o["active"].is_boolean()) return why = "\"active\" is not a bool", false;
  if (o.contains("parent") && !o["parent"].is_null() && !isKey(o["parent"]))
    return why = "\"parent\" is not a key", false;
  if (o.contains("sibling") && !o["sibling"].is_number_integer()) return why = "\"sibling\" is not a number", false;
  if (o.contains("removed") && (!o["removed"].is_array() ||
                                !std::all_of(o["removed"].begin(), o["removed"].end(), isKey)))
    return why = "\"removed\" is not a list of keys", false;
  if (!o.contains("components")) return true;
  if (!o["components"].is_array()) return why = "\"components\" is not a list", false;
  for (auto& c : o["components"])
    if (!componentShape(c, full, why)) return false;
  return true;
}

bool saveShape(const json& s, std::string& why) {
  if (!s.is_object()) return why = "not a JSON object", false;
  if (s.value("format", json()) != rooms::kFormat) return why = "not a room save of this game", false;
  if (!s.value("version", json()).is_string()) return why = "no version", false;
  if (!s.value("objects", json()).is_object()) return why = "no objects", false;
  if (!s.value("gone", json()).is_array() || !std::all_of(s["gone"].begin(), s["gone"].end(), isKey))
    return why = "\"gone\" is not a list of keys", false;
  if (!s.value("made", json()).is_array()) return why = "\"made\" is not a list", false;
  return true;  // each object's entry is checked as it is put back: a bad one drops only itself
}

// Resolves the save's names to the room's objects and collects what does not fit any more.
class Reader : public LoadContext {
 public:
  explicit Reader(Engine& e) : engine_(e) {}
  std::unordered_map<std::string, SceneObject*> objects;
  std::vector<std::string> dropped;
  std::string where;  // the entry being read, for what is dropped

  // Loading goes on after an error: the entry is only added to dropped, with where telling which
  // one it was.
  void error(const std::string& path, const std::string& message) override {
    dropped.push_back(where + path + " (" + message + ")");
  }
  std::shared_ptr<const void> asset(const std::string& kind, const std::string& name,
                                    const std::string& path) override {
    std::string err;
    auto a = engine_.assets().find(kind, name, err);
    if (!a) error(path, err);
    return a;
  }
  // Queues the reference. The path is completed now, as where will have moved on by the time
  // resolve runs.
  void resolveObject(const json& ref, const std::string& path, std::function<void(SceneObject*)> assign) override {
    deferred_.push_back({ref, where + path, std::move(assign)});
  }
  SceneObject* find(const json& key) const {
    if (!key.is_string()) return nullptr;
    auto it = objects.find(key.get<std::string>());
    return it == objects.end() ? nullptr : it->second;
  }
  void resolve() {
    // The queue is moved out first, so an assign that queues another reference does not change the
    // list being walked.
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& d : pending) {
      where = "";
      SceneObject* o = d.ref.is_object() ? find(d.ref.value("key", json())) : nullptr;
      if (!o) dropped.push_back(d.path + " (the object it named is gone)");
      // Also called with null, so a field whose object is missing is cleared instead of keeping
      // its previous value.
      d.assign(o);
    }
  }

 private:
  struct Deferred {
    json ref;
    std::string path;
    std::function<void(SceneObject*)> assign;
  };
  Engine& engine_;
  std::vector<Deferred> deferred_;
};

void loadFields(Component& c, const json& fields, Reader& r, const std::string& where) {
  const TypeInfo& t = c.type();
  void* self = t.self(c);
  for (auto& [name, value] : fields.items()) {
    r.where = where + "." + name;
    const FieldInfo* f = t.field(name);
    // A field that has been removed from the type, or is no longer saved, is reported and skipped;
    // the rest still load.
    if (!f || !f->save) {
      r.dropped.push_back(r.where + " (no such field)");
      continue;
    }
    f->load(self, value, r, "");
  }
}

// Applies only the parts present in the entry, so the same code serves a full description and a
// difference. State comes last, on top of the fields.
void applyComponent(Component& c, const json& entry, Reader& r, const std::string& where) {
  if (entry.contains("enabled")) c.setEnabled(entry["enabled"].get<bool>());
  if (entry.contains("fields")) loadFields(c, entry["fields"], r, where + " " + c.typeName());
  if (entry.contains("state") && c.type().loadState) c.type().loadState(c, entry["state"]);
}

// Returns null when the type is no longer registered; the object is then kept without that
// component.
Component* addComponentNamed(SceneObject& o, const json& entry, Reader& r, const std::string& where) {
  const std::string type = entry["type"].get<std::string>();
  const TypeInfo* t = TypeRegistry::instance().find(type);
  if (!t) {
    r.dropped.push_back(where + " " + type + " (no such component type)");
    return nullptr;
  }
  Component* c = o.addComponent(*t);
  applyComponent(*c, entry, r, where);
  return c;
}

// An entry that passed objectShape.
void applyProps(SceneObject& o, const json& e) {
  float f[3];
  glm::quat q;
  if (e.contains("name")) o.setName(e["name"].get<std::string>());
  if (e.contains("tag")) o.setTag(e["tag"].get<std::string>());
  if (e.contains("position") && floats(e["position"], 3, f).empty()) o.setLocalPosition({f[0], f[1], f[2]});
  if (e.contains("rotation") && rotation(e["rotation"], q).empty()) o.setLocalRotation(q);
  if (e.contains("scale") && floats(e["scale"], 3, f).empty()) o.setLocalScale({f[0], f[1], f[2]});
  if (e.contains("size") && floats(e["size"], 2, f).empty()) o.setSize({f[0], f[1]});
}

// Tries "x.json.damaged", then "x.json.damaged-2" and so on up to 999, so earlier damaged copies
// are kept. An empty result means that the rename failed or no name was free.
std::string setAside(const DataDirectory& d, const std::string& name) {
  for (int i = 1; i < 1000; ++i) {
    std::string to = name + ".damaged" + (i == 1 ? std::string() : "-" + std::to_string(i));
    if (d.exists(to)) continue;
    std::error_code ec;
    std::filesystem::rename(d.pathOf(name), d.pathOf(to), ec);
    return ec ? std::string() : to;
  }
  return {};
}

// Ten items give the first eight and "; and 2 more".
std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size() && i < kListedDrops; ++i) out += (i ? "; " : "") + items[i];
  if (items.size() > kListedDrops) out += "; and " + std::to_string(items.size() - kListedDrops) + " more";
  return out;
}

// What the room's components made at their start (copies, spawned items) is in the save as it was
// left, among the objects the play made; the fresh ones go, or they would be there twice.
void dropStartCopies(Engine& e, const Reader& r) {
  // At this point r.objects must hold only the room's own objects. Adding the saved made ones
  // first would make them count as own too.
  std::unordered_set<const SceneObject*> own;
  for (auto& [key, o] : r.objects) own.insert(o);
  std::vector<SceneObject*> fresh;
  auto roots = e.activeScene().roots();
  std::function<void(SceneObject&)> look = [&](SceneObject& o) {
    if (gone(o)) return;
    // Only the topmost foreign object is collected, without looking below it. Destroying waits
    // until the search is over, so the child lists do not change under it.
    if (!own.count(&o)) return fresh.push_back(&o);
    for (auto& k : o.children()) look(*k);
  };
  for (auto& root : roots) look(*root);
  for (SceneObject* o : fresh) o->destroy();
}

// The end of a warning about a save: where it went, or, when it could not be moved, what follows.
std::string asideText(const std::string& aside, const char* otherwise) {
  return aside.empty() ? std::string("it could not be set aside; ") + otherwise
                       : "set aside as \"" + aside + "\"; the room opens as it ships";
}

// Puts one save back over the freshly opened room, step by step. What does not fit any more, and
// each object's entry that is bad, is listed in `r.dropped` and the rest still comes back.
class Restorer {
 public:
  Restorer(Engine& e, const json& save, const std::vector<std::pair<ObjectRef, std::string>>& keys)
      : r(e), engine_(e), save_(save) {
    for (auto& [ref, key] : keys)
      if (ref) r.objects[key] = ref.get();
  }

  void run() {
    dropStartCopies(engine_, r);
    buildMade();
    placeMade();
    r.resolve();
    for (auto& [o, parent] : tops_) {
      if (parent)
        o->setParent(parent, false);
      else
        engine_.addRoot(o);
    }
    moveOwn();
    changeOwn();
    r.resolve();
    settle();
  }

  Reader r;

 private:
  Engine& engine_;
  const json& save_;
  std::vector<std::pair<std::shared_ptr<SceneObject>, const json*>> made_;
  std::unordered_set<const SceneObject*> madeSet_;
  std::vector<std::pair<std::shared_ptr<SceneObject>, SceneObject*>> tops_;  // placed under the room
  std::vector<std::pair<SceneObject*, int>> siblings_;
  std::vector<std::tuple<SceneObject*, const json*, std::string>> changed_;

  bool fits(const std::string& key, const json& entry, bool full) {
    std::string why;
    if (objectShape(entry, full, why)) return true;
    r.dropped.push_back(key + " (" + why + ")");
    return false;
  }

  // Objects the play made: built detached with their fields, then placed, so they wake up whole.
  void buildMade() {
    for (auto& m : save_["made"]) {
      if (!m.is_object() || !isKey(m.value("key", json()))) {
        r.dropped.push_back("a made object without a key");
        continue;
      }
      const std::string key = m["key"].get<std::string>();
      if (!fits(key, m, true)) continue;
      auto o = SceneObject::create(m["name"].get<std::string>());
      applyProps(*o, m);
      o->setActive(m.value("active", true));
      for (auto& c : m.value("components", json::array())) addComponentNamed(*o, c, r, key);
      r.objects[key] = o.get();
      made_.emplace_back(o, &m);
      madeSet_.insert(o.get());
    }
  }

  void placeMade() {
    for (auto& [o, m] : made_) {
      const json& parentKey = m->value("parent", json());
      SceneObject* parent = r.find(parentKey);
      if (!parentKey.is_null() && !parent) {
        r.dropped.push_back((*m)["key"].get<std::string>() + " (its place " + parentKey.dump() + " is gone)");
        continue;
      }
      if (parent && madeSet_.count(parent))
        o->setParent(parent, false);
      else
        tops_.emplace_back(o, parent);
      siblings_.emplace_back(o.get(), m->value("sibling", 0));
    }
  }

  // The room's own objects: where each is now placed.
  void moveOwn() {
    for (auto& [key, e] : save_["objects"].items()) {
      SceneObject* o = r.find(json(key));
      if (!o || madeSet_.count(o)) {
        r.dropped.push_back(key + " (no such object in the room)");
        continue;
      }
      if (!fits(key, e, false)) continue;
      if (e.contains("parent")) {
        SceneObject* parent = r.find(e["parent"]);
        if (!e["parent"].is_null() && !parent)
          r.dropped.push_back(key + " (its place " + e["parent"].dump() + " is gone)");
        else if (parent != o->parent() && !(parent && parent->isChildOf(o)))
          o->setParent(parent, false);
        if (e.contains("sibling")) siblings_.emplace_back(o, e["sibling"].get<int>());
      }
      changed_.emplace_back(o, &e, key);
    }
  }

  // ... and what changed on each.
  void changeOwn() {
    for (auto& [o, e, where] : changed_) {
      applyProps(*o, *e);
      for (auto& c : e->value("components", json::array())) {
        const std::string ck = c["key"].get<std::string>();
        if (c.value("added", false)) {
          addComponentNamed(*o, c, r, where);
          continue;
        }
        if (Component* comp = componentByKey(*o, ck))
          applyComponent(*comp, c, r, where);
        else
          r.dropped.push_back(where + " " + ck + " (no such component)");
      }
      for (auto& k : e->value("removed", json::array()))
        if (Component* comp = componentByKey(*o, k.get<std::string>())) comp->destroy();
    }
  }

  // Sibling places, activity and what is gone last, once everything stands where it belongs.
  void settle() {
    std::stable_sort(siblings_.begin(), siblings_.end(), [](auto& a, auto& b) { return a.second < b.second; });
    for (auto& [o, i] : siblings_) o->setSiblingIndex(i);
    for (auto& [o, e, where] : changed_)
      if (e->contains("active")) o->setActive((*e)["active"].get<bool>());
    for (auto& k : save_["gone"])
      if (SceneObject* o = r.find(k); o && !madeSet_.count(o)) o->destroy();
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------

struct RoomSaves::State {
  std::vector<std::pair<ObjectRef, std::string>> keys;  // the room's own objects, named as it opened
  json baseline = json::object();                       // each of them described as it opened
  // Every object's transform as the visit began: what a vector that goes bad in play falls back to.
  std::vector<std::pair<ObjectRef, json>> lastFit;
  bool ready = false;

  void clear() {
    keys.clear();
    baseline = json::object();
    lastFit.clear();
    ready = false;
  }
  void takeLastFit(Engine& e) {
    lastFit.clear();
    auto roots = e.activeScene().roots();
    for (auto& r : roots) walk(*r, [&](SceneObject& o) { lastFit.emplace_back(ObjectRef(&o), transformOf(o)); });
  }
  // Names and describes the room's objects as the file built them, before any start or physics step
  // could move them, so that the names do not depend on the frame's timing.
  void takeBaseline(Engine& e) {
    clear();
    Namer names;
    std::map<std::string, int> rootSeen;
    std::function<void(SceneObject&, const std::string&)> name = [&](SceneObject& o, const std::string& key) {
      names.keyOf[&o] = key;
      keys.emplace_back(ObjectRef(&o), key);
      std::map<std::string, int> seen;
      for (auto& k : o.children())
        if (!gone(*k)) name(*k, key + "/" + nthKey(k->name(), seen));
    };
    auto roots = e.activeScene().roots();
    for (auto& r : roots)
      if (!gone(*r)) name(*r, nthKey(r->name(), rootSeen));
    for (auto& [ref, key] : keys) baseline[key] = describeObject(*ref, names);
    ready = true;
  }
};

RoomSaves::RoomSaves(Engine& engine) : engine_(engine), state_(std::make_unique<State>()) {}
RoomSaves::~RoomSaves() = default;

RoomSaves& RoomSaves::current() {
  RoomSaves* s = Engine::current().system<RoomSaves>();
  if (!s) throw std::logic_error("the running engine keeps no rooms");
  return *s;
}

bool RoomSaves::keeping() const { return engine_.settings().getBool(rooms::kKeepSetting, false); }

std::string RoomSaves::fileOf(const std::string& room) { return std::string(rooms::kFolder) + "/" + room + ".json"; }

// Turns the bytes of the room's file into 16 hex digits; a file that cannot be opened gives an
// empty text. The value is stored in saves and compared for equality, so altering the calculation
// makes existing saves look as if they came from an older room.
std::string RoomSaves::versionOf(const std::string& room) const {
  std::ifstream in(engine_.loader().scenePath(room), std::ios::binary);
  if (!in) return {};
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen digits and the terminating NUL.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

// Resets everything from the previous room first. An empty room_ afterwards means that this scene
// is not kept, either because the setting is off or because it has no RoomKeeper; save and tidyUp
// then have nothing to do.
void RoomSaves::afterSceneLoad() {
  room_.clear();
  restorePending_ = false;
  skipSave_ = false;
  state_->clear();
  if (!keeping() || !engine_.findObjectOfType<RoomKeeper>(true)) return;
  room_ = engine_.activeSceneName();
  version_ = versionOf(room_);
  state_->takeBaseline(engine_);
  // Only a request: the restore itself waits for pointerEvents, when the components have started.
  restorePending_ = true;
}

// The room's components have started: put the save back over what they set up.
void RoomSaves::pointerEvents() {
  if (!restorePending_) return;
  restorePending_ = false;
  try {
    restore();
  } catch (const std::exception& e) {
    setAsideBroken(e.what());
  }
  state_->takeLastFit(engine_);
}

void RoomSaves::beforeSceneUnload() {
  // State is taken out and cleared up front so the early return leaves no room behind; room_ is
  // set again just for save, which reads it.
  std::string room = std::exchange(room_, std::string());
  bool skip = std::exchange(skipSave_, false);
  restorePending_ = false;
  // Besides a room that is not kept, this covers tidyUp, whose reload must not write back the save
  // it has just deleted, and a setting turned off during play.
  if (room.empty() || skip || !state_->ready || !keeping()) return;
  room_ = room;
  save();
  room_.clear();
  state_->clear();
}

void RoomSaves::save() {
  Namer names;
  for (auto& [ref, key] : state_->keys)
    if (ref && !gone(*ref)) names.keyOf[ref.get()] = key;
  std::vector<SceneObject*> order;
  int made = 0;
  auto roots = engine_.activeScene().roots();
  for (auto& r : roots)
    walk(*r, [&](SceneObject& o) {
      order.push_back(&o);
      if (!names.keyOf.count(&o)) names.keyOf[&o] = "+" + std::to_string(++made);
    });
  json out = {{"format", rooms::kFormat}, {"room", room_}, {"version", version_},
              {"objects", json::object()}, {"gone", json::array()}, {"made", json::array()}};
  std::unordered_map<const SceneObject*, const json*> lastFit;
  for (auto& [ref, transform] : state_->lastFit)
    if (ref) lastFit[ref.get()] = &transform;
  std::unordered_set<std::string> live;
  std::unordered_set<const SceneObject*> afresh;  // under an object set up afresh: left alone
  for (SceneObject* o : order) {
    const std::string& key = names.keyOf.at(o);
    if (afresh.count(o->parent()) || setUpAfresh(*o)) {
      afresh.insert(o);
      live.insert(key);
      continue;
    }
    json now = describeObject(*o, names);
    auto was = state_->baseline.find(key);
    auto last = lastFit.find(o);
    keepFit(now, last == lastFit.end() ? nullptr : last->second,
            was == state_->baseline.end() ? nullptr : &*was);
    if (was == state_->baseline.end()) {
      now["key"] = key;
      out["made"].push_back(std::move(now));
      continue;
    }
    live.insert(key);
    json d = diffObject(now, *was);
    if (!d.empty()) out["objects"][key] = std::move(d);
  }
  for (auto& [key, _] : state_->baseline.items())
    if (!live.count(key)) out["gone"].push_back(key);
  std::string error;
  if (!Device::current().data().write(fileOf(room_), out.dump() + "\n", &error))
    log::warn("room \"" + room_ + "\" could not be kept as left: " + error);
}

// False when there is no save, or when it is damaged: then it is set aside.
bool RoomSaves::readSave(json& s) {
  const DataDirectory& data = Device::current().data();
  const std::string file = fileOf(room_);
  if (!data.exists(file)) return false;
  std::string text, why;
  if (data.read(file, text, &why) && parseJson(text, s, why) && saveShape(s, why)) return true;
  std::string aside = setAside(data, file);
  skipSave_ = aside.empty();  // what cannot be moved away is not written over either
  log::warn("room save \"" + file + "\" is damaged (" + why + "); " + asideText(aside, "the room opens as it ships"));
  return false;
}

void RoomSaves::restore() {
  json s;
  if (!readSave(s)) return;
  Restorer put(engine_, s, state_->keys);
  put.run();
  const std::vector<std::string>& dropped = put.r.dropped;
  if (s["version"].get<std::string>() != version_)
    log::warn("room \"" + room_ + "\": the save was made for an older room file; restored what still fits, " +
              (dropped.empty() ? std::string("dropped nothing")
                               : "dropped " + std::to_string(dropped.size()) + ": " + listed(dropped)));
  else if (!dropped.empty())
    log::warn("room \"" + room_ + "\": dropped from its save " + std::to_string(dropped.size()) + ": " +
              listed(dropped));
}

// A save that broke off half-way has left the room half put back: it is set aside, and the room
// opened again as it ships, before a leave could write the half room over it.
void RoomSaves::setAsideBroken(const std::string& what) {
  std::string aside = setAside(Device::current().data(), fileOf(room_));
  log::warn("room \"" + room_ + "\": its save could not be put back whole (" + what + "); " +
            asideText(aside, "this visit is not kept"));
  skipSave_ = true;
  if (!aside.empty()) engine_.loadScene(room_);
}

// Deletes the save and reloads the same room. If the file cannot be deleted, the room is not
// reloaded, as it would come back with the old save.
void RoomSaves::tidyUp() {
  if (room_.empty()) return;
  std::string error;
  if (!Device::current().data().remove(fileOf(room_), &error)) {
    log::warn("room \"" + room_ + "\" could not be tidied up: " + error);
    return;
  }
  // Has to be set before loadScene, because unloading the current room would otherwise save it
  // again. afterSceneLoad clears it.
  skipSave_ = true;
  log::info("room \"" + room_ + "\" tidied up: it opens as it ships");
  engine_.loadScene(room_);
}

// Removes the saves of all rooms at once. A missing folder is no error for remove_all, so having
// nothing to delete counts as success.
bool RoomSaves::dropAll(const DataDirectory& data, std::string& error) {
  std::error_code ec;
  std::filesystem::remove_all(data.pathOf(rooms::kFolder), ec);
  if (ec) error = std::string(rooms::kFolder) + ": " + ec.message();
  return !ec;
}

// ---------------------------------------------------------------------------------------------

void RoomKeeper::start() {
  // The button is optional, and it shows only while rooms are being kept.
  if (SceneObject* b = button.get()) b->setActive(RoomSaves::current().keeping());
}

void RoomKeeper::TidyUp() {
  // The callback captures nothing and looks up the engine when it runs, so it does not depend on
  // this component still existing by then. With no engine or no RoomSaves it does nothing.
  ParentalGate::current().ask("tidying up the room", [] {
    if (Engine* e = Engine::currentOrNull())
      if (auto* saves = e->system<RoomSaves>()) saves->tidyUp();
  });
}

void RoomKeeper::describe(TypeBuilder<RoomKeeper>& t) {
  t.field("button", &RoomKeeper::button).op("TidyUp", &RoomKeeper::TidyUp);
}

}  // namespace nook
