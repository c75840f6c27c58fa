/*
 * Runs one game from construction to shutdown: it owns the scenes, systems, scheduler and clock,
 * and takes components through their hooks. A frame advances the clock, walks systems and live
 * components through fixed slots, then destroys what was marked and performs a requested scene
 * load. Flags on each component record which hooks have run; attaching, enabling, activating and
 * destroying consult them, so the first path to reach a hook calls it and the others skip it.
 * Hooks run through guarded(), which logs an exception and raises the busy count that bars
 * immediate scene changes.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Platform.h"
#include "platform/assets/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeInfo.h"

namespace nook {
namespace {
// Live engines in creation order; the newest is the current one, whichever order they end in.
std::vector<Engine*>& liveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  if (options_.contentDir.empty()) options_.contentDir = std::string(NOOK_SOURCE_DIR) + "/content";
  // Registered before the parts below are built, so code they run can already reach this engine
  // through current().
  liveEngines().push_back(this);
  g_current = this;
  assets_ = std::make_unique<Assets>(options_.contentDir);
  loader_ = std::make_unique<SceneLoader>(*this);
  scene_ = std::make_unique<Scene>("");
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  registerPlatformTypes();
  installPlatformSystems(*this);
}

Engine::~Engine() {
  // Objects go first (their components unregister from systems), then routines, then systems.
  shuttingDown_ = true;
  // Never lowered again: to its end the engine counts as busy, so a hook that calls installScene
  // during shutdown gets the exception instead of a new scene.
  ++busy_;
  {
    SystemWalk walk(*this);
    for (auto* s : sortedSystems()) s->beforeSceneUnload();
  }
  unloadScene(*scene_);
  unloadScene(*persistent_);
  scheduler_.clear();
  loader_.reset();
  // Last added first, each gone from the lookup before it goes, so a system leaving may still ask
  // for those it was built on (and never reaches one already destroyed).
  sorted_.clear();
  ++systemWalks_;  // none is sorted in again while they go
  while (!systems_.empty()) {
    EngineSystem* last = systems_.back().get();
    // The map is keyed by type, which the bare pointer does not give, so entries are found by
    // value. erase returns the next iterator, which keeps the loop valid.
    for (auto it = systemsByType_.begin(); it != systemsByType_.end();)
      it = it->second == last ? systemsByType_.erase(it) : std::next(it);
    systems_.pop_back();
  }
  // Run-wide values outlast the objects and systems, whose teardown may still use their slots.
  runState_.clear();
  auto& live = liveEngines();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  g_current = live.empty() ? nullptr : live.back();
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

// ---------------------------------------------------------------- scenes

void Engine::loadScene(const std::string& name) {
  if (!shuttingDown_) pendingLoad_ = name;
}

std::vector<std::string> Engine::loadSceneNow(const std::string& name) {
  if (shuttingDown_) {
    log::error("scene \"" + name + "\" was asked to load while the run ends; ignored");
    return {};
  }
  // The request replaces an earlier pending one, and the empty list returned here means only that
  // the load was put off, not that it happened.
  if (insideEngine()) {
    log::error(
        "scene \"" + name +
        "\" was asked to load immediately from inside the frame; it loads at the end of the frame instead");
    pendingLoad_ = name;
    return {};
  }
  // The new roots are built in full before anything is unloaded, so a failure here leaves the
  // current scene untouched.
  LoadResult r = loader_->loadScene(name);
  if (!r.ok()) {
    for (auto& e : r.errors) log::error(e);
    return r.errors;
  }
  installScene(name, std::move(r.roots));
  return {};
}

void Engine::installScene(const std::string& name, std::vector<std::shared_ptr<SceneObject>> roots) {
  if (insideEngine())
    throw std::logic_error("scene \"" + name + "\" can't be installed from inside the frame; use loadScene");
  replaceScene(name, std::move(roots));
}

// Shared by immediate and end-of-frame loads. Systems hear of the unload while the old objects
// still exist, and of the load once the new ones have had awake and onEnable; their start waits
// for the next frame's startPending.
void Engine::replaceScene(const std::string& name, std::vector<std::shared_ptr<SceneObject>> roots) {
  BusyScope busy(*this);
  {
    SystemWalk walk(*this);
    for (auto* s : sortedSystems()) s->beforeSceneUnload();
  }
  unloadScene(*scene_);
  scene_ = std::make_unique<Scene>(name);
  // All roots are placed before the first is activated, so an awake in one root can already find
  // objects in a later one. Activity is tested root by root, as an earlier hook may have switched
  // a later root off.
  for (auto& r : roots) scene_->addRoot(r);
  for (auto& r : roots)
    if (r->activeInHierarchy()) activationChanged(*r, true);
  SystemWalk walk(*this);
  for (auto* s : sortedSystems()) s->afterSceneLoad();
}

void Engine::unloadScene(Scene& s) {
  // A copy, because destroyNow takes each root out of the scene's own list.
  auto roots = s.roots();
  for (auto& r : roots) destroyNow(*r);
}

void Engine::performSceneLoad() {
  if (pendingLoad_.empty()) return;
  // The request is taken out before the load runs, so a loadScene call from a hook of the new
  // scene stays pending for the end of the next frame instead of being wiped.
  std::string name = std::move(pendingLoad_);
  pendingLoad_.clear();
  LoadResult r = loader_->loadScene(name);
  if (!r.ok()) {
    log::error("scene \"" + name + "\" failed to load; staying in \"" + scene_->name() + "\"");
    for (auto& e : r.errors) log::error(e);
    return;
  }
  replaceScene(name, std::move(r.roots));
}

void Engine::dontDestroyOnLoad(SceneObject& o) {
  // Only the marked subtree is kept, never the rest of its root's tree.
  if (SceneObject* parent = o.parent()) {
    log::warn("\"" + o.path() + "\" is kept across loads on its own: it leaves \"" + parent->name() +
              "\" and becomes a root");
    o.setParent(nullptr, true);
  }
  SceneObject* root = o.root();
  // An object already kept is left alone, as is a detached one that belongs to neither scene.
  if (root->internalSceneRoot() == persistent_.get()) return;
  if (root->internalSceneRoot() != scene_.get()) return;
  auto keep = scene_->removeRoot(root);
  if (keep) persistent_->addRoot(std::move(keep));
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::createObject(const std::string& name, SceneObject* parent) {
  auto o = SceneObject::create(name);
  SceneObject* raw = o.get();
  if (parent)
    o->setParent(parent, false);
  else {
    scene_->addRoot(o);
    if (raw->activeInHierarchy()) activationChanged(*raw, true);
  }
  return raw;
}

// First pass of a copy: builds the tree and records original-to-copy pairs in the map, leaving the
// described fields of components at their defaults. Destroyed components and children are left out
// and get no entry.
std::shared_ptr<SceneObject> Engine::cloneObjects(const SceneObject& src, CloneMap& map) {
  auto o = SceneObject::create(src.name());
  o->setTag(src.tag());
  o->setActive(src.activeSelf());
  o->setLocalPosition(src.localPosition());
  o->setLocalRotation(src.localRotation());
  o->setLocalScale(src.localScale());
  o->setSize(src.size());
  map.objects[&src] = o;
  for (auto& c : src.components()) {
    if (c->isDestroyed()) continue;
    auto copy = c->type().create();
    copy->internalSetType(&c->type());
    copy->setEnabled(c->enabled());
    map.components[c.get()] = copy;
    o->internalAttachComponent(copy);
  }
  for (auto& ch : src.children()) {
    if (ch->isDestroyed()) continue;
    auto k = cloneObjects(*ch, map);
    k->setParent(o.get(), false);
  }
  return o;
}

std::shared_ptr<SceneObject> Engine::cloneDetached(const SceneObject& original) {
  CloneMap map;
  auto root = cloneObjects(original, map);
  // Second pass, once the map is complete: a field may refer to an object that was copied later
  // than its owner, such as a parent pointing at its child, so references can only be redirected
  // now.
  for (auto& [src, dst] : map.components) {
    const TypeInfo& t = src->type();
    void* d = t.self(*dst);
    const void* s = t.self(const_cast<Component&>(*src));
    for (auto& f : t.fields) f.copy(d, s, map);
  }
  return root;
}

SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
  auto copy = cloneDetached(original);
  SceneObject* raw = copy.get();
  if (worldPositionStays) {
    // The detached copy first stands where the original stands in the world; placing it keeps that,
    // so its components wake up already in place.
    raw->setLocalPosition(original.position());
    raw->setLocalRotation(original.rotation());
    raw->setLocalScale(original.lossyScale());
  }
  if (parent) {
    copy->setParent(parent, worldPositionStays);
  } else {
    scene_->addRoot(copy);
    if (raw->activeInHierarchy()) activationChanged(*raw, true);
  }
  return raw;
}

SceneObject* Engine::addRoot(std::shared_ptr<SceneObject> detached) {
  SceneObject* raw = detached.get();
  // Null, parented or already placed objects are refused, since adding one would give it two
  // owners in the hierarchy.
  if (!raw || raw->parent() || raw->scene()) throw std::logic_error("addRoot takes a detached object");
  scene_->addRoot(std::move(detached));
  if (raw->activeInHierarchy()) activationChanged(*raw, true);
  return raw;
}

// Visits a parent before its children, the active scene before the persistent one. The lists are
// copied at each level so that f may add, move or destroy objects during the walk. Without
// includeInactive an inactive object hides its whole subtree.
void Engine::forEachObject(const std::function<void(SceneObject&)>& f, bool includeInactive) const {
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    if (o.isDestroyed()) return;
    if (!includeInactive && !o.activeInHierarchy()) return;
    f(o);
    auto kids = o.children();
    for (auto& k : kids) walk(*k);
  };
  auto a = scene_->roots();
  for (auto& r : a) walk(*r);
  auto b = persistent_->roots();
  for (auto& r : b) walk(*r);
}

SceneObject* Engine::find(std::string_view name) const {
  SceneObject* found = nullptr;
  forEachObject(
      [&](SceneObject& o) {
        // The walk cannot be stopped early, so the test on found keeps the first match. A match in
        // the active scene therefore wins over one in the persistent scene.
        if (!found && o.name() == name) found = &o;
      },
      false);
  return found;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  forEachObject(
      [&](SceneObject& o) {
        if (!found && o.tag() == tag) found = &o;
      },
      false);
  return found;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  forEachObject(
      [&](SceneObject& o) {
        if (o.tag() == tag) out.push_back(&o);
      },
      false);
  return out;
}

// ---------------------------------------------------------------- lifecycle

void Engine::reportException(Component& c, const char* what, const char* message) {
  std::string where = c.typeName();
  if (SceneObject* o = c.gameObject()) where += " on \"" + o->name() + "\"";
  log::error(where + ", " + what + ": " + message);
}

// Numbers the component and enters it in the live list even when its object is inactive;
// activationChanged then makes up for the skipped hooks later.
void Engine::componentAttached(Component& c) {
  c.internalSetOrder(nextOrder_++);
  live_.push_back(c.weak_from_this());
  startsPending_ = true;
  SceneObject* o = c.gameObject();
  if (!o || !o->activeInHierarchy()) return;
  if (!c.internalAwoken()) {
    // Set before the call, so an awake that toggles its own object does not run twice, and one
    // that throws is not tried again.
    c.internalSetAwoken();
    guarded(c, "awake", [&] { c.awake(); });
  }
  // Everything is tested again because awake may have disabled or destroyed the component or
  // deactivated its object.
  if (c.enabled() && !c.internalEnabledCalled() && o->activeInHierarchy() && !c.isDestroyed()) {
    c.internalSetEnabledCalled(true);
    guarded(c, "onEnable", [&] { c.onEnable(); });
  }
}

// Pairs the two hooks through the enabled-called flag: onDisable runs only after an onEnable. On
// an inactive object nothing is called, and a later activation reads the enabled state afresh.
void Engine::componentEnabledChanged(Component& c) {
  SceneObject* o = c.gameObject();
  if (!o || !o->activeInHierarchy() || c.isDestroyed()) return;
  if (c.enabled() && !c.internalEnabledCalled()) {
    startsPending_ = true;
    if (!c.internalAwoken()) {
      c.internalSetAwoken();
      guarded(c, "awake", [&] { c.awake(); });
    }
    c.internalSetEnabledCalled(true);
    guarded(c, "onEnable", [&] { c.onEnable(); });
  } else if (!c.enabled() && c.internalEnabledCalled()) {
    c.internalSetEnabledCalled(false);
    guarded(c, "onDisable", [&] { c.onDisable(); });
  }
}

// Carries a change of activity down the tree, parent before children. Component and child lists
// are copied, since hooks may alter them.
void Engine::activationChanged(SceneObject& o, bool nowActive) {
  if (nowActive) {
    if (!o.activeInHierarchy()) return;
    startsPending_ = true;
    auto comps = o.components();
    for (auto& c : comps) {
      if (c->isDestroyed() || !o.activeInHierarchy()) continue;
      if (!c->internalAwoken()) {
        c->internalSetAwoken();
        guarded(*c, "awake", [&] { c->awake(); });
      }
      if (c->enabled() && !c->internalEnabledCalled() && o.activeInHierarchy() && !c->isDestroyed()) {
        c->internalSetEnabledCalled(true);
        guarded(*c, "onEnable", [&] { c->onEnable(); });
      }
    }
    auto kids = o.children();
    for (auto& k : kids)
      if (k->activeSelf() && k->parent() == &o && k->activeInHierarchy()) activationChanged(*k, true);
  } else {
    auto comps = o.components();
    for (auto& c : comps) {
      if (c->internalEnabledCalled()) {
        c->internalSetEnabledCalled(false);
        guarded(*c, "onDisable", [&] { c->onDisable(); });
      }
      // Routines stop even for a component that was disabled, while delayed invokes are cancelled
      // only on destruction.
      scheduler_.stopAllOf(*c);
    }
    auto kids = o.children();
    // A child that is switched off itself was already inactive, so its subtree has nothing to
    // undo.
    for (auto& k : kids)
      if (k->activeSelf()) activationChanged(*k, false);
  }
}

void Engine::markDestroy(SceneObject& o) {
  if (o.isDestroyed() || o.destroyPending()) return;
  o.internalSetDestroyPending();
  // Only queued here; the object stays usable until destroyMarked at the end of the frame. The
  // pending flag makes a second request do nothing.
  destroyQueue_.push_back(ObjectRef(&o));
}

void Engine::markDestroy(Component& c) {
  if (c.isDestroyed() || c.internalDestroyPending()) return;
  c.internalSetDestroyPending();
  destroyComponentQueue_.push_back(Handle<Component>(&c));
}

void Engine::destroyNow(SceneObject& o) {
  if (o.isDestroyed()) return;
  // Keeps the object alive to the end of this method, after its parent or scene has let go of it.
  auto keep = o.shared_from_this();
  // The subtree gets its onDisable calls before the first onDestroy, and objects are marked
  // destroyed only after the last, so hooks can still use one another.
  if (o.activeInHierarchy()) activationChanged(o, false);
  std::vector<SceneObject*> all;
  o.forEachDescendant([&](SceneObject& d) { all.push_back(&d); });
  for (auto* d : all) {
    auto comps = d->components();
    for (auto& c : comps) {
      scheduler_.stopAllOf(*c);
      scheduler_.cancelInvoke(*c, {});
      // A component that never awoke gets no onDestroy.
      if (c->internalAwoken() && !c->isDestroyed()) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
    }
  }
  o.internalMarkDestroyed();
  if (SceneObject* p = o.parent()) {
    (void)p;
    o.setParent(nullptr, false);  // leaves its parent; becomes a root of its scene for a moment
  }
  if (Scene* s = o.internalSceneRoot()) s->removeRoot(&o);
}

void Engine::destroyComponentNow(Component& c) {
  if (c.isDestroyed()) return;
  auto keep = c.shared_from_this();
  if (c.internalEnabledCalled()) {
    c.internalSetEnabledCalled(false);
    guarded(c, "onDisable", [&] { c.onDisable(); });
  }
  scheduler_.stopAllOf(c);
  scheduler_.cancelInvoke(c, {});
  if (c.internalAwoken()) guarded(c, "onDestroy", [&] { c.onDestroy(); });
  c.internalMarkDestroyed();
  if (SceneObject* o = c.gameObject()) o->internalDetachComponent(&c);
}

void Engine::destroyMarked() {
  // Hooks may mark more while a batch is destroyed, so each round takes the queues out and the
  // next handles the additions. After 16 rounds the rest waits for the next frame, which stops
  // hooks that keep marking new objects from hanging this one.
  for (int guard = 0; guard < 16 && (!destroyQueue_.empty() || !destroyComponentQueue_.empty()); ++guard) {
    auto comps = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (auto& h : comps)
      if (Component* c = h.get()) destroyComponentNow(*c);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : objs)
      if (SceneObject* o = h.get()) destroyNow(*o);
  }
}

// ---------------------------------------------------------------- frame loop

void Engine::compactLive() {
  // In place, so the list keeps its room and survivors keep their order.
  live_.erase(std::remove_if(live_.begin(), live_.end(),
                             [](const std::weak_ptr<Component>& w) {
                               auto c = w.lock();
                               return !c || c->isDestroyed();
                             }),
              live_.end());
  liveHasDead_ = false;
}

void Engine::sortSystems() {
  sorted_.clear();
  for (auto& s : systems_) sorted_.push_back(s.get());
  std::stable_sort(sorted_.begin(), sorted_.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
  systemsUnsorted_ = false;
}

void Engine::startPending() {
  // Only after something could have made a start due; one made due during these starts (a
  // component attached by a start) waits for the next frame, as the walk does not reach it.
  if (!startsPending_) return;
  startsPending_ = false;
  forEachLiveComponent([&](Component& c) {
    // A component passed over because it is disabled or inactive is not lost: enabling or
    // activating it raises startsPending_ again.
    if (c.internalStarted() || !c.internalAwoken() || !c.enabled()) return;
    SceneObject* o = c.gameObject();
    if (!o || !o->activeInHierarchy()) return;
    c.internalSetStarted();
    guarded(c, "start", [&] { c.start(); });
  });
}

// Turns frame time into steps of fixed length and carries the remainder over. With frames of 1/60
// s and steps of 0.02 s, the first frame runs none and the next five run one each, five steps for
// 0.1 s. The 1e-9 lets that sixth frame run its step although rounding may leave the sum just
// short.
void Engine::fixedSteps() {
  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  const auto& systems = sortedSystems();
  while (time_.fixedAccumulator + 1e-9 >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    ++steps;
    time_.inFixedStep = true;
    forEachLiveComponent([&](Component& c) {
      if (!c.internalStarted() || !c.enabled()) return;
      SceneObject* o = c.gameObject();
      if (!o || !o->activeInHierarchy()) return;
      guarded(c, "fixedUpdate", [&] { c.fixedUpdate(); });
    });
    for (auto* s : systems) s->physicsStep(static_cast<float>(time_.fixedDeltaTime));
    time_.inFixedStep = false;
  }
  // A frame of 1 s would owe 50 steps: 8 run and the remaining 0.84 s are dropped.
  if (steps == kMaxFixedStepsPerFrame) time_.fixedAccumulator = 0.0;  // don't spiral after a stall
}

void Engine::callUpdate() {
  forEachLiveComponent([&](Component& c) {
    if (!c.internalStarted() || !c.enabled()) return;
    SceneObject* o = c.gameObject();
    if (!o || !o->activeInHierarchy()) return;
    guarded(c, "update", [&] { c.update(); });
  });
}

void Engine::frame(double dt) {
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  ++time_.frameCount;
  // Covers the destruction and scene load below as well, so hooks called there cannot start an
  // immediate load.
  BusyScope busy(*this);
  {
    // Holds the system list still while the slots iterate over it. The scope closes before the
    // scene load, so a system added during the frame is sorted in by then and hears of the unload.
    SystemWalk walk(*this);
    const auto& systems = sortedSystems();
    for (auto* s : systems) s->inputSnapshot();  // 1
    startPending();                              // 2
    fixedSteps();                                // 3
    for (auto* s : systems) s->pointerEvents();  // 4
    callUpdate();                                // 5
    scheduler_.runDueInvokes(time_.time);        // 6
    scheduler_.resumeDue(time_.frameCount, time_.time, time_.unscaledTime);
    for (auto* s : systems) s->animate(static_cast<float>(time_.deltaTime));  // 7
    for (auto* s : systems) s->draw();                                        // 8
    scheduler_.resumeEndOfFrame();
    for (auto* s : systems) s->endOfFrame();
  }
  // Marked objects go before the load, so their hooks still see the scene they belonged to.
  destroyMarked();  // 9
  performSceneLoad();
}

double Engine::secondsToNextTimer() const {
  double next = scheduler_.secondsToNextDue(time_);
  for (auto* s : sorted_) next = std::min(next, s->secondsToNextTimer(time_));
  // An overdue timer gives a negative time, reported as 0.
  return std::max(next, 0.0);
}

void Engine::runFor(double seconds) {
  // Measured on the unscaled clock, so a time scale of 0 does not keep it from ending. Whole
  // frames only: 0.03 s at 1/60 s takes two. The 1e-9 avoids an extra frame when the summed frame
  // times land just below the end.
  double end = time_.unscaledTime + seconds - 1e-9;
  while (time_.unscaledTime < end) frame(options_.frameTime);
}

}  // namespace nook
