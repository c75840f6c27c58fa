// Every bin of every shipped room keeps the size it is placed at however often it gulps: its
// swallow clip is keyed relative to the placed scale, so its trigger never grows over what stands
// near it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/BinController.h"
#include "core/DragAndDropVantor.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Types.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

class RoomBins : public EngineTest {
 protected:
  InputSystem& input() { return *engine->system<InputSystem>(); }
  static glm::vec2 canvasOf(const SceneObject& o) { return glm::vec2(o.position()) * kCanvasUnitsPerWorldUnit; }
  // A tissue carried by the finger from just above the bin into it, and let go.
  void binATissue(SceneObject& bin, DragAndDropVantor& drag) {
    std::string error;
    auto tissue = engine->loader().templateRoot("Tissue", error);
    ASSERT_TRUE(tissue) << error;
    SceneObject& copy = *engine->instantiate(*tissue, drag.ItemParent.get());
    const glm::vec2 to = canvasOf(bin), from = to + glm::vec2(0.0f, 320.0f);
    copy.setPosition(glm::vec3(from / kCanvasUnitsPerWorldUnit, 0.0f));
    step();
    const ObjectRef item(&copy);
    input().press(from);
    step(2);
    ASSERT_EQ(drag.draggedObject.get(), item.get()) << "the tissue is taken by the finger";
    for (int i = 1; i <= 4; ++i) {
      input().move(from + (to - from) * (static_cast<float>(i) / 4.0f));
      step();
    }
    input().release();
    runFor(2.0);
    EXPECT_FALSE(item) << "the tissue is swallowed";
  }
};

TEST_F(RoomBins, ABinIsTheSizeItIsPlacedAtAfterEveryGulp) {
  int bins = 0;
  for (const std::string& room : engine->loader().sceneNames()) {
    ASSERT_TRUE(engine->loadSceneNow(room).empty()) << room;
    step(2);
    auto* drag = engine->findObjectOfType<DragAndDropVantor>();
    for (BinController* b : engine->findObjectsOfType<BinController>()) {
      SCOPED_TRACE(room + " / " + b->gameObject()->name());
      ASSERT_TRUE(drag) << "a room with a bin has a drag controller";
      SceneObject& bin = *b->gameObject();
      const glm::vec3 placed = bin.localScale();
      for (int gulp = 1; gulp <= 2; ++gulp) {
        binATissue(bin, *drag);
        EXPECT_NEAR(bin.localScale().x, placed.x, 1e-4f) << "after gulp " << gulp;
        EXPECT_NEAR(bin.localScale().y, placed.y, 1e-4f) << "after gulp " << gulp;
      }
      ++bins;
    }
  }
  EXPECT_GE(bins, 4);  // the washroom, the kitchen, the eating room and the playroom
}

}  // namespace
