// A monkey plays every shipped scene: seeded random taps, drags and back presses for a few thousand
// frames. Nothing may log an error, and the same seed must end in the same state.
#include <algorithm>
#include <filesystem>

#include "core/DragAndDropVantor.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdl/InputRecording.h"
#include "platform/services/Random.h"
#include "tests/support/TestEngine.h"

using namespace nook;

namespace {

constexpr int kFramesPerRun = 3000;  // shared by all scenes, so more rooms do not slow the suite
constexpr int kLeastPerScene = 150;

struct Outcome {
  std::string digest;
  int framesHolding = 0;  // frames in which a drag controller held something
  std::vector<std::string> errors;
};

class Monkey : public test::EngineTest {
 protected:
  // One whole run from a fresh engine and an empty data folder.
  Outcome play(std::uint64_t seed) {
    log::clearCaptured();
    const auto data = dataDir / ("run-" + std::to_string(runs_++));
    std::filesystem::create_directories(data);
    options.dataDir = data.string();
    options.seed = seed;
    restartEngine();

    Outcome out;
    Random monkey(seed);
    const auto scenes = engine->loader().sceneNames();
    const int perScene = std::max(kLeastPerScene, kFramesPerRun / static_cast<int>(std::max<size_t>(1, scenes.size())));
    for (const auto& scene : scenes) {
      auto errors = engine->loadSceneNow(scene);
      EXPECT_TRUE(errors.empty()) << scene;
      for (int frame = 0; frame < perScene;) frame += gesture(monkey, out);
      InputSystem::current()->release();
      step();
    }
    out.digest = stateDigest(*engine);
    for (auto& line : log::captured())
      if (line.level == LogLevel::Error) out.errors.push_back(line.text);
    return out;
  }

 private:
  static glm::vec2 anywhere(Random& r) { return {r.Range(-950.0f, 950.0f), r.Range(-530.0f, 530.0f)}; }

  void frameCounting(Outcome& out) {
    step();
    if (auto* drag = DragAndDropVantor::Instance(); drag && drag->draggedObject) ++out.framesHolding;
  }

  // One gesture; returns the frames it took.
  int gesture(Random& r, Outcome& out) {
    InputSystem& input = *InputSystem::current();
    const float kind = r.value();
    int frames = 0;
    auto run = [&](int n) {
      for (int i = 0; i < n; ++i, ++frames) frameCounting(out);
    };
    if (kind < 0.35f) {  // a tap, quick or held a moment
      input.press(anywhere(r));
      run(r.Range(1, 12));
      input.release();
      run(r.Range(1, 20));
    } else if (kind < 0.85f) {  // a drag along a few random points
      glm::vec2 p = anywhere(r);
      input.press(p);
      run(r.Range(1, 4));
      for (int leg = r.Range(1, 4); leg > 0; --leg) {
        const glm::vec2 to = anywhere(r);
        const int steps = r.Range(4, 30);
        for (int i = 1; i <= steps; ++i) {
          input.move(p + (to - p) * (static_cast<float>(i) / static_cast<float>(steps)));
          run(1);
        }
        p = to;
      }
      input.release();
      run(r.Range(1, 30));
    } else if (kind < 0.9f) {  // the back key
      input.releaseKey("back");
      run(r.Range(1, 20));
    } else {  // hands off for a while
      run(r.Range(10, 90));
    }
    return frames;
  }

  int runs_ = 0;
};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace

TEST_F(Monkey, RandomPlayAcrossEverySceneLogsNoErrorAndRepeatsWithItsSeed) {
  const Outcome first = play(20261223);
  EXPECT_TRUE(first.errors.empty()) << joined(first.errors);
  EXPECT_GT(first.framesHolding, 0);  // the monkey's fingers reached the game

  const Outcome again = play(20261223);
  EXPECT_EQ(again.digest, first.digest);
  EXPECT_EQ(again.framesHolding, first.framesHolding);
}
