#pragma once
// A node of a scene: name, tag, activity, ordered children, a 3D affine transform, a rect size and
// components. Objects are owned by their parent (or their scene); everything else holds handles.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/scene/MemberKey.h"
#include "platform/scene/Value.h"

namespace nook {

class Component;
class Scene;
struct TypeInfo;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  // A detached object (no parent, no scene): inactive in hierarchy until placed in a scene.
  static std::shared_ptr<SceneObject> create(std::string name = "Object");
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // --- identity
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  std::string path() const;  // "Root/Child/Grandchild"

  // --- activity
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // --- hierarchy
  SceneObject* parent() const { return parent_; }
  SceneObject* root();
  Scene* scene() const;
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t index) const;
  const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  // Reparent (nullptr: make it a root of its current scene). worldPositionStays keeps the world pose.
  void setParent(SceneObject* newParent, bool worldPositionStays = true);
  bool isChildOf(const SceneObject* ancestor) const;  // true for itself as well
  // Changes whenever any object changes parent: what was found up a parent chain holds while it stays.
  static uint64_t hierarchyStamp() { return hierarchyStamp_; }
  // Direct child by name, or a slash-separated path of names ("Body/Shirt"); active or not.
  SceneObject* findChild(std::string_view pathOrName) const;
  // First descendant (depth first, hierarchy order) with that name; active or not.
  SceneObject* findInDescendants(std::string_view name) const;
  void forEachDescendant(const std::function<void(SceneObject&)>& f, bool includeSelf = true);

  // --- transform (local values in the parent's space; world values composed parent to child)
  // World values are cached: a change to a local value or the parent marks the object and its
  // descendants, and the next world read recomputes them from the parent's.
  const glm::vec3& localPosition() const {
    if (pendingPose_) flushPendingPoses();
    return localPosition_;
  }
  void setLocalPosition(const glm::vec3& p);
  glm::vec3 localEulerAngles() const;  // degrees
  void setLocalEulerAngles(const glm::vec3& degrees);
  const glm::quat& localRotation() const {
    if (pendingPose_) flushPendingPoses();
    return localRotation_;
  }
  void setLocalRotation(const glm::quat& q);
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s);

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorld() const { return world().matrix; }
  // The kept world matrix itself: valid until the next change to this object or one up the chain.
  const glm::mat4& worldMatrix() const { return world().matrix; }
  // Finite even for a flat object (see isFlat): its zero axes are inverted as if they were 1.
  glm::mat4 worldToLocal() const { return inverseWorld(); }
  // A zero (or nearly zero) scale on any axis of this object or an ancestor: the world matrix cannot
  // be inverted, so the object is drawn as nothing and is never hit.
  bool isFlat() const { return world().flat; }
  glm::vec3 position() const { return glm::vec3(world().matrix[3]); }  // world
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const { return world().rotation; }  // world
  void setRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;  // world, degrees
  void setEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const { return world().scale; }  // world scale (ignores skew)
  // Changes whenever the world values may have changed (a new number each time they are
  // recomputed): equal stamps mean the same world pose.
  uint64_t worldStamp() const { return world().stamp; }
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

  // Rect size (width, height) in local units.
  const glm::vec2& size() const { return size_; }
  void setSize(const glm::vec2& s) {
    size_ = s;
    ++sizeStamp_;
  }
  // Changes whenever any object's size is set: a size read at the same stamp still holds.
  static uint64_t sizeStamp() { return sizeStamp_; }

  // --- poses written later: the physics leaves a moved body's pose with its body until something
  // looks. The flush writes every pending pose; it runs before any transform changes anywhere and
  // before the transform of a pending object (or of one below it) is read.
  using PoseFlush = void (*)();
  static void internalSetPoseFlush(PoseFlush flush) { poseFlush_ = flush; }
  static void flushPendingPoses() {
    if (!posesPending_) return;
    posesPending_ = false;  // the flush itself reads and writes transforms
    poseFlush_();
  }
  // Its pose waits in the physics: the next flush writes it.
  void internalMarkPosePending();
  void internalClearPosePending() { pendingPose_ = false; }
  bool internalPosePending() const { return pendingPose_; }

  // --- components
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  Component* getComponent(std::string_view typeName) const;
  template <class T>
  T* addComponent();
  Component* addComponent(const TypeInfo& type);

  // --- name-based calls: every component that has the operation runs it. Returns the number run.
  int sendMessage(std::string_view operation, const Arg& arg = {});
  // By member pointer: the operation's registered name, delivered like any message of that name.
  template <OperationMember M>
  int sendMessage(M operation) {
    return sendMessage(std::string_view(operationName(operation)));
  }
  template <class C, class R, class A>
  int sendMessage(R (C::*operation)(A), std::type_identity_t<std::remove_cvref_t<A>> arg) {
    return sendMessage(std::string_view(operationName(operation)), detail::argFrom<A>(std::move(arg)));
  }

  // --- life
  void destroy();  // at the end of the frame, with all descendants
  bool isDestroyed() const { return destroyed_; }
  bool destroyPending() const { return destroyPending_; }
  void dontDestroyOnLoad();
  uint64_t id() const { return id_; }

 private:
  // --- engine internals: only the engine's own classes reach them
  friend class Engine;
  friend class Scene;
  void internalAttachComponent(std::shared_ptr<Component> c);
  void internalDetachComponent(Component* c);
  void internalSetSceneRoot(Scene* scene) { sceneRoot_ = scene; }
  Scene* internalSceneRoot() const { return sceneRoot_; }
  void internalMarkDestroyed();
  void internalClearDestroyPending() { destroyPending_ = false; }
  void internalSetDestroyPending() { destroyPending_ = true; }
  void internalActivationChanged(bool nowActive);

  explicit SceneObject(std::string name);
  void detachFromParent();

  struct WorldCache {
    glm::mat4 matrix{1.0f};
    glm::mat4 inverse{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    uint64_t stamp = 0;
    bool flat = false;
    bool dirty = true;  // when set, every descendant's is set too
    bool inverseValid = false;
  };
  const WorldCache& world() const {
    if (pendingPose_) flushPendingPoses();
    if (world_.dirty) recomputeWorld();
    return world_;
  }
  void recomputeWorld() const;
  const glm::mat4& inverseWorld() const;
  void markWorldDirty();

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool destroyPending_ = false;
  bool pendingPose_ = false;
  static inline bool posesPending_ = false;
  static inline uint64_t hierarchyStamp_ = 1;
  static inline uint64_t sizeStamp_ = 1;
  static inline PoseFlush poseFlush_ = nullptr;
  uint64_t id_;
  SceneObject* parent_ = nullptr;
  Scene* sceneRoot_ = nullptr;  // set on roots that belong to a scene
  std::vector<std::shared_ptr<SceneObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  glm::vec2 size_{100.0f, 100.0f};
  mutable WorldCache world_;
};

}  // namespace nook

#include "platform/scene/SceneObject.inl"
