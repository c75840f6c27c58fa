// The way through the town as a child takes it: every room opens from its tile on the selection,
// opens without a warning or an error, and its home button leads back; the beach's two sea views
// open from the beach and lead back to it.
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Types.h"
#include "scenes/flow/LoadNewScene.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

class RoomVisits : public EngineTest {
 protected:
  // A finger tap on whatever is drawn at this object's place (the topmost thing there takes it).
  void tap(SceneObject& o) {
    const glm::vec3 w = o.position() * kCanvasUnitsPerWorldUnit;
    auto& input = *engine->system<InputSystem>();
    input.press({w.x, w.y});
    step();
    input.release();
    step(3);
  }
  std::vector<std::string> complaints() {
    std::vector<std::string> out;
    for (auto& l : log::captured())
      if (l.level >= LogLevel::Warning) out.push_back(l.text);
    return out;
  }
  // A short visit: the room settles for a few seconds with nobody touching it.
  void visit(const std::string& room) {
    ASSERT_EQ(engine->activeSceneName(), room);
    runFor(3.0);
    EXPECT_EQ(complaints(), std::vector<std::string>{}) << "on a quiet visit to " << room;
    log::clearCaptured();
  }
};

TEST_F(RoomVisits, EveryRoomOpensFromItsTileAndTheHomeButtonLeadsBack) {
  ASSERT_TRUE(engine->loadSceneNow("2.Selection").empty());
  step(2);
  std::vector<std::string> rooms;
  for (auto* load : engine->findObjectsOfType<LoadNewScene>())
    if (load->gameObject()->name().rfind("Room_", 0) == 0) rooms.push_back(load->SceneName);
  ASSERT_FALSE(rooms.empty());
  log::clearCaptured();

  for (const std::string& room : rooms) {
    SCOPED_TRACE(room);
    SceneObject* tile = nullptr;
    for (auto* load : engine->findObjectsOfType<LoadNewScene>())
      if (load->SceneName == room && load->gameObject()->name().rfind("Room_", 0) == 0) tile = load->gameObject();
    ASSERT_NE(tile, nullptr);
    tap(*tile);
    visit(room);
    tap(obj("HomeButton"));
    ASSERT_EQ(engine->activeSceneName(), "2.Selection");
    step(2);
  }
}

TEST_F(RoomVisits, TheSeaViewsOpenFromTheBeachAndLeadBackToIt) {
  const std::vector<std::pair<std::string, std::string>> views = {{"ToSurfing", "7.1.Surfing"},
                                                                  {"ToUnderwater", "7.2.Underwater"}};
  ASSERT_TRUE(engine->loadSceneNow("7.Beach").empty());
  step(2);
  log::clearCaptured();
  for (const auto& [button, view] : views) {
    SCOPED_TRACE(view);
    tap(obj(button));
    visit(view);
    tap(obj("ToBeach"));
    visit("7.Beach");
  }
}

}  // namespace
