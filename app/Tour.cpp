/*
 * Turns scene names and an optional JSON script into a list of steps, plays them frame by frame,
 * and writes the pictures with an HTML page around them. tourSteps builds the list and runTour
 * carries it out in order; a step without a scene works on whatever the steps before it left
 * loaded, so the order matters. Trouble is gathered as text in one list that passes from reading
 * the script through the run to the foot of the page. Only a picture folder that cannot be made
 * ends the run early.
 */
#include "app/Tour.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/media/GifPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/services/Device.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/Screen.h"
#include "platform/store/DataDirectory.h"
#include "platform/ui/Image.h"

namespace nook {

namespace {

// The leading number of "12.Name", or -1.
long leadingNumber(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  // Ten digits or more count as no number: nine fit even a 32-bit long, so std::stol cannot
  // overflow and throw. "12.Name" gives 12, "1234567890.Name" gives -1.
  if (i == 0 || i > 9) return -1;
  return std::stol(s.substr(0, i));
}

// Escapes the double quote too, because captions also go into an alt attribute. The single quote
// is left as it is, so use the result only as text or inside double quotes.
std::string html(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> tourOrder(std::vector<std::string> scenes) {
  std::stable_sort(scenes.begin(), scenes.end(), [](const std::string& a, const std::string& b) {
    long na = leadingNumber(a), nb = leadingNumber(b);
    // Without this test the -1 of an unnumbered name would sort it ahead of scene 0. "2.B" comes
    // before "10.A", and "Extras" after both.
    if ((na < 0) != (nb < 0)) return na >= 0;  // numbered scenes first
    if (na != nb) return na < nb;
    return a < b;
  });
  return scenes;
}

namespace {
// {"gif": "Object/Path", "within": 10} or {"active": ...}.
bool readWait(const nlohmann::json& w, TourStep& step) {
  // On false the step may already hold a kind and an object, so the caller has to drop it, as
  // scriptedSteps does.
  if (!w.is_object()) return false;
  for (const char* kind : {"gif", "active"}) {
    if (!w.contains(kind)) continue;
    // waitFor is still empty when the first kind is met, so an entry that names both "gif" and
    // "active" fails on the second pass.
    if (!w[kind].is_string() || w[kind].get<std::string>().empty() || !step.waitFor.empty()) return false;
    step.waitFor = kind;
    step.waitObject = w[kind].get<std::string>();
  }
  float within = 10.0f;
  if (w.contains("within") && (!jsonToFloat(w["within"], within) || within <= 0.0f || within > 60.0f)) return false;
  step.waitLimit = within;
  // The size check refuses unknown keys: one key is allowed, or two with "within". {"active": "A",
  // "within": 5, "x": 1} has three and is refused.
  return !step.waitFor.empty() && w.size() == (w.contains("within") ? 2u : 1u);
}

// The scripted steps of one scene; a malformed entry is reported and skipped.
void scriptedSteps(const nlohmann::json& list, const std::string& where, std::vector<TourStep>& steps,
                   std::vector<std::string>& problems) {
  if (!list.is_array()) {
    problems.push_back(where + ": expected a list of steps");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& j = list[i];
    std::string at = where + "/" + std::to_string(i);
    if (!j.is_object() || !j.contains("caption") || !j["caption"].is_string()) {
      problems.push_back(at + ": a step needs a \"caption\"");
      continue;
    }
    float seconds = 1.0f;
    if (j.contains("seconds") && (!jsonToFloat(j["seconds"], seconds) || seconds < 0.0f || seconds > 60.0f)) {
      problems.push_back(at + "/seconds: expected a number of seconds from 0 to 60");
      continue;
    }
    // The scene stays empty, so the step plays in the scene that tourSteps opened just before it.
    TourStep step{"", seconds, j["caption"].get<std::string>(), {}};
    if (j.contains("drag")) {
      const auto& d = j["drag"];
      float p[4] = {};
      bool ok = d.is_array() && d.size() == 2;
      // Point k fills p[2k] and p[2k + 1], giving fromX, fromY, toX, toY. ok ends the loop at the
      // first bad point, and the checks on kind and size run before any element is read.
      for (size_t k = 0; ok && k < 2; ++k)
        ok = d[k].is_array() && d[k].size() == 2 && jsonToFloat(d[k][0], p[2 * k]) && jsonToFloat(d[k][1], p[2 * k + 1]);
      if (!ok) {
        problems.push_back(at + "/drag: expected [[fromX, fromY], [toX, toY]]");
        continue;
      }
      step.drags.push_back({p[0], p[1], p[2], p[3]});
    }
    if (j.contains("remote")) {
      if (!j["remote"].is_object()) {
        problems.push_back(at + "/remote: expected an object of remote values");
        continue;
      }
      // Kept as text here; the values are judged by RemoteConfig::parse when runTour reaches the
      // step, so a bad value is reported then.
      step.remote = j["remote"].dump();
    }
    if (j.contains("dataFiles")) {
      const auto& f = j["dataFiles"];
      bool ok = f.is_object();
      // When f is not an object the iterator starts at its end and ok is already false, so the
      // body never runs. One bad name refuses the whole step, including the files accepted before
      // it.
      for (auto it = ok ? f.begin() : f.end(); ok && it != f.end(); ++it) {
        // Both names stay inside their folders.
        ok = it.value().is_string() && DataDirectory::checkName(it.key()).empty() &&
             DataDirectory::checkName(it.value().get<std::string>()).empty();
        if (ok) step.dataFiles.emplace_back(it.key(), it.value().get<std::string>());
      }
      if (!ok) {
        problems.push_back(at + "/dataFiles: expected {\"name in the data folder\": \"file under content/\"}");
        continue;
      }
    }
    if (j.contains("reload")) {
      if (!j["reload"].is_boolean()) {
        problems.push_back(at + "/reload: expected true or false");
        continue;
      }
      step.reload = j["reload"].get<bool>();
    }
    if (j.contains("waitFor") && !readWait(j["waitFor"], step)) {
      problems.push_back(at + "/waitFor: expected {\"gif\" or \"active\": \"Object/Path\", \"within\": seconds up to 60}");
      continue;
    }
    // The step joins the list only here, so each continue above leaves it out entirely instead of
    // playing it in part.
    steps.push_back(std::move(step));
  }
}
}  // namespace

std::vector<TourStep> tourSteps(const std::vector<std::string>& scenes, const std::string& scriptFile,
                                std::vector<std::string>& problems) {
  nlohmann::json script = nlohmann::json::object();
  std::string text, why;
  // The script is optional: one that cannot be read adds no problem. One that is read but is no
  // JSON object is reported and replaced by an empty object, so that the lookups below find
  // nothing.
  if (readRegularFile(scriptFile, text, why)) {
    if (!parseJson(text, script, why) || !script.is_object()) {
      problems.push_back(scriptFile + ": not a JSON object of scene names to steps" + (why.empty() ? "" : " (" + why + ")"));
      script = nlohmann::json::object();
    }
  }
  std::vector<TourStep> steps;
  for (auto& s : tourOrder(scenes)) {
    // The two steps share one loaded scene and their times add up: 0.1 s and then 1.5 s more give
    // the 1.6 s of the second caption.
    steps.push_back({s, 0.1, "\"" + s + "\" as it opens", {}});
    steps.push_back({"", 1.5, "\"" + s + "\" after 1.6 s", {}});
    if (script.contains(s)) scriptedSteps(script[s], scriptFile + ": /" + s, steps, problems);
  }
  return steps;
}

namespace {
// "Name/Child/..." from the first active object called Name.
SceneObject* findPath(Engine& engine, const std::string& path) {
  const size_t slash = path.find('/');
  // Without a slash the position is npos, and substr then takes the whole path as the root's name.
  SceneObject* root = engine.find(std::string_view(path).substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  return root->findChild(std::string_view(path).substr(slash + 1));
}

bool waitHolds(Engine& engine, const TourStep& step) {
  // Looked up again on each call, so an object that turns up during the wait is found.
  SceneObject* o = findPath(engine, step.waitObject);
  if (!o || !o->activeInHierarchy()) return false;
  if (step.waitFor == "active") return true;
  auto* gif = o->getComponent<GifPlayer>();
  auto* image = o->getComponent<Image>();
  if (!gif || !image || gif->frameCount() == 0) return false;
  const auto& frames = gif->frames();
  // Having loaded frames is not enough: the Image must be showing one of them, so a picture set
  // from elsewhere does not count.
  return std::find(frames.begin(), frames.end(), image->sprite) != frames.end();
}

// Frames until the step's condition holds; the loaders and downloads it waits for run on threads of
// their own, so each frame gives them a moment of real time as well.
bool waitForCondition(Engine& engine, FrontEnd& frontEnd, const TourStep& step) {
  const double dt = engine.options().frameTime;
  // The condition is tested before the first frame, so one that already holds costs no game time.
  // The limit counts dt and not the clock: 10 s at a dt of 0.02 is about 500 frames.
  for (double waited = 0.0; !waitHolds(engine, step); waited += dt) {
    if (waited >= step.waitLimit) return false;
    frontEnd.frame(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void playDrag(Engine& engine, FrontEnd& frontEnd, const TourDrag& d) {
  auto* input = engine.system<InputSystem>();
  if (!input) return;
  const double dt = engine.options().frameTime;
  const glm::vec2 from{d.fromX, d.fromY}, to{d.toX, d.toY};
  input->press(from);
  for (int f = 0; f < 3; ++f) frontEnd.frame(dt);
  constexpr int kMoves = 30;
  // Counting from 1 to kMoves makes the last move land on the end point: a drag from x 0 to x 300
  // passes 10, 20 and so on up to 300. With the three frames before and the one after, a drag
  // takes 34 frames of game time on top of the step's seconds.
  for (int i = 1; i <= kMoves; ++i) {
    input->move(from + (to - from) * (static_cast<float>(i) / kMoves));
    frontEnd.frame(dt);
  }
  input->release();
  frontEnd.frame(dt);
}
}  // namespace

TourResult runTour(Engine& engine, FrontEnd& frontEnd, const std::vector<TourStep>& steps,
                   const std::string& dir, std::vector<std::string> problems) {
  TourResult result;
  result.problems = std::move(problems);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    result.problems.push_back("cannot make the folder " + dir + ": " + ec.message());
    // No page is written in this case, and indexPath stays empty.
    return result;
  }
  struct Shot {
    std::string file, caption, scene;
    bool ok;
  };
  std::vector<Shot> shots;
  const double dt = engine.options().frameTime;
  Device* device = engine.system<Device>();
  // Remote values as they were before a step of this scene changed them.
  std::optional<std::map<std::string, RemoteConfig::Value>> savedRemote;
  auto restoreRemote = [&] {
    if (savedRemote && device) device->remoteConfig().restore(std::move(*savedRemote));
    // A moved-from optional still counts as holding a value, so the reset is what keeps a second
    // call from restoring an emptied map.
    savedRemote.reset();
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const TourStep& step = steps[i];
    if (!step.scene.empty()) {
      // Comes before the load, so that the next scene starts with the remote values from before
      // the steps changed them.
      restoreRemote();
      auto errors = engine.loadSceneNow(step.scene);
      for (auto& e : errors) result.problems.push_back("scene \"" + step.scene + "\": " + e);
      if (!errors.empty()) continue;
    }
    const std::string where = "step " + std::to_string(i + 1) + " (\"" + step.caption + "\")";
    if (!step.remote.empty() && device) {
      RemoteConfig& remote = device->remoteConfig();
      std::map<std::string, RemoteConfig::Value> values;
      if (std::string why = remote.parse(step.remote, values); !why.empty()) {
        result.problems.push_back(where + ": remote values " + why);
      } else {
        // Saved only at the first change in a scene; saving again at a later step would take the
        // changed values for the original ones.
        if (!savedRemote) savedRemote = remote.values();
        std::map<std::string, RemoteConfig::Value> merged = remote.values();
        // Laid over the values in force: keys the step does not name keep theirs, and changes of
        // several steps in one scene add up.
        for (auto& [key, value] : values) merged[key] = value;
        remote.restore(std::move(merged));
      }
    }
    for (const auto& [name, file] : step.dataFiles) {
      std::string bytes, why;
      // The tests run left to right and stop at the first failure. Without a device why stays
      // empty, so the problem carries no reason. A failed copy does not stop the step.
      if (!device || !readRegularFile(engine.contentDir() + "/" + file, bytes, why) ||
          !device->data().write(name, bytes, &why))
        result.problems.push_back(where + ": cannot copy content/" + file + " to the data folder as " + name +
                                  (why.empty() ? "" : ": " + why));
    }
    if (step.reload) {
      // Loads the scene by its active name and leaves the remote values alone, so it starts with
      // this step's values and files.
      auto errors = engine.loadSceneNow(engine.activeSceneName());
      for (auto& e : errors) result.problems.push_back(where + ": " + e);
    }
    for (auto& d : step.drags) playDrag(engine, frontEnd, d);
    if (!step.waitFor.empty() && !waitForCondition(engine, frontEnd, step))
      result.problems.push_back(where + ": waited " + std::to_string(static_cast<int>(step.waitLimit)) + " s for " +
                                (step.waitFor == "gif" ? "a GIF on \"" : "\"") + step.waitObject + "\"" +
                                (step.waitFor == "gif" ? " to show" : " to be active") + "; it did not");
    // Rounds to the nearest whole frame and runs at least one, so a step of 0 seconds still draws
    // something to save. At a dt of 0.02, 1.5 s gives 75 frames.
    int frames = std::max(1, static_cast<int>(step.seconds / dt + 0.5));
    for (int f = 0; f < frames; ++f) frontEnd.frame(dt);
    char name[32];
    // Numbered by shots taken and not by i, so a scene that failed to load leaves no gap in the
    // file names. The "step N" in a problem counts all steps and can therefore be higher.
    std::snprintf(name, sizeof name, "step-%02zu.png", shots.size() + 1);
    Picture image;
    std::string err;
    bool ok = frontEnd.lastFrame(image, err) && FrontEnd::savePng(image, dir + "/" + name, err);
    if (!ok)
      result.problems.push_back(std::string(name) + ": " + err);
    else
      ++result.pictures;
    // Added even when the picture failed, which keeps file numbers and page numbers the same. The
    // scene is asked of the engine because step.scene is often empty and play may have moved on.
    shots.push_back({name, step.caption, engine.activeSceneName(), ok});
  }
  // No further scene load follows the last scene, so its remote values are put back here.
  restoreRemote();

  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Nookville tour</title>\n"
      "<style>body{font-family:sans-serif;background:#f4efe6;color:#3b2a4d;margin:2em}"
      "figure{margin:0 0 2.5em 0}img{width:960px;max-width:100%;border:2px solid #3b2a4d;border-radius:8px}"
      "figcaption{margin-top:.4em;font-size:1.1em}</style>\n</head>\n<body>\n<h1>Nookville tour</h1>\n";
  page += "<p>" + std::to_string(result.pictures) + " pictures, in playing order.</p>\n";
  for (size_t i = 0; i < shots.size(); ++i) {
    auto& s = shots[i];
    page += "<figure id=\"step-" + std::to_string(i + 1) + "\">\n";
    if (s.ok) page += "<img src=\"" + s.file + "\" alt=\"" + html(s.caption) + "\">\n";
    page += "<figcaption>" + std::to_string(i + 1) + ". " + html(s.caption) + " (scene \"" + html(s.scene) +
            "\")" + (s.ok ? "" : " : no picture") + "</figcaption>\n</figure>\n";
  }
  if (!result.problems.empty()) {
    page += "<h2>Problems</h2>\n<ul>\n";
    for (auto& p : result.problems) page += "<li>" + html(p) + "</li>\n";
    page += "</ul>\n";
  }
  page += "</body>\n</html>\n";
  result.indexPath = dir + "/index.html";
  std::ofstream out(result.indexPath, std::ios::binary | std::ios::trunc);
  out << page;
  // The page text is finished by now, so this problem reaches the caller only through the result.
  if (!out) result.problems.push_back("cannot write " + result.indexPath);
  return result;
}

}  // namespace nook
