#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/assets/Assets.h"
#include "platform/base/JsonFile.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace nook {

int AnimatorController::stateIndex(const std::string& n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// ------------------------------------------------------------------------------------- reading

namespace {

const char* typeName(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a bool";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

// Reads one content/anim file; collects problems as "<file>: <json path>: <message>".
class Reader {
 public:
  Reader(Assets& assets, std::string file)
      : assets_(assets), label_(labelOf(assets, file)), file_(std::move(file)) {}

  bool parse(json& doc) {
    std::string text, why;
    if (!readRegularFile(file_, text, why) || !parseJson(text, doc, why)) {
      errors_.push_back(label_ + ": " + why);
      return false;
    }
    if (!doc.is_object()) {
      error("", "expected a JSON object");
      return false;
    }
    return true;
  }

  void error(const std::string& p, const std::string& msg) {
    errors_.push_back(label_ + ": " + (p.empty() ? "/" : p) + ": " + msg);
  }
  void allowKeys(const json& j, const std::string& p, std::initializer_list<const char*> keys) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = it.key() == "comment";
      for (auto* k : keys) ok = ok || it.key() == k;
      if (!ok) error(p + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    }
  }
  bool number(const json& j, const std::string& p, float& out) {
    if (!j.is_number()) {
      error(p, std::string("expected a number, got ") + typeName(j));
      return false;
    }
    if (!jsonToFloat(j, out)) {
      error(p, "the number " + j.dump() + " is beyond the range of a float");
      return false;
    }
    return true;
  }
  bool integer(const json& j, const std::string& p, int& out) {
    if (!j.is_number_integer()) {
      error(p, std::string("expected an int, got ") + typeName(j));
      return false;
    }
    if (!jsonToInt(j, out)) {
      error(p, "the number " + j.dump() + " is out of the range of an int");
      return false;
    }
    return true;
  }
  bool boolean(const json& j, const std::string& p, bool& out) {
    if (!j.is_boolean()) {
      error(p, std::string("expected a bool, got ") + typeName(j));
      return false;
    }
    out = j.get<bool>();
    return true;
  }
  bool string(const json& j, const std::string& p, std::string& out) {
    if (!j.is_string()) {
      error(p, std::string("expected a string, got ") + typeName(j));
      return false;
    }
    out = j.get<std::string>();
    return true;
  }
  std::shared_ptr<const void> asset(const std::string& kind, const std::string& name, const std::string& p) {
    std::string err;
    auto a = assets_.find(kind, name, err);
    if (!a) error(p, err);
    return a;
  }
  // The first problem and how many more there are.
  std::string problems() const {
    if (errors_.empty()) return "";
    std::string s = errors_.front();
    if (size_t more = errors_.size() - 1)
      s += " (and " + std::to_string(more) + (more == 1 ? " more problem)" : " more problems)");
    return s;
  }
  bool ok() const { return errors_.empty(); }
  const std::string& file() const { return file_; }

 private:
  static std::string labelOf(Assets& a, const std::string& path) {
    std::error_code ec;
    fs::path content = fs::weakly_canonical(a.contentDir(), ec);
    fs::path p = fs::weakly_canonical(path, ec);
    std::string r = p.lexically_relative(content.parent_path()).string();
    return !r.empty() && r.rfind("..", 0) != 0 ? r : path;
  }
  Assets& assets_;
  std::string label_;
  std::string file_;
  std::vector<std::string> errors_;
};

bool propertyByName(const std::string& s, AnimProperty& p) {
  static const std::pair<const char*, AnimProperty> names[] = {{"position", AnimProperty::Position},
                                                               {"rotation", AnimProperty::Rotation},
                                                               {"scale", AnimProperty::Scale},
                                                               {"color", AnimProperty::Color},
                                                               {"alpha", AnimProperty::Alpha},
                                                               {"sprite", AnimProperty::Sprite},
                                                               {"imageEnabled", AnimProperty::ImageEnabled},
                                                               {"active", AnimProperty::Active}};
  for (auto& [n, v] : names)
    if (s == n) {
      p = v;
      return true;
    }
  return false;
}

// Reads one key value for the property; returns the mask it sets, 0 on a problem.
int readValue(Reader& r, AnimProperty prop, const json& j, const std::string& p, AnimKey& key) {
  auto floats = [&](size_t minN, size_t maxN, int firstBit) -> int {
    if (!j.is_array() || j.size() < minN || j.size() > maxN) {
      r.error(p, "expected a list of " + std::to_string(minN) +
                     (maxN > minN ? " to " + std::to_string(maxN) : std::string()) + " numbers, got " +
                     typeName(j));
      return 0;
    }
    int mask = 0;
    for (size_t i = 0; i < j.size(); ++i) {
      if (!r.number(j[i], p + "/" + std::to_string(i), key.value[static_cast<int>(i) + firstBit])) return 0;
      mask |= 1 << (i + firstBit);
    }
    return mask;
  };
  switch (prop) {
    case AnimProperty::Position:
      return floats(2, 3, 0);
    case AnimProperty::Rotation:
      if (j.is_number()) return r.number(j, p, key.value.z) ? 4 : 0;
      return floats(3, 3, 0);
    case AnimProperty::Scale:
      if (j.is_number()) {
        if (!r.number(j, p, key.value.x)) return 0;
        key.value.y = key.value.x;
        return 3;
      }
      return floats(2, 3, 0);
    case AnimProperty::Color:
      if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
          try {
            for (size_t i = 1; i < s.size(); i += 2)
              key.value[static_cast<int>(i / 2)] = std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f;
            return s.size() == 9 ? 15 : 7;
          } catch (...) {}
        }
        r.error(p, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        return 0;
      }
      return floats(3, 4, 0);
    case AnimProperty::Alpha:
      return r.number(j, p, key.value.w) ? 8 : 0;
    case AnimProperty::Sprite:
      if (j.is_null()) return 1;
      if (std::string name; r.string(j, p, name)) {
        key.sprite = std::static_pointer_cast<const SpriteAsset>(r.asset(SpriteAsset::kAssetKind, name, p));
        return key.sprite ? 1 : 0;
      }
      return 0;
    case AnimProperty::ImageEnabled:
    case AnimProperty::Active: {
      bool b = false;
      if (!r.boolean(j, p, b)) return 0;
      key.value.x = b ? 1.0f : 0.0f;
      return 1;
    }
  }
  return 0;
}

// The file content/anim/**/NAME.EXT, or null with an error saying what is missing.
const std::string* animFile(Assets& assets, const std::string& name, const std::string& ext, const char* what,
                            std::string& error) {
  auto& idx = assets.index("anim", {ext});
  if (auto it = idx.find(name); it != idx.end()) return &it->second;
  error = std::string("missing ") + what + " \"" + name + "\" (no content/anim/**/" + name + ext + ")";
  return nullptr;
}

std::shared_ptr<const void> loadClip(Assets& assets, const std::string& name, std::string& error) {
  const std::string* file = animFile(assets, name, ".anim", "animation clip", error);
  if (!file) return nullptr;
  Reader r(assets, *file);
  json doc;
  if (!r.parse(doc)) {
    error = r.problems();
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->path = *file;
  r.allowKeys(doc, "", {"length", "loop", "curves", "events"});
  float end = 0.0f;
  if (doc.contains("loop")) r.boolean(doc["loop"], "/loop", clip->loop);
  if (doc.contains("curves")) {
    const json& cs = doc["curves"];
    if (!cs.is_array())
      r.error("/curves", std::string("expected a list of curves, got ") + typeName(cs));
    else
      for (size_t i = 0; i < cs.size(); ++i) {
        std::string p = "/curves/" + std::to_string(i);
        const json& cj = cs[i];
        if (!cj.is_object()) {
          r.error(p, std::string("expected a curve object, got ") + typeName(cj));
          continue;
        }
        r.allowKeys(cj, p, {"path", "property", "step", "keys"});
        AnimCurve c;
        if (cj.contains("path")) r.string(cj["path"], p + "/path", c.path);
        std::string prop;
        if (!cj.contains("property") || !r.string(cj["property"], p + "/property", prop)) {
          if (!cj.contains("property")) r.error(p, "a curve needs a \"property\"");
          continue;
        }
        if (!propertyByName(prop, c.property)) {
          r.error(p + "/property",
                  "unknown property \"" + prop +
                      "\" (position, rotation, scale, color, alpha, sprite, imageEnabled, active)");
          continue;
        }
        if (cj.contains("step")) r.boolean(cj["step"], p + "/step", c.step);
        if (c.property == AnimProperty::Sprite || c.property == AnimProperty::ImageEnabled ||
            c.property == AnimProperty::Active)
          c.step = true;
        if (!cj.contains("keys") || !cj["keys"].is_array() || cj["keys"].empty()) {
          r.error(p + "/keys", "a curve needs a non-empty list of keys [time, value]");
          continue;
        }
        const json& ks = cj["keys"];
        for (size_t k = 0; k < ks.size(); ++k) {
          std::string kp = p + "/keys/" + std::to_string(k);
          if (!ks[k].is_array() || ks[k].size() != 2) {
            r.error(kp, std::string("expected a key [time, value], got ") + typeName(ks[k]));
            continue;
          }
          AnimKey key;
          if (!r.number(ks[k][0], kp + "/0", key.time)) continue;
          if (key.time < 0.0f) r.error(kp + "/0", "a key's time cannot be negative");
          if (!c.keys.empty() && key.time < c.keys.back().time)
            r.error(kp + "/0", "keys must be in time order");
          int mask = readValue(r, c.property, ks[k][1], kp + "/1", key);
          if (!mask) continue;
          if (c.keys.empty())
            c.mask = mask;
          else if (mask != c.mask)
            r.error(kp + "/1", "every key of a curve must have the same shape");
          end = std::max(end, key.time);
          c.keys.push_back(std::move(key));
        }
        if (!c.keys.empty()) clip->curves.push_back(std::move(c));
      }
  }
  if (doc.contains("events")) {
    const json& es = doc["events"];
    if (!es.is_array())
      r.error("/events", std::string("expected a list of events, got ") + typeName(es));
    else
      for (size_t i = 0; i < es.size(); ++i) {
        std::string p = "/events/" + std::to_string(i);
        const json& ej = es[i];
        if (!ej.is_object()) {
          r.error(p, std::string("expected an event {\"time\", \"op\", \"arg\"}, got ") + typeName(ej));
          continue;
        }
        r.allowKeys(ej, p, {"time", "op", "arg"});
        AnimEvent e;
        if (!ej.contains("time") || !r.number(ej["time"], p + "/time", e.time)) {
          if (!ej.contains("time")) r.error(p, "an event needs a \"time\"");
          continue;
        }
        if (e.time < 0.0f) r.error(p + "/time", "an event's time cannot be negative");
        if (!ej.contains("op") || !r.string(ej["op"], p + "/op", e.op) || e.op.empty()) {
          if (!ej.contains("op") || e.op.empty()) r.error(p, "an event needs an \"op\" name");
          continue;
        }
        if (ej.contains("arg")) {
          const json& a = ej["arg"];
          if (int n = 0; a.is_number_integer()) {
            if (r.integer(a, p + "/arg", n)) e.arg = n;
          } else if (float f = 0.0f; a.is_number()) {
            if (r.number(a, p + "/arg", f)) e.arg = f;
          } else if (a.is_string())
            e.arg = a.get<std::string>();
          else if (!a.is_null())
            r.error(p + "/arg",
                    std::string("an event's argument is an int, a float or a string, not ") + typeName(a));
        }
        end = std::max(end, e.time);
        clip->events.push_back(std::move(e));
      }
  }
  clip->length = end;
  if (doc.contains("length") && r.number(doc["length"], "/length", clip->length)) {
    if (clip->length < end) r.error("/length", "the length is shorter than the last key or event");
  }
  // A still pose lasts 0; anything shorter than a millisecond would spin the player.
  if (clip->length > 0.0f && clip->length < AnimationClip::kMinLength)
    r.error(doc.contains("length") ? "/length" : "", "a clip lasts 0 (a still pose) or at least 0.001 s");
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  if (!r.ok()) {
    error = r.problems();
    return nullptr;
  }
  return clip;
}

std::shared_ptr<const void> loadController(Assets& assets, const std::string& name, std::string& error) {
  const std::string* file = animFile(assets, name, ".controller", "animator controller", error);
  if (!file) return nullptr;
  Reader r(assets, *file);
  json doc;
  if (!r.parse(doc)) {
    error = r.problems();
    return nullptr;
  }
  auto ctl = std::make_shared<AnimatorController>();
  ctl->name = name;
  ctl->path = *file;
  r.allowKeys(doc, "", {"parameters", "states", "entry", "transitions"});
  if (doc.contains("parameters")) {
    const json& ps = doc["parameters"];
    if (!ps.is_object())
      r.error("/parameters", "expected an object of integer parameters with their defaults");
    else
      for (auto p = ps.begin(); p != ps.end(); ++p) {
        int v = 0;  // kept when the default is unusable, so conditions on it still read
        if (!p->is_number_integer())
          r.error("/parameters/" + p.key(), "an integer parameter's default must be an int");
        else
          r.integer(*p, "/parameters/" + p.key(), v);
        ctl->parameters[p.key()] = v;
      }
  }
  if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty()) {
    r.error("/states", "a controller needs a non-empty list of states");
  } else {
    const json& ss = doc["states"];
    for (size_t i = 0; i < ss.size(); ++i) {
      std::string p = "/states/" + std::to_string(i);
      const json& sj = ss[i];
      AnimState s;
      if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) {
        r.error(p, "a state needs a \"name\"");
        s.name = "#" + std::to_string(i);
        ctl->states.push_back(s);
        continue;
      }
      r.allowKeys(sj, p, {"name", "clip", "loop", "speed"});
      s.name = sj["name"].get<std::string>();
      if (ctl->stateIndex(s.name) >= 0) r.error(p + "/name", "duplicate state \"" + s.name + "\"");
      if (sj.contains("clip") && !sj["clip"].is_null()) {
        std::string clipName;
        if (r.string(sj["clip"], p + "/clip", clipName))
          s.clip = std::static_pointer_cast<const AnimationClip>(
              r.asset(AnimationClip::kAssetKind, clipName, p + "/clip"));
      }
      s.loop = s.clip ? s.clip->loop : false;
      if (sj.contains("loop")) r.boolean(sj["loop"], p + "/loop", s.loop);
      if (sj.contains("speed")) r.number(sj["speed"], p + "/speed", s.speed);
      ctl->states.push_back(std::move(s));
    }
  }
  if (doc.contains("entry")) {
    std::string e;
    if (r.string(doc["entry"], "/entry", e)) {
      ctl->entry = ctl->stateIndex(e);
      if (ctl->entry < 0) {
        r.error("/entry", "no state \"" + e + "\"");
        ctl->entry = 0;
      }
    }
  }
  if (doc.contains("transitions")) {
    const json& ts = doc["transitions"];
    if (!ts.is_array())
      r.error("/transitions", "expected a list of transitions");
    else
      for (size_t i = 0; i < ts.size(); ++i) {
        std::string p = "/transitions/" + std::to_string(i);
        const json& tj = ts[i];
        if (!tj.is_object()) {
          r.error(p, "expected a transition {\"from\", \"to\", \"when\", \"onEnd\"}");
          continue;
        }
        r.allowKeys(tj, p, {"from", "to", "when", "onEnd"});
        AnimTransition t;
        std::string from = "any", to;
        if (tj.contains("from")) r.string(tj["from"], p + "/from", from);
        if (from != "any") {
          t.from = ctl->stateIndex(from);
          if (t.from < 0) r.error(p + "/from", "no state \"" + from + "\"");
        }
        if (!tj.contains("to") || !r.string(tj["to"], p + "/to", to)) {
          if (!tj.contains("to")) r.error(p, "a transition needs a \"to\" state");
          continue;
        }
        t.to = ctl->stateIndex(to);
        if (t.to < 0) r.error(p + "/to", "no state \"" + to + "\"");
        if (tj.contains("onEnd")) r.boolean(tj["onEnd"], p + "/onEnd", t.onEnd);
        if (tj.contains("when")) {
          const json& ws = tj["when"];
          if (!ws.is_array())
            r.error(p + "/when", "expected a list of conditions");
          else
            for (size_t k = 0; k < ws.size(); ++k) {
              std::string cp = p + "/when/" + std::to_string(k);
              const json& cj = ws[k];
              AnimCondition c;
              static const std::pair<const char*, AnimCondition::Mode> modes[] = {
                  {"equals", AnimCondition::Equals},
                  {"notEquals", AnimCondition::NotEquals},
                  {"greater", AnimCondition::Greater},
                  {"less", AnimCondition::Less}};
              int found = 0;
              if (cj.is_object())
                for (auto& [n, m] : modes)
                  if (cj.contains(n)) {
                    ++found;
                    c.mode = m;
                    r.integer(cj[n], cp + "/" + n, c.value);
                  }
              if (!cj.is_object() || !cj.contains("param") || !cj["param"].is_string() || found != 1) {
                r.error(
                    cp,
                    "a condition is {\"param\": name, and one of \"equals\", \"notEquals\", \"greater\", \"less\": int}");
                continue;
              }
              r.allowKeys(cj, cp, {"param", "equals", "notEquals", "greater", "less"});
              c.param = cj["param"].get<std::string>();
              if (!ctl->parameters.count(c.param)) r.error(cp + "/param", "no parameter \"" + c.param + "\"");
              t.conditions.push_back(c);
            }
        }
        if (t.conditions.empty() && !t.onEnd)
          r.error(p, "a transition needs conditions (\"when\") or \"onEnd\": true");
        ctl->transitions.push_back(std::move(t));
      }
  }
  if (!r.ok()) {
    error = r.problems();
    return nullptr;
  }
  return ctl;
}

}  // namespace

void registerAnimAssetKinds(Assets& assets) {
  assets.registerKind(AnimationClip::kAssetKind, loadClip);
  assets.registerKind(AnimatorController::kAssetKind, loadController);
  assets.listForCheck(AnimationClip::kAssetKind, "anim", ".anim");
  assets.listForCheck(AnimatorController::kAssetKind, "anim", ".controller");
}

// ------------------------------------------------------------------------------------- playback

namespace {
template <class T>
T* enabledOrAny(SceneObject& o) {
  return o.getComponent<T>();
}
}  // namespace

bool readProperty(SceneObject& o, const AnimCurve& c, AnimValue& out) {
  switch (c.property) {
    case AnimProperty::Position:
      out.v = glm::vec4(o.localPosition(), 0.0f);
      return true;
    case AnimProperty::Rotation:
      out.v = glm::vec4(o.localEulerAngles(), 0.0f);
      return true;
    case AnimProperty::Scale:
      out.v = glm::vec4(o.localScale(), 0.0f);
      return true;
    case AnimProperty::Active:
      out.v.x = o.activeSelf() ? 1.0f : 0.0f;
      return true;
    default:
      break;
  }
  Image* img = enabledOrAny<Image>(o);
  Text* txt = img ? nullptr : enabledOrAny<Text>(o);
  switch (c.property) {
    case AnimProperty::Color:
    case AnimProperty::Alpha: {
      if (!img && !txt) return false;
      Color col = img ? img->color : txt->color;
      out.v = {col.r, col.g, col.b, col.a};
      return true;
    }
    case AnimProperty::Sprite:
      if (!img) return false;
      out.sprite = img->sprite;
      return true;
    case AnimProperty::ImageEnabled:
      if (!img) return false;
      out.v.x = img->enabled() ? 1.0f : 0.0f;
      return true;
    default:
      return false;
  }
}

void writeProperty(SceneObject& o, const AnimCurve& c, const AnimValue& val) {
  auto masked = [&](glm::vec3 cur) {
    for (int i = 0; i < 3; ++i)
      if (c.mask & (1 << i)) cur[i] = val.v[i];
    return cur;
  };
  switch (c.property) {
    case AnimProperty::Position:
      o.setLocalPosition(masked(o.localPosition()));
      return;
    case AnimProperty::Rotation: {
      glm::vec3 cur = c.mask == 4 ? glm::vec3(0.0f) : o.localEulerAngles();
      if (c.mask == 4) {
        // Only z is animated: keep x and y unless they are turned (avoids decomposition noise).
        glm::vec3 e = o.localEulerAngles();
        if (std::abs(e.x) > 1e-3f || std::abs(e.y) > 1e-3f) cur = e;
      }
      o.setLocalEulerAngles(masked(cur));
      return;
    }
    case AnimProperty::Scale:
      o.setLocalScale(masked(o.localScale()));
      return;
    case AnimProperty::Active: {
      bool on = val.v.x > 0.5f;
      if (o.activeSelf() != on) o.setActive(on);
      return;
    }
    default:
      break;
  }
  Image* img = o.getComponent<Image>();
  Text* txt = img ? nullptr : o.getComponent<Text>();
  switch (c.property) {
    case AnimProperty::Color:
    case AnimProperty::Alpha: {
      Color* col = img ? &img->color : txt ? &txt->color : nullptr;
      if (!col) return;
      float* f[4] = {&col->r, &col->g, &col->b, &col->a};
      for (int i = 0; i < 4; ++i)
        if (c.mask & (1 << i)) *f[i] = val.v[i];
      return;
    }
    case AnimProperty::Sprite:
      if (img) img->sprite = val.sprite;
      return;
    case AnimProperty::ImageEnabled:
      if (img && img->enabled() != (val.v.x > 0.5f)) img->setEnabled(val.v.x > 0.5f);
      return;
    default:
      return;
  }
}

AnimValue sampleCurve(const AnimCurve& c, float t) {
  const auto& k = c.keys;
  AnimValue out;
  if (t <= k.front().time || k.size() == 1) {
    out.v = k.front().value;
    out.sprite = k.front().sprite;
    return out;
  }
  if (t >= k.back().time) {
    out.v = k.back().value;
    out.sprite = k.back().sprite;
    return out;
  }
  auto it = std::upper_bound(k.begin(), k.end(), t, [](float x, const AnimKey& key) { return x < key.time; });
  const AnimKey& b = *it;
  const AnimKey& a = *(it - 1);
  if (c.step || b.time <= a.time) {
    out.v = a.value;
    out.sprite = a.sprite;
    return out;
  }
  float u = (t - a.time) / (b.time - a.time);
  out.v = glm::mix(a.value, b.value, u);
  return out;
}

void sampleClip(const AnimationClip& clip, SceneObject& root, float t) {
  for (auto& c : clip.curves) {
    SceneObject* target = c.path.empty() ? &root : root.findChild(c.path);
    if (!target || target->isDestroyed()) continue;
    writeProperty(*target, c, sampleCurve(c, t));
  }
}

std::vector<const AnimEvent*> dueEvents(const AnimationClip& clip, bool loop, float from, float to,
                                        bool& ended) {
  std::vector<const AnimEvent*> out;
  ended = false;
  float len = clip.length;
  if (to < from) return out;
  if (len <= 0.0f) {
    // A clip of events at time zero: they fire once, as it starts.
    if (from <= 0.0f && to > 0.0f)
      for (auto& e : clip.events) out.push_back(&e);
    ended = to > 0.0f;
    return out;
  }
  if (!loop) {
    if (from >= len && from > 0.0f) {
      ended = true;
      return out;
    }
    bool reaches = to >= len;
    for (auto& e : clip.events)
      if (e.time >= from && (e.time < to || (reaches && e.time <= len))) out.push_back(&e);
    ended = reaches;
    return out;
  }
  double first = std::floor(from / len), last = std::floor(to / len);
  if (last - first > 64) first = last - 64;  // a huge step fires at most a few cycles' events
  for (double k = first; k <= last; ++k)
    for (auto& e : clip.events) {
      double at = k * len + e.time;
      if (at >= from && at < to) out.push_back(&e);
    }
  ended = last > first;
  return out;
}

float clipTime(const AnimationClip& clip, bool loop, float t) {
  if (clip.length <= 0.0f) return 0.0f;
  if (!loop) return std::clamp(t, 0.0f, clip.length);
  return std::fmod(std::max(t, 0.0f), clip.length);
}

}  // namespace nook
