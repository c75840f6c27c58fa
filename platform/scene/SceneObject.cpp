/*
 * Keeps the scene tree's nodes: their links, transforms, activity, components and name-based
 * messages. Transform setters write local values and mark the subtree dirty; the next world read
 * recomputes from the parent down and gives the result a fresh stamp. Poses left pending elsewhere
 * are flushed before a transform is changed, so a late pose cannot overwrite a newer value.
 * Reparenting and activity changes compare activeInHierarchy before and after, and tell the engine
 * only when that result differs. Ids, stamps and the pending flag are shared by all objects.
 */
#include "platform/scene/SceneObject.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

namespace {
// Scales with a magnitude below this count as zero when deciding whether a matrix can be inverted.
constexpr float kFlatScale = 1e-6f;
bool flatAxis(float s) { return !(std::abs(s) >= kFlatScale); }  // NaN counts as flat
// Replaces flat axes by 1 so that an inverse stays finite: (2, 0, 3) becomes (2, 1, 3).
glm::vec3 safeScale(glm::vec3 s) {
  for (int i = 0; i < 3; ++i)
    if (flatAxis(s[i])) s[i] = 1.0f;
  return s;
}

// Counting starts at 1, so id 0 is not handed to the first object.
std::atomic<uint64_t> g_nextId{1};
// Scene objects live on the game's thread only.
uint64_t g_nextStamp = 1;

glm::quat eulerToQuat(const glm::vec3& deg) {
  glm::vec3 r = glm::radians(deg);
  // z first, then x, then y (the usual order for a 2D-first engine: z is the screen rotation).
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Must extract in the same Y, X, Z order that eulerToQuat multiplies in, or angles would not
// survive a round trip. Angles under 0.0001 degrees snap to 0, which hides rounding noise such as
// 0.00003.
glm::vec3 quatToEuler(const glm::quat& q) {
  float y, x, z;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-4f) d[i] = 0.0f;
  }
  return d;
}
}  // namespace

// The constructor is private, so make_shared could not reach it. Ownership by a shared_ptr is
// required: setParent calls shared_from_this.
std::shared_ptr<SceneObject> SceneObject::create(std::string name) {
  return std::shared_ptr<SceneObject>(new SceneObject(std::move(name)));
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)), id_(g_nextId++) {}

// A component can outlive its object when something else shares it, so its back pointer is cleared
// here rather than left dangling.
SceneObject::~SceneObject() {
  for (auto& c : components_) c->internalSetObject(nullptr);
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

// The answer is decided at the top of the chain: a root without a scene makes its whole subtree
// inactive, whatever the activeSelf_ flags say.
bool SceneObject::activeInHierarchy() const {
  if (!activeSelf_ || destroyed_) return false;
  return parent_ ? parent_->activeInHierarchy() : sceneRoot_ != nullptr;
}

// Under an inactive parent the flag changes but the effective state does not, so the engine hears
// nothing.
void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (was != now) internalActivationChanged(now);
}

void SceneObject::internalActivationChanged(bool nowActive) {
  if (Engine* e = Engine::currentOrNull()) e->activationChanged(*this, nowActive);
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// Only a root carries sceneRoot_, hence the walk up; the result is null for a detached tree.
Scene* SceneObject::scene() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->sceneRoot_;
}

SceneObject* SceneObject::child(size_t index) const {
  if (index >= children_.size())
    throw std::out_of_range("\"" + name_ + "\" has no child at index " + std::to_string(index) + " (it has " +
                            std::to_string(children_.size()) + ")");
  return children_[index].get();
}

// A detached object has no siblings and reports 0.
int SceneObject::siblingIndex() const {
  if (parent_) {
    for (size_t i = 0; i < parent_->children_.size(); ++i)
      if (parent_->children_[i].get() == this) return static_cast<int>(i);
  } else if (sceneRoot_) {
    return sceneRoot_->rootIndex(this);
  }
  return 0;
}

// The index counts positions after the object has been taken out. With children A, B, C, moving A
// to 2 leaves B, C and then inserts at the end: B, C, A. Values out of range are clamped.
void SceneObject::setSiblingIndex(int index) {
  if (parent_) {
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& c) { return c.get() == this; });
    if (it == v.end()) return;
    // Holds a reference across the erase, which could otherwise destroy this object.
    auto keep = *it;
    v.erase(it);
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, keep);
  } else if (sceneRoot_) {
    sceneRoot_->moveRoot(this, index);
  }
}

void SceneObject::setAsLastSibling() {
  if (parent_)
    setSiblingIndex(static_cast<int>(parent_->children_.size()));
  else if (sceneRoot_)
    setSiblingIndex(static_cast<int>(sceneRoot_->roots().size()));
}

bool SceneObject::isChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}


// The caller must hold a shared_ptr to this object, since the removal may drop the last owning
// reference.
void SceneObject::detachFromParent() {
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove_if(v.begin(), v.end(), [this](auto& c) { return c.get() == this; }), v.end());
    parent_ = nullptr;
  } else if (sceneRoot_) {
    sceneRoot_->removeRoot(this);
  }
}

void SceneObject::setParent(SceneObject* newParent, bool worldPositionStays) {
  flushPendingPoses();
  // A detached object passed nullptr does not stop here: it goes on to become a root of the active
  // scene.
  if (newParent == parent_ && (newParent || sceneRoot_)) return;
  if (newParent && newParent->isChildOf(this))
    throw std::invalid_argument("cannot parent \"" + name_ + "\" under its own descendant \"" +
                                newParent->name_ + "\"");
  // Keeps the object alive between leaving the old owner and joining the new one.
  auto self = shared_from_this();
  bool was = activeInHierarchy();
  // World values, scene and activity are read before detaching, while the old parent chain still
  // defines them.
  glm::mat4 world = localToWorld();
  const bool wasFlat = isFlat();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  Scene* oldScene = scene();
  detachFromParent();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(self);
  } else {
    Scene* s = oldScene;
    if (!s) {
      if (Engine* e = Engine::currentOrNull()) s = &e->activeScene();
    }
    if (s) s->addRoot(self);
  }
  // The reads above left the cache clean, so this mark reaches the descendants too. Nothing below
  // reads this object's world values, so the direct writes to the local fields need no second
  // mark.
  markWorldDirty();
  ++hierarchyStamp_;
  if (worldPositionStays) {
    if (!wasFlat && !(parent_ && parent_->isFlat())) {
      glm::mat4 parentWorld = parent_ ? parent_->localToWorld() : glm::mat4(1.0f);
      // Solves parentWorld * local = world. With a parent at x = 10 and scale 2, an object at
      // world x = 14 and scale 1 gets local x = 2 and scale 0.5.
      glm::mat4 local = glm::inverse(parentWorld) * world;
      glm::vec3 scale, translation, skew;
      glm::vec4 persp;
      glm::quat rot;
      if (glm::decompose(local, scale, rot, translation, skew, persp)) {
        localPosition_ = translation;
        localRotation_ = glm::normalize(rot);
        localScale_ = scale;
      }
    } else {
      // A flat matrix has no pose to decompose: keep position and rotation, and the world scale on
      // every axis the new parent does not flatten.
      localPosition_ = parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(glm::vec3(world[3]), 1.0f))
                               : glm::vec3(world[3]);
      localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation) : worldRotation;
      glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
      // For a parent scale of (2, 0, 1) and a world scale of (4, 0, 3), x becomes 2 and z becomes
      // 3, while y keeps its local value instead of dividing by zero.
      for (int i = 0; i < 3; ++i)
        if (!flatAxis(parentScale[i])) localScale_[i] = worldScale[i] / parentScale[i];
    }
  }
  // Reported last, so that whoever reacts to the change finds the final parent and pose.
  bool now = activeInHierarchy();
  if (was != now) internalActivationChanged(now);
}

// Each step takes the first living child that matches, without backtracking into a later sibling
// of the same name. An empty path gives null, and a trailing slash is ignored: "Body/" finds
// "Body".
SceneObject* SceneObject::findChild(std::string_view pathOrName) const {
  const SceneObject* cur = this;
  while (!pathOrName.empty()) {
    auto slash = pathOrName.find('/');
    std::string_view part = pathOrName.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& c : cur->children_)
      if (!c->destroyed_ && c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    pathOrName.remove_prefix(slash + 1);
  }
  return cur == this ? nullptr : const_cast<SceneObject*>(cur);
}

// A destroyed child is skipped together with everything below it.
SceneObject* SceneObject::findInDescendants(std::string_view name) const {
  for (auto& c : children_) {
    if (c->destroyed_) continue;
    if (c->name_ == name) return c.get();
    if (auto* f = c->findInDescendants(name)) return f;
  }
  return nullptr;
}

void SceneObject::forEachDescendant(const std::function<void(SceneObject&)>& f, bool includeSelf) {
  if (includeSelf) f(*this);
  // Iterates over a copy so that f may change the child list; the copy also keeps the children
  // alive. It is taken after f has run on this object, so children added there are visited.
  auto kids = children_;
  for (auto& c : kids) c->forEachDescendant(f, true);
}

glm::vec3 SceneObject::localEulerAngles() const { return quatToEuler(localRotation()); }
void SceneObject::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }

void SceneObject::setLocalPosition(const glm::vec3& p) {
  flushPendingPoses();
  localPosition_ = p;
  markWorldDirty();
}

void SceneObject::setLocalRotation(const glm::quat& q) {
  flushPendingPoses();
  localRotation_ = q;
  markWorldDirty();
}

void SceneObject::setLocalScale(const glm::vec3& s) {
  flushPendingPoses();
  localScale_ = s;
  markWorldDirty();
}

// Sets both the object's own flag and the shared one: flushPendingPoses returns at once unless the
// shared flag is set.
void SceneObject::internalMarkPosePending() {
  pendingPose_ = true;
  posesPending_ = true;
  markWorldDirty();  // what lies below reads through it, and so flushes first
}

// A dirty object's descendants are dirty already (a world read cleans its ancestors first), so the
// walk stops there.
void SceneObject::markWorldDirty() {
  if (world_.dirty) return;
  world_.dirty = true;
  for (auto& c : children_) c->markWorldDirty();
}

void SceneObject::recomputeWorld() const {
  glm::mat4 local = localMatrix();
  const bool ownFlat = flatAxis(localScale_.x) || flatAxis(localScale_.y) || flatAxis(localScale_.z);
  if (parent_) {
    // Recurses up to the first clean ancestor, which keeps the rule that a clean object has no
    // dirty one above it.
    const WorldCache& p = parent_->world();
    world_.matrix = p.matrix * local;
    world_.rotation = p.rotation * localRotation_;
    world_.scale = p.scale * localScale_;
    world_.flat = p.flat || ownFlat;
  } else {
    world_.matrix = local;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
    world_.flat = ownFlat;
  }
  world_.stamp = g_nextStamp++;
  // The inverse is computed on demand in inverseWorld, so objects that only need the matrix do not
  // pay for it.
  world_.inverseValid = false;
  world_.dirty = false;
}

// Translation, rotation and scale, written out rather than multiplied.
glm::mat4 SceneObject::localMatrix() const {
  if (pendingPose_) flushPendingPoses();
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  return glm::mat4(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                   glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
}

const glm::mat4& SceneObject::inverseWorld() const {
  const WorldCache& w = world();
  if (w.inverseValid) return w.inverse;
  if (!w.flat) {
    world_.inverse = glm::inverse(w.matrix);
  } else {
    glm::mat4 m(1.0f);
    // Walks from this object to the root, multiplying each parent on the left, to rebuild the
    // world matrix with flat axes taken as 1. The cached matrix cannot serve, as its zero axes are
    // already multiplied in.
    for (const SceneObject* o = this; o; o = o->parent_) {
      glm::mat4 local = glm::translate(glm::mat4(1.0f), o->localPosition_) * glm::mat4_cast(o->localRotation_);
      m = glm::scale(local, safeScale(o->localScale_)) * m;
    }
    world_.inverse = glm::inverse(m);
  }
  world_.inverseValid = true;
  return world_.inverse;
}

void SceneObject::setPosition(const glm::vec3& world) {
  flushPendingPoses();
  if (parent_)
    setLocalPosition(glm::vec3(parent_->worldToLocal() * glm::vec4(world, 1.0f)));
  else
    setLocalPosition(world);
}

void SceneObject::setRotation(const glm::quat& world) {
  flushPendingPoses();
  // Removes the parent's turn: under a parent at 90 degrees about z, a world angle of 120 is
  // stored as 30. Normalizing stops rounding errors from building up.
  setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world);
}

glm::vec3 SceneObject::eulerAngles() const { return quatToEuler(rotation()); }
void SceneObject::setEulerAngles(const glm::vec3& degrees) { setRotation(eulerToQuat(degrees)); }

glm::vec3 SceneObject::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 SceneObject::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

Component* SceneObject::getComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->isDestroyed() && c->typeName() == typeName) return c.get();
  return nullptr;
}

Component* SceneObject::addComponent(const TypeInfo& type) {
  auto c = type.create();
  // The type is set before attaching, so the engine already finds it in componentAttached.
  c->internalSetType(&type);
  Component* raw = c.get();
  internalAttachComponent(std::move(c));
  return raw;
}

void SceneObject::internalAttachComponent(std::shared_ptr<Component> c) {
  c->internalSetObject(this);
  components_.push_back(c);
  if (Engine* e = Engine::currentOrNull()) e->componentAttached(*c);
}

void SceneObject::internalDetachComponent(Component* c) {
  components_.erase(
      std::remove_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; }),
      components_.end());
}

int SceneObject::sendMessage(std::string_view operation, const Arg& arg) {
  int n = 0;
  // A copy, because an operation may add or remove components while the loop runs; one destroyed
  // by an earlier operation is still skipped by the check below.
  auto comps = components_;
  Engine* e = Engine::currentOrNull();
  for (auto& c : comps) {
    if (c->isDestroyed()) continue;
    const OpInfo* op = c->type().op(operation, arg);
    if (!op) {
      // The right name with the wrong kind of argument is a mistake in the sender, not a message
      // meant for others.
      if (c->type().op(operation))
        log::error("message \"" + std::string(operation) + "\" to \"" + path() + "\": " + c->typeName() + "." +
                   std::string(operation) + " takes " + c->type().opKinds(operation) + ", not " +
                   argKindName(argKind(arg)));
      continue;
    }
    ++n;
    // Without an engine the call is direct, and an exception ends the loop and reaches the sender.
    if (e)
      e->guarded(*c, op->name.c_str(), [&] { op->call(*c, arg); });
    else
      op->call(*c, arg);
  }
  return n;
}

// Only hands the request to the engine; repeated calls return early once either flag is set.
void SceneObject::destroy() {
  if (destroyed_ || destroyPending_) return;
  Engine::current().markDestroy(*this);
}

void SceneObject::dontDestroyOnLoad() { Engine::current().dontDestroyOnLoad(*this); }

// Flags the whole subtree, parents before children and components before child objects. Nothing is
// removed from the lists here.
void SceneObject::internalMarkDestroyed() {
  destroyed_ = true;
  for (auto& c : components_) c->internalMarkDestroyed();
  for (auto& ch : children_) ch->internalMarkDestroyed();
}

}  // namespace nook
