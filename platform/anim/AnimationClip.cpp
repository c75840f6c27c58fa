/*
 * Loads clips and animator controllers from JSON files, and samples clips onto scene objects.
 * Loading collects problems in a Reader and goes on where it can, so one failed load reports the
 * first problem and the number of others; nothing is returned unless the list is empty. For
 * playback, dueEvents picks the events a time step passes, clipTime turns running time into clip
 * time, and sampleClip evaluates each curve and writes it to its target. Relative curves take
 * their starting values from AnimBases, which must record them before the animation moves
 * anything. A separate check finds transform curves that do not meet the placed value.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/assets/Assets.h"
#include "platform/base/JsonFile.h"
#include "platform/base/ObjectReader.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace nook {

// Returns the first state with that name, or -1. While a controller loads, this finds just the
// states read so far.
int AnimatorController::stateIndex(const std::string& n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// ------------------------------------------------------------------------------------- reading

namespace {

// Reads one content/anim file; collects problems as "<file>: <json path>: <message>".
class Reader {
 public:
  // The label is computed from the path before the path is moved away; this rests on label_ being
  // declared ahead of file_.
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
  // The callback holds this Reader by pointer, so no ObjectReader made with it may outlive the
  // Reader.
  ObjectReader::Report report() {
    return [this](const std::string& p, const std::string& m) { error(p, m); };
  }
  ObjectReader object(const json& j, const std::string& p, std::initializer_list<const char*> keys,
                      const std::string& what) {
    return ObjectReader(j, p, report(), keys, what);
  }
  void each(const json& list, const std::string& p, const std::string& what,
            const std::function<void(const json&, const std::string&)>& fn) {
    forEachItem(list, p, report(), what, fn);
  }
  // Null means the asset was not found, and the error is already recorded at the JSON path p;
  // callers need not report it again.
  std::shared_ptr<const void> asset(const std::string& kind, const std::string& name, const std::string& p) {
    std::string err;
    auto a = assets_.find(kind, name, err);
    if (!a) error(p, err);
    return a;
  }
  // The first problem and how many more there are.
  std::string problems() const {
    // With three errors the text is the first one followed by "(and 2 more problems)".
    if (errors_.empty()) return "";
    std::string s = errors_.front();
    if (size_t more = errors_.size() - 1)
      s += " (and " + std::to_string(more) + (more == 1 ? " more problem)" : " more problems)");
    return s;
  }
  bool ok() const { return errors_.empty(); }

 private:
  // Makes the path relative to the parent of the content folder, so messages start with that
  // folder's own name. A path outside it, where the relative form is empty or begins with "..", is
  // shown as given.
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

// ---- clips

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

// A list of minN..maxN numbers into key.value from `firstBit`; returns the mask it sets, 0 on a problem.
int readFloats(Reader& r, const json& j, const std::string& p, size_t minN, size_t maxN, AnimKey& key) {
  // The mask has one bit per component, x being 1, y 2, z 4 and w 8. A list of two gives 1 + 2 = 3
  // and a list of three gives 7; components beyond the list keep their defaults and are not
  // written during playback. Callers keep maxN at 4 or less, since the value has four components.
  if (!j.is_array() || j.size() < minN || j.size() > maxN) {
    r.error(p, "expected a list of " + std::to_string(minN) +
                   (maxN > minN ? " to " + std::to_string(maxN) : std::string()) + " numbers, got " +
                   jsonKindName(j));
    return 0;
  }
  int mask = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!ObjectReader::value(j[i], p + "/" + std::to_string(i), r.report(), key.value[static_cast<int>(i)]))
      return 0;
    mask |= 1 << i;
  }
  return mask;
}

// The caller picks both the component and the mask bits that go with it: component 2 with mask 4
// for a z rotation, component 3 with mask 8 for alpha.
int readNumber(Reader& r, const json& j, const std::string& p, int component, int mask, AnimKey& key) {
  return ObjectReader::value(j, p, r.report(), key.value[component]) ? mask : 0;
}

int readColor(Reader& r, const json& j, const std::string& p, AnimKey& key) {
  if (!j.is_string()) return readFloats(r, j, p, 3, 4, key);
  std::string s = j.get<std::string>();
  // The length is tested first, which makes s[0] valid below, and the digit test keeps stoi from
  // throwing.
  bool ok = s.size() == 7 || s.size() == 9;
  for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
  if (!ok || s[0] != '#') {
    r.error(p, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
    return 0;
  }
  // Pairs start at 1, 3, 5 and perhaps 7, so i / 2 gives channels 0 to 3. "#FF8000" becomes 1,
  // 128/255 (about 0.502) and 0, and its mask 7 leaves the object's alpha as it is.
  for (size_t i = 1; i < s.size(); i += 2)
    key.value[static_cast<int>(i / 2)] = static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
  return s.size() == 9 ? 15 : 7;
}

int readSprite(Reader& r, const json& j, const std::string& p, AnimKey& key) {
  // Null is a valid key that shows no sprite. The mask 1 merely says that the key was read, as 0
  // would mean a problem.
  if (j.is_null()) return 1;
  if (!j.is_string()) {
    r.error(p, std::string("expected a string, got ") + jsonKindName(j));
    return 0;
  }
  key.sprite =
      std::static_pointer_cast<const SpriteAsset>(r.asset(SpriteAsset::kAssetKind, j.get<std::string>(), p));
  return key.sprite ? 1 : 0;
}

int readFlag(Reader& r, const json& j, const std::string& p, AnimKey& key) {
  if (!j.is_boolean()) {
    r.error(p, std::string("expected a bool, got ") + jsonKindName(j));
    return 0;
  }
  // Flags travel as 1 or 0 in x and are turned back into a bool by comparing with 0.5 when
  // written.
  key.value.x = j.get<bool>() ? 1.0f : 0.0f;
  return 1;
}

// Reads one key value for the property; returns the mask it sets, 0 on a problem.
int readValue(Reader& r, AnimProperty prop, const json& j, const std::string& p, AnimKey& key) {
  switch (prop) {
    case AnimProperty::Position:
      return readFloats(r, j, p, 2, 3, key);
    case AnimProperty::Rotation:
      // A single number turns about z alone, leaving x and y to the object; a list has to give all
      // three angles.
      return j.is_number() ? readNumber(r, j, p, 2, 4, key) : readFloats(r, j, p, 3, 3, key);
    case AnimProperty::Scale:
      // A single number scales x and y alike and leaves z alone: 2 gives (2, 2) with mask 3, the
      // same shape as a two-number list.
      if (!j.is_number()) return readFloats(r, j, p, 2, 3, key);
      if (!readNumber(r, j, p, 0, 1, key)) return 0;
      key.value.y = key.value.x;
      return 3;
    case AnimProperty::Color:
      return readColor(r, j, p, key);
    case AnimProperty::Alpha:
      return readNumber(r, j, p, 3, 8, key);
    case AnimProperty::Sprite:
      return readSprite(r, j, p, key);
    case AnimProperty::ImageEnabled:
    case AnimProperty::Active:
      return readFlag(r, j, p, key);
  }
  return 0;
}

// One [time, value] key appended to the curve; `end` grows to the last key time.
void readKey(Reader& r, const json& j, const std::string& p, AnimCurve& c, float& end) {
  if (!j.is_array() || j.size() != 2) {
    r.error(p, std::string("expected a key [time, value], got ") + jsonKindName(j));
    return;
  }
  AnimKey key;
  if (!ObjectReader::value(j[0], p + "/0", r.report(), key.time)) return;
  // A bad time is reported but the value is still read, so its problems are counted too. Equal
  // times are accepted: two keys at the same moment make a jump.
  if (key.time < 0.0f) r.error(p + "/0", "a key's time cannot be negative");
  if (!c.keys.empty() && key.time < c.keys.back().time) r.error(p + "/0", "keys must be in time order");
  int mask = readValue(r, c.property, j[1], p + "/1", key);
  if (!mask) return;
  // The first key fixes which components the curve animates. Mixing "#RRGGBB" (mask 7) with
  // "#RRGGBBAA" (mask 15) is therefore an error, as is mixing two- and three-number positions.
  if (c.keys.empty())
    c.mask = mask;
  else if (mask != c.mask)
    r.error(p + "/1", "every key of a curve must have the same shape");
  end = std::max(end, key.time);
  c.keys.push_back(std::move(key));
}

void readCurve(Reader& r, const json& j, const std::string& p, AnimationClip& clip, float& end) {
  ObjectReader o = r.object(j, p, {"path", "property", "step", "relative", "keys"}, "a curve object");
  if (!o.isObject()) return;
  AnimCurve c;
  o.read("path", c.path);
  std::string prop;
  if (!o.need("property", prop, "a curve needs a \"property\"")) return;
  if (!propertyByName(prop, c.property)) {
    o.error("property", "unknown property \"" + prop +
                            "\" (position, rotation, scale, color, alpha, sprite, imageEnabled, active)");
    return;
  }
  o.read("step", c.step);
  o.read("relative", c.relative);
  if (c.relative && c.property != AnimProperty::Position && c.property != AnimProperty::Rotation &&
      c.property != AnimProperty::Scale)
    o.error("relative", "only position, rotation and scale curves can be relative to the placed value");
  // Sprites and flags have no values in between, so these curves step whatever the file says.
  // sampleCurve relies on this, as it does not carry a sprite through its blending.
  c.step = c.step || c.property == AnimProperty::Sprite || c.property == AnimProperty::ImageEnabled ||
           c.property == AnimProperty::Active;
  // Indexing a const JSON object needs the key to exist, hence the test first.
  const json* keys = o.has("keys") ? &j["keys"] : nullptr;
  if (!keys || !keys->is_array() || keys->empty()) {
    o.error("keys", "a curve needs a non-empty list of keys [time, value]");
    return;
  }
  r.each(*keys, o.pathOf("keys"), "a list of keys",
         [&](const json& k, const std::string& kp) { readKey(r, k, kp, c, end); });
  // A curve whose keys were all rejected is dropped, which keeps the rule that a stored curve has
  // at least one key.
  if (!c.keys.empty()) clip.curves.push_back(std::move(c));
}

void readEventArg(const ObjectReader& o, AnimEvent& e) {
  if (!o.has("arg")) return;
  const json& a = o.json()["arg"];
  // The order of these tests matters: an integer also counts as a number, so it is tried before
  // float. 2 becomes an int and 2.0 a float; null leaves the argument as if it were absent.
  if (a.is_boolean()) {
    e.arg = a.get<bool>();
  } else if (int n = 0; a.is_number_integer()) {
    if (o.read("arg", n)) e.arg = n;
  } else if (float f = 0.0f; a.is_number()) {
    if (o.read("arg", f)) e.arg = f;
  } else if (a.is_string()) {
    e.arg = a.get<std::string>();
  } else if (!a.is_null()) {
    o.error("arg", std::string("an event's argument is a bool, an int, a float or a string, not ") +
                       jsonKindName(a));
  }
}

void readEvent(Reader& r, const json& j, const std::string& p, AnimationClip& clip, float& end) {
  ObjectReader o = r.object(j, p, {"time", "op", "arg"}, "an event {\"time\", \"op\", \"arg\"}");
  if (!o.isObject()) return;
  AnimEvent e;
  if (!o.need("time", e.time, "an event needs a \"time\"")) return;
  if (e.time < 0.0f) o.error("time", "an event's time cannot be negative");
  if (!o.need("op", e.op, "an event needs an \"op\" name")) return;
  if (e.op.empty()) {
    o.error("an event needs an \"op\" name");
    return;
  }
  readEventArg(o, e);
  // Events count towards the implied length, so one placed after the last key lengthens the clip.
  end = std::max(end, e.time);
  clip.events.push_back(std::move(e));
}

// The length given or implied by the last key or event; a still pose lasts 0, and anything shorter
// than a millisecond would spin the player.
void readLength(Reader& r, const ObjectReader& doc, AnimationClip& clip, float end) {
  // With the last key at 0.5 and "length" 1, the final pose is held for another half second. Since
  // end starts at 0 and never shrinks, a negative length is also caught by the comparison.
  clip.length = end;
  if (doc.read("length", clip.length) && clip.length < end)
    doc.error("length", "the length is shorter than the last key or event");
  if (clip.length > 0.0f && clip.length < AnimationClip::kMinLength)
    r.error(doc.has("length") ? "/length" : "", "a clip lasts 0 (a still pose) or at least 0.001 s");
}

// The file content/anim/**/NAME.EXT, or null with an error saying what is missing.
const std::string* animFile(Assets& assets, const std::string& name, const std::string& ext, const char* what,
                            std::string& error) {
  // The result points into the asset index and is not owned by the caller.
  auto& idx = assets.index("anim", {ext});
  if (auto it = idx.find(name); it != idx.end()) return &it->second;
  error = std::string("missing ") + what + " \"" + name + "\" (no content/anim/**/" + name + ext + ")";
  return nullptr;
}

std::shared_ptr<const void> loadClip(Assets& assets, const std::string& name, std::string& error) {
  const std::string* file = animFile(assets, name, ".anim", "animation clip", error);
  json doc;
  if (!file) return nullptr;
  Reader r(assets, *file);
  // The comma expression stores the message and then returns null.
  if (!r.parse(doc)) return error = r.problems(), nullptr;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->path = *file;
  ObjectReader o = r.object(doc, "", {"length", "loop", "curves", "events"}, "a JSON object");
  float end = 0.0f;
  o.read("loop", clip->loop);
  if (o.has("curves"))
    r.each(doc["curves"], "/curves", "a list of curves",
           [&](const json& j, const std::string& p) { readCurve(r, j, p, *clip, end); });
  if (o.has("events"))
    r.each(doc["events"], "/events", "a list of events",
           [&](const json& j, const std::string& p) { readEvent(r, j, p, *clip, end); });
  // Needs the final value of end, so it follows the curves and the events.
  readLength(r, o, *clip, end);
  // dueEvents walks the list as it stands, so sorting makes events fire in time order. The stable
  // sort keeps events of the same time in the order of the file.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  // Checked last, so that problems from the whole file are counted before the clip is refused.
  if (!r.ok()) return error = r.problems(), nullptr;
  return clip;
}

// ---- controllers

void readParameters(Reader& r, const json& ps, AnimatorController& ctl) {
  if (!ps.is_object()) {
    r.error("/parameters", "expected an object of integer parameters with their defaults");
    return;
  }
  for (auto it = ps.begin(); it != ps.end(); ++it) {
    int v = 0;  // kept when the default is unusable, so conditions on it still read
    if (!it->is_number_integer())
      r.error("/parameters/" + it.key(), "an integer parameter's default must be an int");
    else
      ObjectReader::value(*it, "/parameters/" + it.key(), r.report(), v);
    ctl.parameters[it.key()] = v;
  }
}

void readState(Reader& r, const json& j, const std::string& p, AnimatorController& ctl) {
  AnimState s;
  // An unusable state still takes its place in the list, under a name such as "#2" for the third.
  // Later states keep their positions and the remaining entries can still be read.
  s.name = "#" + std::to_string(ctl.states.size());
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
    r.error(p, "a state needs a \"name\"");
    ctl.states.push_back(s);
    return;
  }
  ObjectReader o = r.object(j, p, {"name", "clip", "loop", "speed"}, "a state");
  o.read("name", s.name);
  // Tested before this state is added, so it can match just the earlier ones.
  if (ctl.stateIndex(s.name) >= 0) o.error("name", "duplicate state \"" + s.name + "\"");
  // A missing or null clip is allowed and gives a state that animates nothing itself.
  if (std::string clip; o.has("clip") && !j["clip"].is_null() && o.read("clip", clip))
    s.clip = std::static_pointer_cast<const AnimationClip>(
        r.asset(AnimationClip::kAssetKind, clip, o.pathOf("clip")));
  // The clip's own loop flag is the default; a "loop" in the state overrides it, so two states can
  // play one clip differently.
  s.loop = s.clip ? s.clip->loop : false;
  o.read("loop", s.loop);
  o.read("speed", s.speed);
  ctl.states.push_back(std::move(s));
}

void readEntry(const ObjectReader& doc, AnimatorController& ctl) {
  std::string e;
  if (!doc.read("entry", e)) return;
  // Looks the name up among the states, which must have been read by now. After an unknown name
  // the index goes back to 0 so it is not left at -1, though the reported error already makes the
  // load fail.
  ctl.entry = ctl.stateIndex(e);
  if (ctl.entry >= 0) return;
  doc.error("entry", "no state \"" + e + "\"");
  ctl.entry = 0;
}

void readCondition(Reader& r, const json& j, const std::string& p, const AnimatorController& ctl,
                   AnimTransition& t) {
  static const std::pair<const char*, AnimCondition::Mode> modes[] = {{"equals", AnimCondition::Equals},
                                                                      {"notEquals", AnimCondition::NotEquals},
                                                                      {"greater", AnimCondition::Greater},
                                                                      {"less", AnimCondition::Less}};
  AnimCondition c;
  // Exactly one comparison is required. {"param": "n", "greater": 1, "less": 5} counts two and is
  // refused; a range is written as two conditions.
  int found = 0;
  for (auto& [n, m] : modes)
    if (j.is_object() && j.contains(n)) {
      ++found;
      c.mode = m;
      ObjectReader::value(j[n], p + "/" + n, r.report(), c.value);
    }
  if (!j.is_object() || !j.contains("param") || !j["param"].is_string() || found != 1) {
    r.error(
        p,
        "a condition is {\"param\": name, and one of \"equals\", \"notEquals\", \"greater\", \"less\": int}");
    return;
  }
  ObjectReader o = r.object(j, p, {"param", "equals", "notEquals", "greater", "less"}, "a condition");
  o.read("param", c.param);
  // Parameters are read before transitions, so a name not found here is not declared anywhere in
  // the controller.
  if (!ctl.parameters.count(c.param)) o.error("param", "no parameter \"" + c.param + "\"");
  t.conditions.push_back(c);
}

// A state named in a transition; -1 (reported) when there is none.
int stateOf(const ObjectReader& o, const char* key, const std::string& name, const AnimatorController& ctl) {
  int i = ctl.stateIndex(name);
  if (i < 0) o.error(key, "no state \"" + name + "\"");
  return i;
}

void readTransition(Reader& r, const json& j, const std::string& p, AnimatorController& ctl) {
  ObjectReader o =
      r.object(j, p, {"from", "to", "when", "onEnd"}, "a transition {\"from\", \"to\", \"when\", \"onEnd\"}");
  if (!o.isObject()) return;
  AnimTransition t;
  // "any" is reserved: it leaves t.from at its default and is not looked up as a state name.
  std::string from = "any", to;
  o.read("from", from);
  if (from != "any") t.from = stateOf(o, "from", from, ctl);
  if (!o.need("to", to, "a transition needs a \"to\" state")) return;
  t.to = stateOf(o, "to", to, ctl);
  o.read("onEnd", t.onEnd);
  if (o.has("when"))
    r.each(j["when"], o.pathOf("when"), "a list of conditions",
           [&](const json& c, const std::string& cp) { readCondition(r, c, cp, ctl, t); });
  // Without a condition or onEnd nothing would say when the transition is to be taken.
  if (t.conditions.empty() && !t.onEnd)
    o.error("a transition needs conditions (\"when\") or \"onEnd\": true");
  ctl.transitions.push_back(std::move(t));
}

std::shared_ptr<const void> loadController(Assets& assets, const std::string& name, std::string& error) {
  const std::string* file = animFile(assets, name, ".controller", "animator controller", error);
  json doc;
  if (!file) return nullptr;
  Reader r(assets, *file);
  if (!r.parse(doc)) return error = r.problems(), nullptr;
  auto ctl = std::make_shared<AnimatorController>();
  ctl->name = name;
  ctl->path = *file;
  ObjectReader o = r.object(doc, "", {"parameters", "states", "entry", "transitions"}, "a JSON object");
  // The order follows the references: conditions name parameters, while the entry and the
  // transitions name states, so those tables must be filled first.
  if (o.has("parameters")) readParameters(r, doc["parameters"], *ctl);
  if (!o.has("states") || !doc["states"].is_array() || doc["states"].empty())
    r.error("/states", "a controller needs a non-empty list of states");
  else
    r.each(doc["states"], "/states", "a list of states",
           [&](const json& j, const std::string& p) { readState(r, j, p, *ctl); });
  readEntry(o, *ctl);
  if (o.has("transitions"))
    r.each(doc["transitions"], "/transitions", "a list of transitions",
           [&](const json& j, const std::string& p) { readTransition(r, j, p, *ctl); });
  if (!r.ok()) return error = r.problems(), nullptr;
  return ctl;
}

}  // namespace

void registerAnimAssetKinds(Assets& assets) {
  // Both kinds belong together, because loading a controller asks the same Assets for the clips of
  // its states.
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

// Reads the current value in the same layout that writeProperty takes. It returns false, with out
// untouched, when the property needs an Image or Text the object does not have.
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
  // An Image takes precedence; a Text is looked for only when there is none, and it serves colour
  // and alpha alone.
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

namespace {
// Replaces the animated components and keeps the others. With mask 3, a current (5, 6, 7) and a
// sampled (1, 2, 0) give (1, 2, 7).
glm::vec3 masked(glm::vec3 cur, const AnimCurve& c, const AnimValue& val) {
  for (int i = 0; i < 3; ++i)
    if (c.mask & (1 << i)) cur[i] = val.v[i];
  return cur;
}

// Position, rotation, scale and the active flag; false for the other properties.
bool writeObjectProperty(SceneObject& o, const AnimCurve& c, const AnimValue& val) {
  switch (c.property) {
    case AnimProperty::Position:
      o.setLocalPosition(masked(o.localPosition(), c, val));
      return true;
    case AnimProperty::Rotation: {
      // Only z animated: keep x and y at 0 unless they are turned (avoids decomposition noise).
      glm::vec3 e = o.localEulerAngles();
      bool flat = c.mask == 4 && std::abs(e.x) <= 1e-3f && std::abs(e.y) <= 1e-3f;
      o.setLocalEulerAngles(masked(flat ? glm::vec3(0.0f) : e, c, val));
      return true;
    }
    case AnimProperty::Scale:
      o.setLocalScale(masked(o.localScale(), c, val));
      return true;
    case AnimProperty::Active: {
      bool on = val.v.x > 0.5f;
      // Set on a change only, so a curve that holds its value does not call setActive each frame.
      if (o.activeSelf() != on) o.setActive(on);
      return true;
    }
    default:
      return false;
  }
}
}  // namespace

void writeProperty(SceneObject& o, const AnimCurve& c, const AnimValue& val) {
  // Object properties are finished here; what remains needs an Image or Text, and is skipped
  // quietly when the object has neither.
  if (writeObjectProperty(o, c, val)) return;
  Image* img = o.getComponent<Image>();
  Text* txt = img ? nullptr : o.getComponent<Text>();
  switch (c.property) {
    case AnimProperty::Color:
    case AnimProperty::Alpha: {
      Color* col = img ? &img->color : txt ? &txt->color : nullptr;
      if (!col) return;
      // Channels are written one by one under the mask. An alpha curve (mask 8) thus leaves the
      // colour alone, and a colour curve with mask 7 leaves alpha alone, so both can run on one
      // object.
      float* f[4] = {&col->r, &col->g, &col->b, &col->a};
      for (int i = 0; i < 4; ++i)
        if (c.mask & (1 << i)) *f[i] = val.v[i];
      return;
    }
    case AnimProperty::Sprite:
      // An empty sprite is written as well, which is how a null key clears the image.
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
  // The curve must have keys, as the loader ensures. Times before the first key or after the last
  // hold that key's value, so nothing is extrapolated.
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
  // Finds the first key later than t. The tests above put t strictly between the first and last
  // times, so both this key and the one before it exist. With keys at 0, 1, 1 and 2, t = 1 starts
  // from the second key at 1, which completes the jump.
  auto it = std::upper_bound(k.begin(), k.end(), t, [](float x, const AnimKey& key) { return x < key.time; });
  const AnimKey& b = *it;
  const AnimKey& a = *(it - 1);
  // A step curve holds the earlier key until the next one's time is reached. The time comparison
  // also protects the division below from a zero span.
  if (c.step || b.time <= a.time) {
    out.v = a.value;
    out.sprite = a.sprite;
    return out;
  }
  // Keys at 0.5 and 1.5 with t = 0.75 give u = 0.25; values 10 and 30 then blend to 15.
  float u = (t - a.time) / (b.time - a.time);
  out.v = glm::mix(a.value, b.value, u);
  return out;
}

// Call this before the first sample, while the objects still stand where they were placed. A
// target that cannot be found yet is passed over, and sampleClip records its base when it first
// reaches it.
void AnimBases::capture(const AnimationClip& clip, SceneObject& root) {
  for (auto& c : clip.curves) {
    if (!c.relative) continue;
    SceneObject* target = c.path.empty() ? &root : root.findChild(c.path);
    if (target) of(*target, c);
  }
}

// The first value recorded for a path and property is kept and shared by the clips using these
// bases. Reading the object afresh would add up: placed at 100 with a key of 10, it would go to
// 110, then 120, instead of staying at 110.
glm::vec3 AnimBases::of(SceneObject& target, const AnimCurve& c) {
  for (auto& e : entries_)
    if (e.property == c.property && e.path == c.path) return e.value;
  AnimValue now;
  readProperty(target, c, now);
  entries_.push_back({c.path, c.property, glm::vec3(now.v)});
  return entries_.back().value;
}

void sampleClip(const AnimationClip& clip, SceneObject& root, float t, AnimBases& bases) {
  for (auto& c : clip.curves) {
    SceneObject* target = c.path.empty() ? &root : root.findChild(c.path);
    // The target is looked up again for each curve and sample, so an object that is gone or being
    // destroyed is simply skipped.
    if (!target || target->isDestroyed()) continue;
    AnimValue v = sampleCurve(c, t);
    if (c.relative) {
      glm::vec3 base = bases.of(*target, c);
      glm::vec3 key(v.v);
      // Relative scales multiply and the others add: a placed scale of 2 with key 1.5 gives 3, and
      // a placed position of 100 with key -20 gives 80.
      v.v = glm::vec4(c.property == AnimProperty::Scale ? base * key : base + key, v.v.w);
    }
    writeProperty(*target, c, v);
  }
}

namespace {
bool isTransform(AnimProperty p) {
  return p == AnimProperty::Position || p == AnimProperty::Rotation || p == AnimProperty::Scale;
}

// Whether an absolute curve starts or ends at the placed value (a looping one: sways about it).
bool fitsPlaced(const AnimCurve& c, bool loop, const glm::vec4& placed) {
  // Canvas units and degrees are whole-number work; scales are set to hundredths.
  float tolerance = c.property == AnimProperty::Scale ? 0.005f : 0.5f;
  auto near = [&](float a, float b) { return std::abs(a - b) <= tolerance; };
  auto at = [&](const AnimKey& k) {
    // The animated components must match within one and the same key; the others are ignored.
    for (int i = 0; i < 3; ++i)
      if ((c.mask & (1 << i)) && !near(k.value[i], placed[i])) return false;
    return true;
  };
  // A one-shot clip may arrive at the placed value or leave from it. Keys from 0 to 200 fit an
  // object placed at 200 but not at 100; the same keys looping do fit 100, which lies inside their
  // range.
  if (!loop) return at(c.keys.front()) || at(c.keys.back());
  for (int i = 0; i < 3; ++i) {
    if (!(c.mask & (1 << i))) continue;
    float lo = c.keys.front().value[i], hi = lo;
    for (auto& k : c.keys) lo = std::min(lo, k.value[i]), hi = std::max(hi, k.value[i]);
    if (placed[i] < lo - tolerance || placed[i] > hi + tolerance) return false;
  }
  return true;
}

// Formats the animated components for a message: mask 3 over (10, 20) gives "[10, 20]", and mask 4
// with z at 45 gives "45".
std::string numbers(const glm::vec4& v, int mask) {
  std::ostringstream out;
  int n = 0;
  for (int i = 0; i < 3; ++i)
    if (mask & (1 << i)) out << (n++ ? ", " : "") << v[i];
  return n > 1 ? "[" + out.str() + "]" : out.str();
}
}  // namespace

// Curves are grouped over the given clips by path and property, and a group is reported only when
// none of its curves fits. A clip that moves an object in to its placed position thereby excuses
// another that moves it between other points. One line describes the first misfit of each group.
std::vector<std::string> misfitTransformCurves(const std::vector<PlayedClip>& clips, SceneObject& player) {
  struct Group {
    const AnimCurve* first = nullptr;  // the first absolute curve that misfits
    const PlayedClip* clip = nullptr;
    glm::vec4 placed{0.0f};
    bool fits = false;
  };
  // A vector keeps the groups in the order they are met, so the messages come out in a stable
  // order.
  std::vector<std::pair<std::pair<std::string, AnimProperty>, Group>> groups;
  for (auto& played : clips) {
    // Empty clip slots arrive here as null.
    if (!played.clip) continue;
    for (auto& c : played.clip->curves) {
      if (!isTransform(c.property) || c.relative) continue;
      SceneObject* target = c.path.empty() ? &player : player.findChild(c.path);
      if (!target) continue;
      AnimValue placed;
      readProperty(*target, c, placed);
      auto key = std::make_pair(c.path, c.property);
      auto it = std::find_if(groups.begin(), groups.end(), [&](auto& g) { return g.first == key; });
      if (it == groups.end()) it = groups.insert(groups.end(), {key, Group{}});
      Group& g = it->second;
      if (fitsPlaced(c, played.loop, placed.v))
        g.fits = true;
      else if (!g.first)
        g = Group{&c, &played, placed.v, g.fits};
    }
  }
  std::vector<std::string> out;
  // Indexed by the enum value, so position, rotation and scale must remain the first three
  // properties, in this order.
  static const char* names[] = {"position", "rotation", "scale"};
  for (auto& [key, g] : groups) {
    if (g.fits || !g.first) continue;
    const AnimCurve& c = *g.first;
    out.push_back((g.clip->loop ? "looping clip \"" : "clip \"") + g.clip->clip->name + "\" keys the " +
                  names[static_cast<int>(c.property)] + (c.path.empty() ? "" : " of \"" + c.path + "\"") +
                  " from " + numbers(c.keys.front().value, c.mask) + " to " + numbers(c.keys.back().value, c.mask) +
                  " but it is placed at " + numbers(g.placed, c.mask) +
                  ": make the curve \"relative\" or key it from the placed value");
  }
  return out;
}

// Collects the events in the step from `from` up to but not including `to`, so consecutive steps
// neither repeat nor lose one at their border. The pointers lead into the clip, which must outlive
// them.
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
    // The step that reaches the end also takes events at the very end. With length 1, a step from
    // 0.9 to 1.0 fires an event at 1.0, which the half-open range would leave for a step that is
    // not played.
    bool reaches = to >= len;
    for (auto& e : clip.events)
      if (e.time >= from && (e.time < to || (reaches && e.time <= len))) out.push_back(&e);
    ended = reaches;
    return out;
  }
  // Counts whole cycles. With length 2, a step from 3.5 to 4.5 covers cycles 1 and 2: an event at
  // 1.75 fires at 3.75 in the first, and one at 0.25 fires at 4.25 in the second.
  double first = std::floor(from / len), last = std::floor(to / len);
  if (last - first > 64) first = last - 64;  // a huge step fires at most a few cycles' events
  for (double k = first; k <= last; ++k)
    for (auto& e : clip.events) {
      double at = k * len + e.time;
      if (at >= from && at < to) out.push_back(&e);
    }
  // For a loop this means that a cycle boundary was crossed, not that playing is over.
  ended = last > first;
  return out;
}

float clipTime(const AnimationClip& clip, bool loop, float t) {
  if (clip.length <= 0.0f) return 0.0f;
  // Past the end, a one-shot clip stays on its last pose.
  if (!loop) return std::clamp(t, 0.0f, clip.length);
  // Wraps the running time, so 2.5 in a clip of length 1 gives 0.5. Exactly at the length it gives
  // 0, the first pose again.
  return std::fmod(std::max(t, 0.0f), clip.length);
}

}  // namespace nook
