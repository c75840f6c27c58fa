// The character panel of every room, scrolled to either end: its characters are drawn only inside
// the panel's window, never over its frame (nor next to the home button).
#include <glm/glm.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/sdl/HeadlessFrontEnd.h"

using namespace nook;
using namespace nook::test;

namespace {

class PanelClip : public HeadlessFrontEndTest, public ::testing::WithParamInterface<const char*> {
 protected:
  Picture draw() {
    frontEnd->drawFrame();
    frontEnd->finishFrame();
    return lastFrame();
  }
};

// Screen pixels (1920 x 1080, y down) of a canvas point.
glm::ivec2 screenOf(glm::vec3 world) {
  const glm::vec2 c = glm::vec2(world) * kCanvasUnitsPerWorldUnit;
  return {static_cast<int>(std::lround(c.x + 960.0f)), static_cast<int>(std::lround(540.0f - c.y))};
}

}  // namespace

TEST_P(PanelClip, AScrolledListDrawsOnlyInsideThePanelsWindow) {
  ASSERT_TRUE(engine->loadSceneNow(GetParam()).empty());
  runFor(0.3);
  SceneObject* panel = engine->find("CharacterPanel");
  ASSERT_NE(panel, nullptr);
  SceneObject* scroll = panel->findChild("Scroll");
  ASSERT_NE(scroll, nullptr);
  auto* list = scroll->getComponent<ScrollRect>();
  ASSERT_NE(list, nullptr);
  SceneObject* content = list->content.get();
  ASSERT_NE(content, nullptr);
  // The window: inside the dark line round the panel picture's light field (34 of 1800 x 280 at
  // each side). Only the sides matter: the list scrolls sideways.
  const glm::vec2 half = panel->size() * 0.5f;
  const int left = screenOf(panel->localToWorld() * glm::vec4(-half.x + 34.0f, 0.0f, 0.0f, 1.0f)).x;
  const int right = screenOf(panel->localToWorld() * glm::vec4(half.x - 34.0f, 0.0f, 0.0f, 1.0f)).x;
  const int top = screenOf(panel->localToWorld() * glm::vec4(0.0f, half.y, 0.0f, 1.0f)).y;
  const int bottom = screenOf(panel->localToWorld() * glm::vec4(0.0f, -half.y, 0.0f, 1.0f)).y;

  // Every place of the list from one end to the other, in steps smaller than a character.
  const float y = anchoredPosition(*content).y;
  const float first = list->clampedPosition({-1.0e4f, y}, true, false).x;
  const float last = list->clampedPosition({1.0e4f, y}, true, false).x;
  ASSERT_LT(first, last) << "the list scrolls";
  const int steps = 12;
  for (int k = 0; k <= steps; ++k) {
    const float x = first + (last - first) * static_cast<float>(k) / steps;
    SCOPED_TRACE("the list scrolled to " + std::to_string(x));
    list->stopMovement();
    setAnchoredPosition(*content, {x, y});
    const Picture shown = draw();
    std::vector<Image*> hidden;
    for (Image* i : content->getComponentsInChildren<Image>())
      if (i->enabled()) {
        i->setEnabled(false);
        hidden.push_back(i);
      }
    const Picture bare = draw();
    for (Image* i : hidden) i->setEnabled(true);
    if (const char* dir = std::getenv("NOOK_PANEL_PICTURES")) {  // to look at them: a folder for them
      std::string err;
      FrontEnd::savePng(shown, std::string(dir) + "/" + GetParam() + "_" + std::to_string(k) + ".png", err);
    }
    // What the list adds to the picture, beside the window in the panel's band.
    int outside = 0, inside = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, shown.height); ++y)
      for (int x = 0; x < shown.width; ++x) {
        const Color a = shown.pixel(x, y), b = bare.pixel(x, y);
        if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 0.02f) continue;
        (x < left - 1 || x > right ? outside : inside) += 1;  // a pixel each side for rounding
      }
    EXPECT_GT(inside, 0) << "the list is drawn";
    EXPECT_EQ(outside, 0) << "pixels of the list drawn over the panel's frame";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, PanelClip,
                         ::testing::Values("3.Washroom", "4.Kitchen", "5.GardenScene", "6.Cafeteria",
                                           "7.1.Surfing", "7.2.Underwater", "7.Beach", "8.EatingRoom",
                                           "Playroom"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           std::string n = i.param;
                           std::replace(n.begin(), n.end(), '.', '_');
                           return n;
                         });
