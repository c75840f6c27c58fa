// An object flattened by a zero scale is never hit and never makes NaN, and comes back whole.
#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/physics/PhysicsTest.h"

using namespace nook;
using namespace nook::test;

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(glm::quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

class FlatScale : public PhysicsTest {
 protected:
  void SetUp() override {
    options.contentDir = fixturePath("content");
    PhysicsTest::SetUp();
    loadFixture("physics/Worm");
    step();
  }
  // Everything that can hit the worm at its middle, in canvas units.
  std::vector<std::string> hitsAt(glm::vec2 canvas) {
    std::vector<std::string> out;
    glm::vec2 world = canvas / kCanvasUnitsPerWorldUnit;
    for (auto& h : Physics2D::raycastAll(world, {0, 0}, 0)) out.push_back("ray " + h.object()->name());
    if (SceneObject* o = engine->system<UiSystem>()->hitTest(canvas)) out.push_back("ui " + o->name());
    events().clear();
    InputSystem::current()->press(canvas);
    step();
    InputSystem::current()->release();
    step();
    for (auto& e : events()) out.push_back(e);
    return out;
  }
  void expectAllFinite() {
    for (const char* n : {"Worm", "Head", "Basket"}) {
      SceneObject& o = obj(n);
      EXPECT_TRUE(finite(o.localPosition()) && finite(o.position())) << n;
      EXPECT_TRUE(finite(o.localRotation()) && finite(o.rotation())) << n;
      EXPECT_TRUE(finite(o.localScale())) << n;
      EXPECT_TRUE(finite(o.inverseTransformPoint({1, 1, 0}))) << n;
    }
    auto* rb = obj("Worm").getComponent<Rigidbody2D>();
    EXPECT_TRUE(std::isfinite(rb->velocity.x) && std::isfinite(rb->velocity.y));
  }
};

}  // namespace

TEST_F(FlatScale, AWormFlattenedAndRestoredIsHitOnlyWhileWhole) {
  const std::vector<std::string> whole{"ray Worm", "ui Head", "worm.down", "worm.up"};
  EXPECT_EQ(hitsAt({80, 0}), whole);

  SceneObject& worm = obj("Worm");
  worm.setLocalScale({1, 0, 0});
  step(3);
  EXPECT_TRUE(worm.isFlat());
  EXPECT_TRUE(obj("Head").isFlat());
  EXPECT_TRUE(hitsAt({80, 0}).empty());
  EXPECT_FALSE(rectContains(worm, {0, 0}));
  expectAllFinite();

  // Reparenting with the world pose kept, in and out of the flat worm.
  SceneObject& head = obj("Head");
  head.setParent(&obj("Basket"), true);
  expectAllFinite();
  EXPECT_EQ(head.localScale().y, 0.0f);  // still as flat as it was in the world
  head.setParent(&worm, true);
  obj("Basket").setParent(&worm, true);
  expectAllFinite();
  obj("Basket").setParent(&obj("Canvas"), true);
  EXPECT_NEAR(obj("Basket").position().x, 400.0f / kCanvasUnitsPerWorldUnit, 1e-4f);
  head.setLocalScale({1, 1, 1});
  head.setLocalPosition({80, 0, 0});
  worm.setPosition({0.5f, 0, 0});  // moved while flat
  step(3);
  expectAllFinite();

  worm.setLocalScale({1, 1, 1});
  worm.setPosition({0, 0, 0});
  step(3);
  EXPECT_FALSE(worm.isFlat());
  EXPECT_EQ(hitsAt({80, 0}), whole);
  expectAllFinite();
}

TEST_F(FlatScale, TheContentCheckWarnsAboutAZeroScale) {
  auto r = engine->loader().loadSceneText(
      R"({"objects": [{"name": "Flat", "scale": [1, 0, 1]}, {"name": "Fine", "scale": 0.5}]})", "flat.json");
  EXPECT_TRUE(r.ok());  // it loads: a zero scale is an odd choice, not an error
  EXPECT_EQ(r.roots.size(), 2u);
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_EQ(r.warnings[0],
            "flat.json: /objects/0/scale: a zero scale makes the object flat: it is drawn as nothing and never hit");
}
