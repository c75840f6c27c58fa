// Frames drawn over a base layer (the start of the frame that did not change, drawn once into a
// texture) are, pixel for pixel, the frames drawn whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Screen.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

struct SideRun {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FrontEnd> frontEnd;
  SideRun(EngineOptions o, const std::string& dataDir, int w, int h) {
    o.dataDir = dataDir;
    std::filesystem::create_directories(dataDir);
    engine = std::make_unique<Engine>(o);
    FrontEndOptions f;
    f.width = w;
    f.height = h;
    frontEnd = std::make_unique<FrontEnd>(*engine, f);
  }
  Picture frame() {
    frontEnd->frame(engine->options().frameTime);
    Picture p;
    std::string error;
    EXPECT_TRUE(frontEnd->lastFrame(p, error)) << error;
    return p;
  }
};

}  // namespace

class BaseLayer : public EngineTest {};

TEST_F(BaseLayer, FramesOverABaseLayerAreTheFramesDrawnWhole) {
  const struct {
    const char* scene;
    int w, h;
    bool overBase;  // a letterboxed screen draws every frame whole
  } cases[] = {
      {"5.GardenScene", 1280, 720, true},
      {"7.1.Surfing", 1280, 720, true},
      {"7.Beach", 1920, 1080, true},
      {"5.GardenScene", 1000, 700, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(c.w) + " x " + std::to_string(c.h));
    // One run after the other (the camera is the process's): a digest of every frame's pixels.
    auto run = [&](const char* name, bool base, size_t& overBase) {
      SideRun r(options, (dataDir / name).string(), c.w, c.h);
      EXPECT_TRUE(r.frontEnd->ok());
      if (!base) r.frontEnd->renderer().noBaseLayer();
      EXPECT_TRUE(r.engine->loadSceneNow(c.scene).empty());
      std::vector<size_t> frames;
      for (int i = 0; i < 60; ++i) {
        const Picture p = r.frame();
        frames.push_back(std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(p.rgb.data()), p.rgb.size())));
      }
      overBase = r.frontEnd->renderer().framesOverBase();
      return frames;
    };
    size_t layeredOverBase = 0, wholeOverBase = 0;
    const auto layered = run("a", true, layeredOverBase);
    const auto whole = run("b", false, wholeOverBase);
    int differing = 0;
    for (size_t i = 0; i < layered.size(); ++i) differing += layered[i] != whole[i];
    EXPECT_EQ(differing, 0) << "frames that differ";
    EXPECT_EQ(wholeOverBase, 0u);
    if (c.overBase)
      EXPECT_GT(layeredOverBase, 20u) << "the room animates over its background";
    else
      EXPECT_EQ(layeredOverBase, 0u);
  }
}
