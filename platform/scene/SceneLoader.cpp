/*
 * Turns JSON scene and template files into trees of scene objects and gathers problems as lines of
 * text. parseScene and readTemplate each open a Session, which builds the objects, puts references
 * off until everything exists and then resolves them by id, path or template name. Field loaders
 * call back into the Session as their LoadContext to report errors, find assets or queue
 * references. Templates come through templateRoot, which caches originals and failures in the
 * loader, and are cloned for each instance. Checking a scene adds the component types' own checks,
 * and checkAll does this for the whole content folder.
 */
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <unordered_map>

#include "platform/assets/Assets.h"
#include "platform/base/JsonFile.h"
#include "platform/base/ObjectReader.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace nook {
namespace {

// Reads a content file; `why` says what is wrong without the path.
bool readFile(const std::string& path, std::string& out, std::string& why) {
  // For a path that exists, the reason from readRegularFile stands. Otherwise it becomes exactly
  // "cannot be read", which loadSceneFile and readTemplate compare against to word their own
  // message, so change the text in all three places together.
  if (readRegularFile(path, out, why)) return true;
  std::error_code ec;
  if (!fs::exists(path, ec)) why = "cannot be read";
  return false;
}

const char* const kOutOfFloatRange = "a number beyond the range of a float";

const std::set<std::string> kObjectKeys = {"name",     "id",        "tag",    "active",     "position",
                                           "rotation", "scale",     "size",   "components", "children",
                                           "template", "overrides", "comment"};

class Session : public LoadContext {
 public:
  Session(Engine& engine, SceneLoader& loader, std::string label)
      : engine_(engine), loader_(loader), label_(std::move(label)) {}

  void error(const std::string& jsonPath, const std::string& message) override {
    errors.push_back(label_ + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message);
  }
  void warn(const std::string& jsonPath, const std::string& message) {
    warnings.push_back(label_ + ": " + jsonPath + ": " + message);
  }

  std::shared_ptr<const void> asset(const std::string& kind, const std::string& name,
                                    const std::string& jsonPath) override {
    std::string err;
    auto a = engine_.assets().find(kind, name, err);
    if (!a) error(jsonPath, err);
    return a;
  }

  // The target may be listed later in the file than the field that names it, so the reference is
  // only queued here. `assign` runs from resolve, or not at all if the reference fails, so what it
  // captures has to live until then.
  void resolveObject(const json& ref, const std::string& jsonPath,
                     std::function<void(SceneObject*)> assign) override {
    deferred_.push_back({ref, jsonPath, std::move(assign)});
  }

  std::shared_ptr<SceneObject> build(const json& j, const std::string& p) {
    if (!j.is_object()) {
      error(p, "an object must be a JSON object, got " + detail::jsonTypeName(j));
      return SceneObject::create("Broken");
    }
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!kObjectKeys.count(it.key())) error(p + "/" + it.key(), "unknown object key \"" + it.key() + "\"");
    std::shared_ptr<SceneObject> o =
        j.contains("template") ? fromTemplate(j["template"], p + "/template") : SceneObject::create("Object");
    applyObjectProps(*o, j, p);
    if (j.contains("id")) readId(o, j["id"], p + "/id");
    forEachListed(j, "components", p, "expected a list of components",
                  [&](const json& c, const std::string& cp) { addComponent(*o, c, cp); });
    forEachListed(j, "children", p, "expected a list of objects", [&](const json& c, const std::string& cp) {
      auto child = build(c, cp);
      child->setParent(o.get(), false);
    });
    if (j.contains("overrides")) applyOverrides(*o, j["overrides"], p + "/overrides");
    objectPaths_[o.get()] = p;  // for the content check's messages
    return o;
  }

  // A copy of the template's original; a stand-in named after it when that cannot load.
  std::shared_ptr<SceneObject> fromTemplate(const json& name, const std::string& p) {
    if (!name.is_string()) {
      error(p, "expected a template name");
      return SceneObject::create("Broken");
    }
    std::string err;
    auto original = loader_.templateRoot(name.get<std::string>(), err);
    // Each instance gets its own clone, because the original sits in the loader's cache and a
    // change to it would show up in later copies.
    if (original) return engine_.cloneDetached(*original);
    error(p, err);
    return SceneObject::create(name.get<std::string>());
  }

  // For a duplicate id the first object keeps it, since emplace leaves an existing entry alone.
  // The second object is reported but still built.
  void readId(const std::shared_ptr<SceneObject>& o, const json& id, const std::string& p) {
    if (!id.is_string() || id.get<std::string>().empty()) return error(p, "an id must be a non-empty string");
    if (!ids_.emplace(id.get<std::string>(), o).second)
      error(p, "duplicate id \"" + id.get<std::string>() + "\"");
  }

  // Each element of the list under `key`, with its own path; a value that is not a list is reported.
  template <class F>
  void forEachListed(const json& j, const char* key, const std::string& p, const char* notAList, F each) {
    if (!j.contains(key)) return;
    const json& list = j[key];
    std::string lp = p + "/" + key;
    if (!list.is_array()) return error(lp, notAList);
    for (size_t i = 0; i < list.size(); ++i) each(list[i], lp + "/" + std::to_string(i));
  }

  void applyObjectProps(SceneObject& o, const json& j, const std::string& p) {
    auto str = [&](const char* k, auto setter) {
      if (!j.contains(k)) return;
      if (!j[k].is_string()) return error(p + "/" + k, std::string("expected a string for \"") + k + "\"");
      setter(j[k].get<std::string>());
    };
    str("name", [&](std::string v) { o.setName(std::move(v)); });
    str("tag", [&](std::string v) { o.setTag(std::move(v)); });
    if (j.contains("active")) {
      if (!j["active"].is_boolean())
        error(p + "/active", "expected a bool");
      else
        o.setActive(j["active"].get<bool>());
    }
    if (j.contains("position")) o.setLocalPosition(vec3(j["position"], p + "/position", glm::vec3(0.0f)));
    if (j.contains("rotation")) {
      const json& r = j["rotation"];
      // A lone number turns the object about z: 30 becomes the Euler angles (0, 0, 30). One that
      // doesn't fit a float is reported and the rotation stays as it was.
      if (float z = 0.0f; r.is_number())
        jsonToFloat(r, z) ? o.setLocalEulerAngles({0.0f, 0.0f, z}) : error(p + "/rotation", kOutOfFloatRange);
      else
        o.setLocalEulerAngles(vec3(r, p + "/rotation", glm::vec3(0.0f)));
    }
    if (j.contains("scale")) {
      const json& s = j["scale"];
      if (float k = 1.0f; s.is_number())
        jsonToFloat(s, k) ? o.setLocalScale(glm::vec3(k)) : error(p + "/scale", kOutOfFloatRange);
      else
        o.setLocalScale(vec3(s, p + "/scale", glm::vec3(1.0f)));
      glm::vec3 v = o.localScale();
      if (v.x == 0.0f || v.y == 0.0f || v.z == 0.0f)
        warn(p + "/scale", "a zero scale makes the object flat: it is drawn as nothing and never hit");
    }
    if (j.contains("size")) {
      glm::vec2 v{100.0f, 100.0f};
      FieldCodec<glm::vec2>::load(v, j["size"], *this, p + "/size");
      o.setSize(v);
    }
  }

  // Two numbers are accepted in place of three, with z taken from the fallback: [3, 4] gives (3,
  // 4, 0) for a position and (3, 4, 1) for a scale. The fallback is a fixed value and not the
  // object's current one, so a two-number override doesn't keep the template's z.
  glm::vec3 vec3(const json& j, const std::string& p, glm::vec3 fallback) {
    glm::vec3 v = fallback;
    if (j.is_array() && j.size() == 2) {
      glm::vec2 xy{fallback};
      FieldCodec<glm::vec2>::load(xy, j, *this, p);
      return {xy, fallback.z};
    }
    FieldCodec<glm::vec3>::load(v, j, *this, p);
    return v;
  }

  // `skipTypeKeys` is true when addComponent has already dealt with "type" and "enabled" in the
  // same JSON object. Overrides pass false: "enabled" is then applied here and "type" is looked up
  // like any field name. A bad key is reported and the remaining ones still load.
  void loadFields(Component& c, const json& fields, const std::string& p, bool skipTypeKeys) {
    const TypeInfo& type = c.type();
    void* self = type.self(c);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const std::string& k = it.key();
      if (skipTypeKeys && (k == "type" || k == "enabled")) continue;
      if (k == "enabled") {
        if (!it->is_boolean())
          error(p + "/enabled", "expected a bool");
        else
          c.setEnabled(it->get<bool>());
        continue;
      }
      const FieldInfo* f = type.field(k);
      if (!f) {
        error(p + "/" + k, "unknown field \"" + k + "\" on " + type.name);
        continue;
      }
      f->load(self, *it, *this, p + "/" + k);
    }
  }

  void addComponent(SceneObject& o, const json& cj, const std::string& p) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      error(p, "a component needs a \"type\"");
      return;
    }
    std::string typeName = cj["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type) {
      error(p + "/type", "unknown component type \"" + typeName + "\"");
      return;
    }
    Component* c = o.addComponent(*type);
    // Marks the component as listed in the file; where() takes one without an entry as brought by
    // a template.
    componentPaths_[c] = p;
    if (cj.contains("enabled")) {
      if (!cj["enabled"].is_boolean())
        error(p + "/enabled", "expected a bool");
      else
        c->setEnabled(cj["enabled"].get<bool>());
    }
    loadFields(*c, cj, p, true);
  }

  // Keys are object paths below `root`, and the empty key means `root` itself. So "Arm/Hand"
  // changes a descendant, while "" changes the instance's own properties and components.
  void applyOverrides(SceneObject& root, const json& ov, const std::string& p) {
    if (!ov.is_object()) return error(p, "overrides must map object paths to values");
    for (auto it = ov.begin(); it != ov.end(); ++it) {
      std::string op = p + "/" + it.key();
      SceneObject* target = it.key().empty() ? &root : root.findChild(it.key());
      if (!target)
        error(op, "no object \"" + it.key() + "\" inside \"" + root.name() + "\"");
      else if (!it->is_object())
        error(op, "expected an object of properties and components");
      else
        applyOverride(*target, *it, op);
    }
  }

  // One object's overrides: fields of its components by type name, and its own properties.
  void applyOverride(SceneObject& target, const json& ov, const std::string& op) {
    static const std::set<std::string, std::less<>> kProps = {"name",     "tag",   "active", "position",
                                                              "rotation", "scale", "size"};
    json props = json::object();
    for (auto f = ov.begin(); f != ov.end(); ++f) {
      std::string fp = op + "/" + f.key();
      if (const TypeInfo* type = TypeRegistry::instance().find(f.key())) {
        Component* c = target.getComponent(type->name);
        if (!c)
          error(fp, "\"" + target.name() + "\" has no " + f.key());
        else if (!f->is_object())
          error(fp, "expected the component's fields");
        else
          loadFields(*c, *f, fp, false);
      } else if (kProps.count(f.key())) {
        // Properties are collected and applied together after the loop, so they go through the
        // same code as an object's own keys. "components" and "children" aren't in kProps, so
        // overrides can change existing parts but not list new ones.
        props[f.key()] = *f;
      } else {
        error(fp, "\"" + f.key() + "\" is neither an object property nor a component type");
      }
    }
    applyObjectProps(target, props, op);
  }

  void resolve(const std::vector<std::shared_ptr<SceneObject>>& roots) {
    // Resolution may add more deferred work (component references resolve through objects).
    for (size_t i = 0; i < deferred_.size(); ++i) {
      // A copy, because `assign` may queue more references, and growing the vector would
      // invalidate a reference into it. The loop reads size() afresh each time, so it handles
      // those additions too.
      Deferred d = deferred_[i];
      SceneObject* target = nullptr;
      if (resolveOne(d.ref, d.path, roots, target)) d.assign(target);
    }
    deferred_.clear();
  }

  // The keys choose the kind of reference: "template" wins, then "ref" with "path" as an optional
  // route below it, then "path" alone from the roots. With "ref" as "hero" and "path" as
  // "Arm/Hand", the target is Hand under Arm in the object whose id is hero. `out` is set only
  // when the result is true.
  bool resolveOne(const json& ref, const std::string& p,
                  const std::vector<std::shared_ptr<SceneObject>>& roots, SceneObject*& out) {
    ObjectReader o(ref, p, report(), {"ref", "path", "template", "component"},
                   "a reference: null, {\"ref\": id}, {\"path\": \"A/B\"} or {\"template\": name}",
                   "reference key");
    if (!o.isObject()) return false;
    if (o.has("template")) return resolveTemplate(o, out);
    std::string path;
    if (o.has("path") && !o.read("path", path, "a path of object names")) return false;
    if (o.has("ref")) return resolveById(o, path, out);
    if (!path.empty()) return resolveByPath(o, path, roots, out);
    o.error("a reference needs \"ref\", \"path\" or \"template\"");
    return false;
  }

  // {"template": name}: the loaded original itself.
  bool resolveTemplate(const ObjectReader& o, SceneObject*& out) {
    std::string name, err;
    if (!o.read("template", name, "a template name")) return false;
    // May load the template now, in a Session of its own. A template that refers to itself this
    // way fails, because it is still marked as loading while its references resolve.
    auto t = loader_.templateRoot(name, err);
    if (!t) {
      o.error("template", err);
      return false;
    }
    out = t.get();
    return true;
  }

  // {"ref": id} and optionally a descendant path below that object.
  bool resolveById(const ObjectReader& o, const std::string& path, SceneObject*& out) {
    std::string id;
    if (!o.read("ref", id, "an id")) return false;
    auto it = ids_.find(id);
    if (it == ids_.end()) {
      o.error("dangling reference: no object with id \"" + id + "\"");
      return false;
    }
    SceneObject* base = path.empty() ? it->second.get() : it->second->findChild(path);
    if (!base) {
      o.error("dangling reference: \"" + id + "\" has no descendant \"" + path + "\"");
      return false;
    }
    out = base;
    return true;
  }

  // Runs every component type's content check on the scene; problems go to `errors`.
  void check(const std::vector<std::shared_ptr<SceneObject>>& roots, std::vector<std::string>& warnings);

  // {"path": "Root/Child"} from the roots of the file being loaded.
  bool resolveByPath(const ObjectReader& o, const std::string& path,
                     const std::vector<std::shared_ptr<SceneObject>>& roots, SceneObject*& out) {
    // "Root/Child/Leaf" splits into "Root", matched against the root names, and "Child/Leaf",
    // searched below it. Without a slash the whole path is the root's name. The first root with
    // that name decides; a later namesake isn't tried, even if the descendant is missing.
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    SceneObject* base = nullptr;
    for (auto& r : roots)
      if (r->name() == first) {
        base = slash == std::string::npos ? r.get() : r->findChild(path.substr(slash + 1));
        break;
      }
    if (!base) {
      o.error("dangling reference: no object at path \"" + path + "\"");
      return false;
    }
    out = base;
    return true;
  }

  ObjectReader::Report report() {
    return [this](const std::string& p, const std::string& m) { error(p, m); };
  }

  std::vector<std::string> errors;
  std::vector<std::string> warnings;

 private:
  friend class SceneChecker;
  // The JSON path of an object or component that the file itself lists; a part that a template
  // brought is named by the path of the override that would set it.
  std::string where(const SceneObject& o) const;
  std::string where(const Component& c) const;

  struct Deferred {
    json ref;
    std::string path;
    std::function<void(SceneObject*)> assign;
  };
  Engine& engine_;
  SceneLoader& loader_;
  std::string label_;
  std::map<std::string, std::shared_ptr<SceneObject>> ids_;
  std::vector<Deferred> deferred_;
  // Both maps are keyed by address and filled only for parts the file lists, so a missing entry
  // tells where() that a part came from a template. The objects have to stay alive while the maps
  // are in use, or an address could be reused.
  std::unordered_map<const SceneObject*, std::string> objectPaths_;
  std::unordered_map<const Component*, std::string> componentPaths_;
};

// Runs the component types' content checks and passes on their findings: problems join the
// Session's errors, warnings go to a separate list. run sets `current_` before each check, which
// lets at() put the component's path in front, so a check names just the field.
class SceneChecker : public ComponentCheck {
 public:
  SceneChecker(Session& session, SceneLoader& loader, std::vector<std::string>& warnings)
      : session_(session), loader_(loader), warnings_(warnings) {}

  void run(const std::vector<std::shared_ptr<SceneObject>>& roots) {
    // All objects are gathered before the first check runs, since a check may look at the whole
    // scene through objects().
    for (auto& r : roots) r->forEachDescendant([&](SceneObject& o) { objects_.push_back(&o); });
    for (SceneObject* o : objects_)
      for (auto& c : o->components()) {
        if (c->isDestroyed() || !c->type().check) continue;
        current_ = c.get();
        c->type().check(*c, *this);
      }
    current_ = nullptr;
  }

  void problem(const std::string& field, const std::string& message) override {
    session_.error(at(field), message);
  }
  void warning(const std::string& field, const std::string& message) override {
    warnings_.push_back(session_.label_ + ": " + at(field) + ": " + message);
  }
  bool sceneExists(const std::string& name) const override { return loader_.sceneExists(name); }
  const std::vector<SceneObject*>& objects() const override { return objects_; }

 private:
  std::string at(const std::string& field) const {
    std::string p = current_ ? session_.where(*current_) : "";
    return field.empty() ? p : p + "/" + field;
  }

  Session& session_;
  SceneLoader& loader_;
  std::vector<std::string>& warnings_;
  std::vector<SceneObject*> objects_;
  Component* current_ = nullptr;
};

// Climbs to the nearest ancestor the file lists and spells the rest as an override path. If
// "/objects/0" is a template instance and the object is Hand under its Arm, `rel` grows from
// "Hand" to "Arm/Hand" and the result is "/objects/0/overrides/Arm/Hand". A listed object gives
// its own path, and one with no listed ancestor gives the names from the root down.
std::string Session::where(const SceneObject& o) const {
  std::string rel;
  for (const SceneObject* a = &o; a; a = a->parent()) {
    if (auto it = objectPaths_.find(a); it != objectPaths_.end())
      return rel.empty() && a == &o ? it->second : it->second + "/overrides/" + rel;
    rel = rel.empty() ? a->name() : a->name() + "/" + rel;
  }
  return "/" + rel;
}

std::string Session::where(const Component& c) const {
  if (auto it = componentPaths_.find(&c); it != componentPaths_.end()) return it->second;
  const SceneObject& o = *c.gameObject();
  std::string p = where(o);
  // A component the template brought: set through the instance's overrides.
  if (objectPaths_.count(&o)) p += "/overrides/";
  // For a listed object the key under "overrides" is empty, so a template's Sprite component gives
  // "/objects/0/overrides//Sprite". The double slash is intended: applyOverrides takes the empty
  // key as the object itself.
  return p + "/" + c.type().name;
}

void Session::check(const std::vector<std::shared_ptr<SceneObject>>& roots,
                    std::vector<std::string>& warnings) {
  SceneChecker checker(*this, loader_, warnings);
  checker.run(roots);
}

}  // namespace

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}
SceneLoader::~SceneLoader() = default;

std::string SceneLoader::scenePath(const std::string& name) const {
  return (fs::path(engine_.contentDir()) / "scenes" / (name + ".json")).string();
}
std::string SceneLoader::templatePath(const std::string& name) const {
  return (fs::path(engine_.contentDir()) / "templates" / (name + ".json")).string();
}

bool SceneLoader::sceneExists(const std::string& name) const {
  std::error_code ec;
  return fs::is_regular_file(scenePath(name), ec);
}

// A missing folder gives an empty list. The names are sorted because directory iteration has no
// fixed order, and the order of checkAll's output would vary with it.
static std::vector<std::string> jsonNames(const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> SceneLoader::sceneNames() const {
  return jsonNames(fs::path(engine_.contentDir()) / "scenes");
}
std::vector<std::string> SceneLoader::templateNames() const {
  return jsonNames(fs::path(engine_.contentDir()) / "templates");
}

// Shortens a path for messages, relative to the folder above the content folder: with content in
// /game/content, /game/content/scenes/a.json becomes "content/scenes/a.json". A result that starts
// with ".." lies outside, so the path is returned as given.
std::string SceneLoader::label(const std::string& path) const {
  fs::path content = fs::weakly_canonical(engine_.contentDir());
  fs::path p = fs::weakly_canonical(path);
  auto rel = p.lexically_relative(content.parent_path());
  std::string r = rel.string();
  if (!r.empty() && r.rfind("..", 0) != 0) return r;
  return path;
}

LoadResult SceneLoader::loadScene(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
    LoadResult r;
    r.errors.push_back("\"" + name + "\" is not a scene name");
    return r;
  }
  return loadSceneFile(scenePath(name));
}

LoadResult SceneLoader::loadSceneFile(const std::string& path) {
  std::string text, why;
  if (!readFile(path, text, why)) {
    LoadResult r;
    r.errors.push_back(label(path) + ": " +
                       (why == "cannot be read" ? "cannot be read (no such scene file)" : why));
    return r;
  }
  return loadSceneText(text, label(path));
}

LoadResult SceneLoader::loadSceneText(const std::string& text, const std::string& lbl) {
  return parseScene(text, lbl, false);
}

LoadResult SceneLoader::checkScene(const std::string& name) {
  std::string text;
  const bool plainName =
      !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
  if (std::string why; !plainName || !readFile(scenePath(name), text, why))
    return loadScene(name);  // says why
  return parseScene(text, label(scenePath(name)), true);
}

LoadResult SceneLoader::checkSceneFile(const std::string& path) {
  std::string text;
  if (std::string why; !readFile(path, text, why)) return loadSceneFile(path);
  return parseScene(text, label(path), true);
}

// Shared by loading and checking; `check` adds the content checks. Text that doesn't parse or a
// missing "objects" list ends it at once, while later problems are collected. If the result isn't
// ok the roots are dropped, so the caller gets no half-built scene.
LoadResult SceneLoader::parseScene(const std::string& text, const std::string& lbl, bool check) {
  LoadResult result;
  json doc;
  if (std::string why; !parseJson(text, doc, why)) {
    result.errors.push_back(lbl + ": " + why);
    return result;
  }
  Session s(engine_, *this, lbl);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    s.error("", "a scene file is an object with an \"objects\" list");
    result.errors = s.errors;
    return result;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "comment")
      s.error("/" + it.key(), "unknown scene key \"" + it.key() + "\"");
  const json& objs = doc["objects"];
  for (size_t i = 0; i < objs.size(); ++i)
    result.roots.push_back(s.build(objs[i], "/objects/" + std::to_string(i)));
  s.resolve(result.roots);
  if (check && s.errors.empty()) s.check(result.roots, s.warnings);
  result.errors = s.errors;
  result.warnings = s.warnings;
  if (!result.ok()) result.roots.clear();
  return result;
}

// Tries the cached originals, then the cached failures, and reads the file only when both miss.
// The returned object is shared between callers, so clone it before changing it. A failed read is
// remembered with its text, so later uses get the same message without reading again.
std::shared_ptr<SceneObject> SceneLoader::templateRoot(const std::string& name, std::string& error) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  if (auto it = templateErrors_.find(name); it != templateErrors_.end()) {
    error = it->second;
    return nullptr;
  }
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
    error = "\"" + name + "\" is not a template name";
    return nullptr;
  }
  // If A contains B and B contains A, loading A asks for B, which asks for A while A is still
  // marked. Without this stop the two would recurse without end. The error makes B fail, and A
  // through it.
  if (loadingTemplates_.count(name)) {
    error = "template \"" + name + "\" contains itself";
    return nullptr;
  }
  auto root = readTemplate(name, error);
  if (!root) {
    templateErrors_[name] = error;
    return nullptr;
  }
  templates_[name] = root;
  return root;
}

std::shared_ptr<SceneObject> SceneLoader::readTemplate(const std::string& name, std::string& error) {
  std::string path = templatePath(name);
  std::string text, why;
  json doc;
  if (!readFile(path, text, why)) {
    error = why == "cannot be read" ? "unknown template \"" + name + "\" (" + label(path) + " cannot be read)"
                                    : label(path) + ": " + why;
    return nullptr;
  }
  if (!parseJson(text, doc, why)) {
    error = label(path) + ": " + why;
    return nullptr;
  }
  // The mark has to cover both build and resolve, since either can ask for templates. It comes off
  // before the errors are looked at, so a failed template doesn't stay marked as loading.
  loadingTemplates_.insert(name);
  Session s(engine_, *this, label(path));
  auto root = s.build(doc, "");
  std::vector<std::shared_ptr<SceneObject>> roots{root};
  s.resolve(roots);
  loadingTemplates_.erase(name);
  if (!s.errors.empty()) {
    error = s.errors.front();
    // The errors are joined with line breaks, and checkAll splits them into separate problems
    // again.
    for (size_t i = 1; i < s.errors.size(); ++i) error += "\n" + s.errors[i];
    return nullptr;
  }
  templateWarnings_[name] = s.warnings;
  return root;
}

namespace {
// A function-local static is created on first use, so checks can be registered from static
// initialisers in other source files, whatever order those run in.
std::vector<std::function<ContentCheck()>>& contentChecks() {
  static std::vector<std::function<ContentCheck()>> checks;
  return checks;
}
}  // namespace

// Stores a factory and not a check, in a list shared by all loaders. checkAll calls the factories
// on each run, so a check can gather state across scenes and start afresh the next time.
void SceneLoader::addContentCheck(std::function<ContentCheck()> make) {
  contentChecks().push_back(std::move(make));
}

std::string SceneLoader::objectPath(const SceneObject& o) {
  std::string path = o.name();
  for (const SceneObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Loads the templates first, then checks the scenes, lets the registered checks finish and asks
// the assets for their own problems. `warnings` may be null, and warnings are then dropped. An
// empty result means that no problem was found.
std::vector<std::string> SceneLoader::checkAll(std::vector<std::string>* warnings) {
  std::vector<std::string> problems;
  auto note = [](std::vector<std::string>& to, const std::string& line) {
    if (std::find(to.begin(), to.end(), line) == to.end()) to.push_back(line);
  };
  std::vector<ContentCheck> checks;
  for (auto& make : contentChecks()) checks.push_back(make());
  for (auto& t : templateNames()) {
    std::string err;
    if (!templateRoot(t, err)) {
      std::istringstream lines(err);
      for (std::string l; std::getline(lines, l);) problems.push_back(l);
    } else if (warnings) {
      for (auto& w : templateWarnings_[t]) note(*warnings, w);
    }
  }
  for (auto& s : sceneNames()) {
    auto r = checkScene(s);
    for (auto& e : r.errors) note(problems, e);
    if (warnings)
      for (auto& w : r.warnings) note(*warnings, w);
    // Called even when the scene failed, so a check has to cope with an empty `r.roots`.
    for (auto& c : checks)
      if (c.scene) c.scene(label(scenePath(s)), r.roots, problems);
  }
  for (auto& c : checks)
    if (c.finish) c.finish(problems);
  for (auto& e : engine_.assets().checkListed())
    if (std::find(problems.begin(), problems.end(), e) == problems.end()) problems.push_back(e);
  for (auto& c : engine_.assets().clashes()) problems.push_back(c);
  return problems;
}

}  // namespace nook
