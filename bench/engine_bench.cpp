// Frame cost as the object count grows, and the cost of loading a scene.
#include <benchmark/benchmark.h>

#include "app/registry/GameTypes.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeInfo.h"

using namespace nook;

namespace {
class Spinner : public Component {
 public:
  float angle = 0.0f;
  void update() override {
    angle += 90.0f * Time::deltaTime();
    object().setLocalEulerAngles({0, 0, angle});
  }
  static void describe(TypeBuilder<Spinner>& t) { t.field("angle", &Spinner::angle); }
};

void BM_FrameWithObjects(benchmark::State& state) {
  registerGameTypes();
  TypeRegistry::instance().add<Spinner>("Spinner");
  log::setConsoleLevel(LogLevel::Error);
  Engine engine;
  auto* root = engine.createObject("Root");
  for (int i = 0; i < state.range(0); ++i) {
    auto* o = engine.createObject("Item" + std::to_string(i), root);
    o->addComponent<Spinner>();
    engine.createObject("Child", o);
  }
  engine.step();
  for (auto _ : state) engine.step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithObjects)->Arg(100)->Arg(1000)->Arg(5000);

void BM_LoadEveryScene(benchmark::State& state) {
  registerGameTypes();
  log::setConsoleLevel(LogLevel::Error);
  Engine engine;
  auto names = engine.loader().sceneNames();
  for (auto _ : state)
    for (auto& n : names) benchmark::DoNotOptimize(engine.loader().loadScene(n));
  state.SetLabel(std::to_string(names.size()) + " scenes");
}
BENCHMARK(BM_LoadEveryScene);
}  // namespace

namespace {
// A real room: the Playroom with its characters, physics and panel, while a finger drags a prop.
void BM_PlayroomFrame(benchmark::State& state) {
  registerGameTypes();
  log::setConsoleLevel(LogLevel::Error);
  EngineOptions options;
  options.seed = 1;
  Engine engine(options);
  if (!engine.loadSceneNow("Playroom").empty()) {
    state.SkipWithError("the Playroom did not load");
    return;
  }
  engine.step(10);
  for (auto _ : state) engine.step();
  size_t objects = 0;
  engine.forEachObject([&](SceneObject&) { ++objects; });
  state.SetLabel(std::to_string(objects) + " objects");
}
BENCHMARK(BM_PlayroomFrame);

// Loading and starting a real scene: build, activate, first frame.
void BM_StartScene(benchmark::State& state, const char* scene) {
  registerGameTypes();
  log::setConsoleLevel(LogLevel::Error);
  Engine engine;
  engine.loadSceneNow(scene);  // warm the template and asset caches, as a second visit would be
  for (auto _ : state) {
    engine.loadSceneNow(scene);
    engine.step();
  }
}
BENCHMARK_CAPTURE(BM_StartScene, MainMenu, "1.MainMenu");
BENCHMARK_CAPTURE(BM_StartScene, Selection, "2.Selection");
BENCHMARK_CAPTURE(BM_StartScene, Playroom, "Playroom");
}  // namespace
