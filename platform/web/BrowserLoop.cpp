#include "platform/web/BrowserLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/Log.h"
#include "platform/input/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/InputRecording.h"
#include "platform/services/Device.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

namespace nook {
namespace {

struct Run {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FrontEnd> frontEnd;
  double last = 0;  // ms, page clock
  bool hidden = false;
  bool ended = false;
  bool firstFrameSaid = false;
  std::string scene;  // the room of the last frame
  std::vector<InputEvent> events;
  // The last frames' cost (engine and drawing) and spacing, in ms, for the page's figures.
  static constexpr size_t kKept = 3600;  // a minute
  std::vector<double> costs, spacing;
  void keep(std::vector<double>& list, double ms) {
    if (list.size() >= kKept) list.erase(list.begin());
    list.push_back(ms);
  }
};

Run* theRun = nullptr;

// The page's hiding and showing reach the front end as the background pause does on the desktop:
// at once, not at the next animation frame (which a hidden page does not get).
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  auto* run = static_cast<Run*>(data);
  if (run->hidden == static_cast<bool>(e->hidden)) return EM_FALSE;
  run->hidden = e->hidden;
  SDL_Event ev{};
  ev.type = run->hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
  std::vector<InputEvent> ignored;  // the front end applies a held press's release itself
  run->frontEnd->handleEvent(ev, ignored);
  // The page's sound stops whole, not only the game's channels.
  EM_ASM({
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio) $0 ? audio.suspend() : audio.resume();
  }, run->hidden ? 1 : 0);
  run->last = emscripten_get_now();
  return EM_FALSE;
}

void frame(void* data) {
  auto* run = static_cast<Run*>(data);
  const double now = emscripten_get_now();
  run->keep(run->spacing, now - run->last);
  double dt = std::clamp((now - run->last) / 1000.0, 0.001, 0.1);
  run->last = now;
  run->events.clear();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) run->frontEnd->handleEvent(ev, run->events);
  if (run->frontEnd->paused()) return;
  run->frontEnd->frame(dt, run->events);
  run->keep(run->costs, emscripten_get_now() - now);
  if (run->engine->activeSceneName() != run->scene) {
    // A room left has just been kept (when the parents' corner says so): into the browser's storage now.
    if (!run->scene.empty()) EM_ASM({ if (Module.nookKeepNow) Module.nookKeepNow(); });
    run->scene = run->engine->activeSceneName();
  }
  if (!run->firstFrameSaid) {
    run->firstFrameSaid = true;
    EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
  }
  if (run->engine->quitRequested() || run->frontEnd->quitRequested()) {
    // A page cannot close itself; the last picture stays until the page is reloaded.
    run->ended = true;
    emscripten_cancel_main_loop();
    log::info("the game ended; reload the page to play again");
  }
}

nlohmann::json describe(SceneObject& o) {
  glm::vec2 canvas = Camera::main().worldToCanvas(glm::vec2(o.position()));
  nlohmann::json components = nlohmann::json::object();
  for (auto& c : o.components()) components[c->typeName()] = c->enabled();
  nlohmann::json out{{"name", o.name()},       {"path", o.path()},     {"active", o.activeInHierarchy()},
                     {"x", canvas.x},          {"y", canvas.y},        {"components", components},
                     {"parent", o.parent() ? o.parent()->name() : ""}};
  if (auto* text = o.getComponent<Text>()) out["text"] = text->text;
  nlohmann::json children = nlohmann::json::array();
  for (auto& child : o.children()) {
    nlohmann::json c{{"name", child->name()}, {"active", child->activeSelf()}};
    if (auto* text = child->getComponent<Text>()) c["text"] = text->text;
    children.push_back(c);
  }
  out["children"] = children;
  return out;
}

}  // namespace

void BrowserLoop::start(std::unique_ptr<Engine> engine, std::unique_ptr<FrontEnd> frontEnd) {
  theRun = new Run{std::move(engine), std::move(frontEnd)};  // lives as long as the page
  theRun->last = emscripten_get_now();
  emscripten_set_visibilitychange_callback(theRun, EM_FALSE, &onVisibility);
  emscripten_set_main_loop_arg(&frame, theRun, 0, EM_FALSE);
}

}  // namespace nook

// Read-only answers for the page and its tests: {"scene", "frame", "paused", "ended"}; asked for a
// stored whole number ({"store": "Coins"}), its value (0 when none); asked for a remote setting
// ({"remote": "key"}), its value when one is in force; asked for {"frames": true}, the
// cost and spacing (ms) of the frames since the last such question; asked for a name
// ({"name": "Chair"}) or a component type ({"component": "HeartClickedScript"}), the objects that
// match, with their canvas positions, their components' enabled flags and their children.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nook_query(const char* request) {
  using namespace nook;
  static std::string answer;
  nlohmann::json out;
  if (!theRun) {
    out = {{"error", "the game is not running"}};
  } else {
    nlohmann::json ask = nlohmann::json::parse(request ? request : "{}", nullptr, false);
    if (!ask.is_object()) ask = nlohmann::json::object();
    Engine& engine = *theRun->engine;
    out = {{"scene", engine.activeSceneName()},
           {"frame", engine.time().frameCount},
           {"paused", theRun->frontEnd->paused()},
           {"ended", theRun->ended}};
    if (ask.value("frames", false)) {
      out["costs"] = theRun->costs;
      out["spacing"] = theRun->spacing;
      theRun->costs.clear();
      theRun->spacing.clear();
    }
    if (std::string key = ask.value("store", ""); !key.empty() && engine.system<Device>())
      out["value"] = engine.system<Device>()->store().getInt(key, 0);
    if (std::string key = ask.value("remote", ""); !key.empty() && engine.system<Device>()) {
      const auto& values = engine.system<Device>()->remoteConfig().values();
      if (auto it = values.find(key); it != values.end())
        std::visit([&](const auto& v) { out["remote"] = v; }, it->second);
    }
    std::string name = ask.value("name", ""), component = ask.value("component", "");
    if (!name.empty() || !component.empty()) {
      nlohmann::json found = nlohmann::json::array();
      engine.forEachObject([&](SceneObject& o) {
        if ((!name.empty() && o.name() != name) || (!component.empty() && !o.getComponent(component))) return;
        found.push_back(describe(o));
      });
      out["objects"] = found;
    }
  }
  answer = out.dump();
  return answer.c_str();
}
