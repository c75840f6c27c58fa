/*
 * Builds objects and components in code and checks hierarchy, transforms, handles, copies, hooks
 * and the lifetime of engines. Some effects are immediate, such as activation and reparenting,
 * while destruction and the start and update hooks wait for a frame, so the tests call step()
 * between asking and checking. Which hooks ran, and in what order, is read from the journal that
 * the Probe components write to under their label; set-up empties it, and some tests compare it
 * whole.
 */
#include <functional>
#include <glm/gtc/epsilon.hpp>

#include "tests/platform/scene/Probes.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {
class Objects : public EngineTest {
 protected:
  void SetUp() override {
    registerProbes();
    EngineTest::SetUp();
    journal().clear();
  }
};

// Compares each component with a tolerance of 0.001, since rotations leave small rounding errors.
bool near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-3f)); }
}  // namespace

TEST_F(Objects, ActivityFollowsTheHierarchy) {
  auto* a = engine->createObject("A");
  auto* b = engine->createObject("B", a);
  auto* c = engine->createObject("C", b);
  a->setActive(false);
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_EQ(engine->find("C"), nullptr);  // find sees active objects only
  a->setActive(true);
  EXPECT_EQ(engine->find("C"), c);
  // This object was never switched off, but it isn't part of a scene, so it doesn't count as
  // active in the hierarchy.
  auto detached = SceneObject::create("Loose");
  EXPECT_FALSE(detached->activeInHierarchy());
}

TEST_F(Objects, SiblingOrderOperations) {
  auto* p = engine->createObject("P");
  auto* x = engine->createObject("X", p);
  auto* y = engine->createObject("Y", p);
  auto* z = engine->createObject("Z", p);
  // The order goes from X Y Z to Y Z X here, then to Z Y X, and the clamped index 99 puts Y last:
  // Z X Y.
  x->setAsLastSibling();
  EXPECT_EQ(p->child(0), y);
  EXPECT_EQ(p->child(2), x);
  z->setAsFirstSibling();
  EXPECT_EQ(p->child(0), z);
  EXPECT_EQ(y->siblingIndex(), 1);
  y->setSiblingIndex(99);  // clamped
  EXPECT_EQ(p->child(2), y);
  EXPECT_THROW(p->child(3), std::out_of_range);
}

TEST_F(Objects, TransformsComposeAndReparentKeepsWorldPose) {
  auto* parent = engine->createObject("Parent");
  parent->setLocalPosition({10, 0, 0});
  parent->setLocalScale({2, 2, 2});
  parent->setLocalEulerAngles({0, 0, 90});
  auto* child = engine->createObject("Child", parent);
  child->setLocalPosition({1, 0, 0});
  // Scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns by 90 degrees to
  // (0, 2, 0) and moves to (10, 2, 0).
  EXPECT_TRUE(near(child->position(), {10, 2, 0}));
  EXPECT_NEAR(child->eulerAngles().z, 90.0f, 1e-3f);

  auto* other = engine->createObject("Other");
  other->setLocalPosition({-5, 0, 0});
  // Keeping the world pose rewrites the local values. The new parent is at x = -5 with no turn or
  // scale, so local x becomes 10 + 5 = 15 and the child takes on the old parent's scale of 2 and
  // turn of 90 degrees itself.
  child->setParent(other, true);
  EXPECT_TRUE(near(child->position(), {10, 2, 0}));
  EXPECT_TRUE(near(child->localPosition(), {15, 2, 0}));
  EXPECT_TRUE(near(child->localScale(), {2, 2, 2}));
  EXPECT_NEAR(child->localEulerAngles().z, 90.0f, 1e-3f);

  child->setParent(parent, false);  // local values kept
  EXPECT_TRUE(near(child->localPosition(), {15, 2, 0}));
  child->setPosition({0, 0, 0});
  EXPECT_TRUE(near(child->position(), {0, 0, 0}));
  // The angle reads back with its sign, as -20 and not as 340.
  child->setEulerAngles({0, 0, -20});
  EXPECT_NEAR(child->eulerAngles().z, -20.0f, 1e-3f);
  // A parent under its own child would close a loop, and walks up the parents would not end.
  EXPECT_THROW(parent->setParent(child), std::invalid_argument);
}

// World values are kept between reads; every change anywhere up the chain must reach them. The
// reference composes the local matrices afresh.
TEST_F(Objects, WorldValuesFollowAChangeAnywhereUpTheChainAfterTheyWereRead) {
  // Each change gets all four objects and uses those it needs. Root, mid and leaf form a chain;
  // other stands apart as a possible new parent.
  struct Case {
    const char* what;
    std::function<void(SceneObject& root, SceneObject& mid, SceneObject& leaf, SceneObject& other)> change;
  };
  const std::vector<Case> cases = {
      {"root moved", [](auto& r, auto&, auto&, auto&) { r.setLocalPosition({3, -2, 0}); }},
      {"root turned", [](auto& r, auto&, auto&, auto&) { r.setLocalEulerAngles({0, 0, 35}); }},
      {"root scaled", [](auto& r, auto&, auto&, auto&) { r.setLocalScale({2, 0.5f, 1}); }},
      {"middle turned by quaternion",
       [](auto&, auto& m, auto&, auto&) { m.setLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 0, 1))); }},
      {"middle placed in the world", [](auto&, auto& m, auto&, auto&) { m.setPosition({-4, 1, 0}); }},
      {"middle turned in the world", [](auto&, auto& m, auto&, auto&) { m.setEulerAngles({0, 0, -60}); }},
      {"middle flattened", [](auto&, auto& m, auto&, auto&) { m.setLocalScale({0, 1, 1}); }},
      {"middle moved under another, pose kept", [](auto&, auto& m, auto&, auto& o) { m.setParent(&o, true); }},
      {"middle moved under another, locals kept", [](auto&, auto& m, auto&, auto& o) { m.setParent(&o, false); }},
      {"middle made a root", [](auto&, auto& m, auto&, auto&) { m.setParent(nullptr, false); }},
      {"leaf moved under another", [](auto&, auto&, auto& l, auto& o) { l.setParent(&o, false); }},
      {"the other moved after taking the middle",
       [](auto&, auto& m, auto&, auto& o) {
         // The read in between matters: it makes the middle's world values current under the new
         // parent, so that the later move of that parent has kept values to make stale.
         m.setParent(&o, false);
         (void)m.position();
         o.setLocalPosition({0, 9, 0});
       }},
  };
  // Multiplies the local matrices up to the root, each parent on the left. It uses no world
  // values, so a stale one can't slip into the expected result.
  auto composed = [](const SceneObject& o) {
    glm::mat4 m = o.localMatrix();
    for (const SceneObject* p = o.parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh tree for each case, because the changes rearrange and deform it.
    auto* root = engine->createObject("Root");
    root->setLocalPosition({1, 1, 0});
    auto* mid = engine->createObject("Mid", root);
    mid->setLocalPosition({2, 0, 0});
    mid->setLocalEulerAngles({0, 0, 20});
    auto* leaf = engine->createObject("Leaf", mid);
    leaf->setLocalPosition({0, 3, 0});
    leaf->setLocalScale({1.5f, 1.5f, 1});
    auto* other = engine->createObject("Other");
    other->setLocalPosition({-7, 2, 0});
    other->setLocalEulerAngles({0, 0, 90});
    // Read everything first so that the values are kept.
    for (SceneObject* o : {root, mid, leaf, other}) (void)o->localToWorld(), (void)o->worldToLocal();
    const uint64_t stampBefore = leaf->worldStamp();
    c.change(*root, *mid, *leaf, *other);
    // The leaf's stamp has to differ even when only an ancestor changed.
    EXPECT_NE(leaf->worldStamp(), stampBefore);
    for (SceneObject* o : {root, mid, leaf}) {
      SCOPED_TRACE(o->name());
      const glm::mat4 want = composed(*o);
      const glm::mat4 got = o->localToWorld();
      for (int i = 0; i < 4; ++i) EXPECT_TRUE(glm::all(glm::epsilonEqual(got[i], want[i], 1e-5f)));
      // In a glm matrix the fourth column holds the translation, which is the world position.
      EXPECT_TRUE(near(o->position(), glm::vec3(want[3])));
      // Flat means a zero scale in x or y; z doesn't count. A flat object has no usable inverse,
      // so the round trip from local to world and back is tried only on the others.
      EXPECT_EQ(o->isFlat(), o->lossyScale().x == 0.0f || o->lossyScale().y == 0.0f);
      if (!o->isFlat()) {
        EXPECT_TRUE(near(o->inverseTransformPoint(o->transformPoint({0.5f, -0.25f, 0})), {0.5f, -0.25f, 0}));
      }
    }
    // Nothing changed since: the same values, and the same stamp.
    const uint64_t stampAfter = leaf->worldStamp();
    EXPECT_EQ(leaf->worldStamp(), stampAfter);
    // Destruction waits for the end of the frame, so the step is what removes these two and
    // whatever still hangs below them.
    for (SceneObject* o : {root, other}) o->destroy();
    engine->step();
  }
}

TEST_F(Objects, HandlesReadNoneAfterDestroyAtEndOfFrame) {
  auto* o = engine->createObject("Gone");
  engine->createObject("Kid", o);
  auto* probe = o->addComponent<Probe>();
  ObjectRef ref(o);
  Handle<Probe> pref(probe);
  // The child is not destroyed itself; its handle shows that it goes with its parent.
  ObjectRef kid(o->child(0));
  o->destroy();
  EXPECT_TRUE(ref);  // still there until the frame ends
  step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(pref);
  EXPECT_FALSE(kid);
  // Using an empty handle throws instead of touching freed memory, for objects and components
  // alike.
  EXPECT_THROW(ref->name(), NoneHandleError);
  EXPECT_THROW(pref->Ping(), NoneHandleError);
  EXPECT_NE(std::find(journal().begin(), journal().end(), "probe.destroy"), journal().end());
}

TEST_F(Objects, InstantiateRemapsInternalReferences) {
  auto* outside = engine->createObject("Outside");
  auto* root = engine->createObject("Root");
  auto* inner = engine->createObject("Inner", root);
  auto* p = root->addComponent<Probe>();
  auto* q = inner->addComponent<Probe>();
  p->label = "orig";
  p->other = ObjectRef(inner);
  p->buddy = Handle<Probe>(q);
  // The list mixes an object inside the copied tree, one outside it and the root itself. Each
  // entry is remapped on its own, and the root counts as inside.
  p->list = {ObjectRef(inner), ObjectRef(outside), ObjectRef(root)};
  root->setTag("PickAbleItems");

  auto* copy = engine->instantiate(*root, outside);
  ASSERT_NE(copy, root);
  EXPECT_EQ(copy->name(), "Root");
  EXPECT_EQ(copy->tag(), "PickAbleItems");
  EXPECT_EQ(copy->parent(), outside);
  auto* cp = copy->getComponent<Probe>();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->label, "orig");
  EXPECT_EQ(cp->other.get(), copy->child(0));
  EXPECT_EQ(cp->buddy.get(), copy->child(0)->getComponent<Probe>());
  EXPECT_EQ(cp->list[0].get(), copy->child(0));
  EXPECT_EQ(cp->list[1].get(), outside);  // outside references stay
  EXPECT_EQ(cp->list[2].get(), copy);
}

TEST_F(Objects, InstantiateCanKeepTheOriginalsWorldPose) {
  auto* from = engine->createObject("From");
  from->setLocalPosition({100, 50, 0});
  from->setLocalScale({2, 2, 1});
  auto* item = engine->createObject("Item", from);
  item->setLocalPosition({10, 0, 0});
  item->setLocalEulerAngles({0, 0, 30});
  auto* to = engine->createObject("To");
  to->setLocalPosition({-40, 0, 0});
  to->setLocalScale({0.5f, 0.5f, 1});

  // The item is at (100 + 2 * 10, 50) = (120, 50) in the world with a scale of 2. To stay there
  // under the new parent the copy needs the local position (320, 100) and a local scale of 4.
  auto* kept = engine->instantiate(*item, to, true);
  EXPECT_EQ(kept->parent(), to);
  EXPECT_TRUE(near(kept->position(), item->position()));
  EXPECT_TRUE(near(kept->lossyScale(), item->lossyScale()));
  EXPECT_NEAR(kept->eulerAngles().z, 30.0f, 1e-3f);

  auto* local = engine->instantiate(*item, to, false);  // local values as the original's
  EXPECT_TRUE(near(local->localPosition(), item->localPosition()));
}

TEST_F(Objects, LifecycleOrderAndGuardedHooks) {
  auto* o = engine->createObject("Life");
  auto* p = o->addComponent<Probe>();
  // Awake and enable run inside addComponent, without a frame; start waits for the first step and
  // comes just before the first update.
  EXPECT_EQ(journal(), (std::vector<std::string>{"probe.awake", "probe.enable"}));
  step();
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"probe.awake", "probe.enable", "probe.start", "probe.update"}));
  journal().clear();
  p->setEnabled(false);
  step();
  o->setActive(false);  // already disabled: no second disable
  p->setEnabled(true);  // object inactive: nothing yet
  o->setActive(true);
  // A component is enabled only when both its own switch and its object are on, so the three calls
  // after the step add just one entry. The step itself adds none, as a disabled component gets no
  // update.
  EXPECT_EQ(journal(), (std::vector<std::string>{"probe.disable", "probe.enable"}));

  p->throwInUpdate = true;
  step();
  EXPECT_TRUE(log::contains(LogLevel::Error, "Probe on \"Life\", update: probe failed"));
  step();  // the frame loop goes on
  // Both steps since the journal was cleared reached update, so a component that throws is still
  // called in the next frame.
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "probe.update"), 2);
}

TEST_F(Objects, InactiveObjectsAwakeOnFirstActivation) {
  auto* o = engine->createObject("Sleeper");
  o->setActive(false);
  o->addComponent<Probe>();
  EXPECT_TRUE(journal().empty());
  // Awake was put off when the component was added to an inactive object; activation runs it at
  // once, without a step.
  o->setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"probe.awake", "probe.enable"}));
}

namespace {
// The static outlives the engines, so its return to the initial 0 has to come from the restart and
// not from a new construction.
struct Counter {
  static inline RunStatic<int> hits{0};
};
}  // namespace

TEST_F(Objects, RunStaticsResetWithANewEngine) {
  Counter::hits = 5;
  EXPECT_EQ(Counter::hits.get(), 5);
  restartEngine();
  EXPECT_EQ(Counter::hits.get(), 0);
}

TEST_F(Objects, TheNewestLiveEngineIsCurrentWhateverOrderEnginesEndIn) {
  Engine* first = engine.get();
  auto second = std::make_unique<Engine>(options);
  auto third = std::make_unique<Engine>(options);
  EXPECT_EQ(Engine::currentOrNull(), third.get());
  second.reset();  // out of creation order
  EXPECT_EQ(Engine::currentOrNull(), third.get());
  // The second engine is already gone, so the current one falls back past it to the first.
  third.reset();
  EXPECT_EQ(Engine::currentOrNull(), first);
  auto fourth = std::make_unique<Engine>(options);
  // Ends the fixture's own engine, the older of the two left, which must not disturb the newer
  // one.
  engine.reset();
  EXPECT_EQ(Engine::currentOrNull(), fourth.get());
  fourth.reset();
  EXPECT_EQ(Engine::currentOrNull(), nullptr);
}

TEST_F(Objects, ADetachedComponentIsCalledDirectlyAndNeverDrivenByTheFrame) {
  auto helper = Component::createDetached<Probe>();
  helper->label = "helper";
  EXPECT_EQ(helper->typeName(), "Probe");
  EXPECT_EQ(helper->gameObject(), nullptr);
  EXPECT_TRUE(helper->call("Add", 2));  // its operations by name work like any component's
  EXPECT_EQ(helper->counter, 2);
  step(2);
  // Any entry that starts with "helper." other than the direct call to Add would mean that a hook
  // ran during the two frames.
  EXPECT_EQ(
      std::count_if(journal().begin(), journal().end(),
                    [](const std::string& s) { return s.rfind("helper.", 0) == 0 && s != "helper.Add 2"; }),
      0);
  // A local type that is never registered, so there is no type information to create it from.
  struct Unregistered : Component {};
  EXPECT_THROW(Component::createDetached<Unregistered>(), std::logic_error);
}
