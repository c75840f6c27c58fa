#pragma once
// One run of the game: scenes, time, scheduling, systems (physics, input, UI, animation, ...), assets,
// settings and the run-wide state of components. Creating a new Engine starts a new run.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scheduler.h"

namespace nook {

class Assets;
class SceneLoader;
struct CloneMap;

struct TimeState {
  double time = 0.0;  // scaled seconds since the run began
  double unscaledTime = 0.0;
  double deltaTime = 0.0;  // scaled length of this frame
  double unscaledDeltaTime = 0.0;
  double fixedDeltaTime = 0.02;
  double timeScale = 1.0;
  double fixedAccumulator = 0.0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// A subsystem with slots in the frame loop. Lower order runs first within a slot.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int order() const { return 0; }
  virtual void inputSnapshot() {}
  virtual void physicsStep(float dt) {}
  virtual void pointerEvents() {}
  virtual void animate(float dt) {}
  virtual void draw() {}
  virtual void endOfFrame() {}
  virtual void beforeSceneUnload() {}
  virtual void afterSceneLoad() {}
  // Seconds of the unscaled clock until something of this system is due to change by itself (a
  // delayed start); infinity when nothing is waiting. A still window sleeps until the earliest.
  virtual double secondsToNextTimer(const TimeState&) const { return std::numeric_limits<double>::infinity(); }
};

struct EngineOptions {
  std::string contentDir;         // default: the source tree's content/
  std::string dataDir;            // default: none (services that need it get a temporary one)
  std::string configDir;          // the user's config folder (the parents' corner); default: dataDir
  double frameTime = 1.0 / 60.0;  // the headless driver's fixed frame time
  uint64_t seed = 0;              // random numbers: 0 = "random.seed" setting, else the system's entropy
  bool headless = true;           // no window: URLs, toasts and shares are recorded, not performed
  Settings settings;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();  // throws when no engine runs
  static Engine* currentOrNull();

  const EngineOptions& options() const { return options_; }
  Settings& settings() { return options_.settings; }
  const std::string& configDir() const {
    return options_.configDir.empty() ? options_.dataDir : options_.configDir;
  }
  const std::string& contentDir() const { return options_.contentDir; }
  const TimeState& time() const { return time_; }
  void setTimeScale(double s) { time_.timeScale = s; }
  Scheduler& scheduler() { return scheduler_; }
  Assets& assets() { return *assets_; }
  SceneLoader& loader() { return *loader_; }

  // --- scenes
  Scene& activeScene() { return *scene_; }
  const std::string& activeSceneName() const { return scene_->name(); }
  Scene& persistentScene() { return *persistent_; }
  // Requests a load at the end of this frame. A scene that fails to load leaves the current one.
  void loadScene(const std::string& name);
  // Loads now (outside the frame loop: tests, the driver). Returns the problems, empty on success.
  // Called from inside the engine (a hook, a routine, a frame, a scene change) it logs an error and
  // becomes loadScene: an unload must not be cut into by another.
  std::vector<std::string> loadSceneNow(const std::string& name);
  // Replaces the active scene by these roots (already built), activating them. Outside the frame
  // loop only: from inside the engine it throws std::logic_error.
  void installScene(const std::string& name, std::vector<std::shared_ptr<SceneObject>> roots);
  // True while the engine runs a frame, a scene change, its shutdown or any call into a component.
  bool insideEngine() const { return busy_ > 0 || scheduler_.inRoutine(); }
  const std::string& pendingSceneLoad() const { return pendingLoad_; }

  // --- objects
  SceneObject* createObject(const std::string& name, SceneObject* parent = nullptr);
  // A deep copy under `parent` (or as a scene root). References inside the copy point into it.
  SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                           bool worldPositionStays = false);
  // Deep copy without placing it anywhere (not active in hierarchy, nothing awakes).
  std::shared_ptr<SceneObject> cloneDetached(const SceneObject& original);
  // Places a detached object (built by hand, not copied) as the last root of the active scene.
  SceneObject* addRoot(std::shared_ptr<SceneObject> detached);
  void dontDestroyOnLoad(SceneObject& o);
  SceneObject* find(std::string_view name) const;        // first active, hierarchy order
  SceneObject* findWithTag(std::string_view tag) const;  // first active
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  void forEachObject(const std::function<void(SceneObject&)>& f, bool includeInactive = true) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

  // --- systems
  template <class S>
  S* system() const;
  template <class S, class... A>
  S& addSystem(A&&... args);

  // --- the frame loop
  void frame(double dt);
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) frame(options_.frameTime);
  }
  void runFor(double seconds);
  // Seconds of the unscaled clock until the next delayed call, timed routine wait or system timer is
  // due (0 when one is due already, infinity when none waits).
  double secondsToNextTimer() const;
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // --- run-wide state (static fields of components live here for one run)
  template <class T>
  T& runSlot(const void* key, const T& initial);

  // --- called by objects and components
  void componentAttached(Component& c);
  void activationChanged(SceneObject& o, bool nowActive);
  void componentEnabledChanged(Component& c);
  void markDestroy(SceneObject& o);
  void markDestroy(Component& c);
  template <class F>
  bool guarded(Component& c, const char* what, F&& f);
  // Marks the engine busy for its lifetime (see insideEngine).
  class BusyScope {
   public:
    explicit BusyScope(Engine& e) : e_(e) { ++e_.busy_; }
    ~BusyScope() { --e_.busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    Engine& e_;
  };
  void reportException(Component& c, const char* what, const char* message);

 private:
  void startPending();
  void fixedSteps();
  void callUpdate();
  void destroyMarked();
  void performSceneLoad();
  static std::shared_ptr<SceneObject> cloneObjects(const SceneObject& src, CloneMap& map);
  void replaceScene(const std::string& name, std::vector<std::shared_ptr<SceneObject>> roots);
  void unloadScene(Scene& s);
  void destroyNow(SceneObject& o);
  void destroyComponentNow(Component& c);
  // Calls f on every live component in attach order, each held alive for its call. Components
  // attached during the walk wait for the next one; destroyed ones are skipped, and dropped from the
  // list once no walk runs.
  template <class F>
  void forEachLiveComponent(F&& f);
  void compactLive();
  // The systems by order(), ties in the order they were added. Sorted when a system is added; one
  // added while the frame walks them takes its slots from the next frame.
  const std::vector<EngineSystem*>& sortedSystems() const { return sorted_; }
  void sortSystems();
  class SystemWalk {
   public:
    explicit SystemWalk(Engine& e) : e_(e) { ++e_.systemWalks_; }
    ~SystemWalk() {
      if (--e_.systemWalks_ == 0 && e_.systemsUnsorted_) e_.sortSystems();
    }
    SystemWalk(const SystemWalk&) = delete;
    SystemWalk& operator=(const SystemWalk&) = delete;

   private:
    Engine& e_;
  };

  EngineOptions options_;
  TimeState time_;
  Scheduler scheduler_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<SceneLoader> loader_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::weak_ptr<Component>> live_;  // every component attached, in attach order
  int liveWalks_ = 0;
  bool liveHasDead_ = false;
  bool startsPending_ = false;  // a component may wait for its start: attached, enabled or activated
  uint64_t nextOrder_ = 1;
  std::vector<ObjectRef> destroyQueue_;
  std::vector<Handle<Component>> destroyComponentQueue_;
  std::string pendingLoad_;
  bool quit_ = false;
  int busy_ = 0;
  bool shuttingDown_ = false;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> sorted_;
  int systemWalks_ = 0;
  bool systemsUnsorted_ = false;
  std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
  std::unordered_map<const void*, std::shared_ptr<void>> runState_;
};

// A static field of a component that lives for one run: reset when a new Engine starts.
template <class T>
class RunStatic {
 public:
  explicit RunStatic(T initial = T{}) : initial_(std::move(initial)) {}
  T& get() const {
    if (Engine* e = Engine::currentOrNull()) return e->runSlot<T>(this, initial_);
    return fallback();
  }
  operator T&() const { return get(); }
  RunStatic& operator=(const T& v) {
    get() = v;
    return *this;
  }
  T* operator->() const { return &get(); }

 private:
  T& fallback() const {
    static thread_local T value{};
    return value;
  }
  T initial_;
};

// ---------------------------------------------------------------------------------------------

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  forEachObject([&](SceneObject& o) {
    if (found) return;
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
      if (c->isDestroyed()) continue;
      if (!includeInactive && !c->enabled()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        return;
      }
    }
  });
  return found;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  forEachObject([&](SceneObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
      if (c->isDestroyed()) continue;
      if (!includeInactive && !c->enabled()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  });
  return out;
}

template <class S>
S* Engine::system() const {
  auto it = systemsByType_.find(typeid(S));
  return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
}

template <class S, class... A>
S& Engine::addSystem(A&&... args) {
  auto s = std::make_unique<S>(std::forward<A>(args)...);
  S& ref = *s;
  systemsByType_[typeid(S)] = s.get();
  systems_.push_back(std::move(s));
  if (systemWalks_ == 0)
    sortSystems();
  else
    systemsUnsorted_ = true;
  return ref;
}

template <class F>
void Engine::forEachLiveComponent(F&& f) {
  ++liveWalks_;
  const size_t n = live_.size();  // attached during the walk: next time
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<Component> c = live_[i].lock();
    if (!c || c->isDestroyed()) {
      liveHasDead_ = true;
      continue;
    }
    f(*c);
  }
  if (--liveWalks_ == 0 && liveHasDead_) compactLive();
}

template <class T>
T& Engine::runSlot(const void* key, const T& initial) {
  auto it = runState_.find(key);
  if (it == runState_.end()) it = runState_.emplace(key, std::make_shared<T>(initial)).first;
  return *static_cast<T*>(it->second.get());
}

template <class F>
bool Engine::guarded(Component& c, const char* what, F&& f) {
  BusyScope busy(*this);
  try {
    f();
    return true;
  } catch (const std::exception& e) { reportException(c, what, e.what()); } catch (...) {
    reportException(c, what, "unknown exception");
  }
  return false;
}

// Convenience for components: the running engine's clock.
namespace Time {
// Inside a fixed step (fixedUpdate, physics, contacts) the frame time is the step's.
inline float deltaTime() {
  const TimeState& t = Engine::current().time();
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
inline float unscaledDeltaTime() { return static_cast<float>(Engine::current().time().unscaledDeltaTime); }
inline float time() { return static_cast<float>(Engine::current().time().time); }
inline float fixedDeltaTime() { return static_cast<float>(Engine::current().time().fixedDeltaTime); }
inline uint64_t frameCount() { return Engine::current().time().frameCount; }
}  // namespace Time

}  // namespace nook
