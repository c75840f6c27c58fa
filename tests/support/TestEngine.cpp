/*
 * Gives each test its own engine and temporary data directory. Setup registers the game's types
 * before the engine is built from the options, and teardown destroys the engine before it drops
 * temporary types and deletes the directory. Scenes loaded from fixtures are installed in that
 * engine, where objects are then found by name.
 */
#include "tests/support/TestEngine.h"

#include <unistd.h>

#include <random>

#include "app/registry/GameTypes.h"
#include "platform/media/ImageLoading.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeInfo.h"
#include "platform/sdl/SdlImageDecoder.h"

namespace nook::test {

std::string fixturePath(const std::string& relative) {
  return std::string(NOOK_TEST_DIR) + "/fixtures/" + relative;
}
std::string sourcePath(const std::string& relative) { return std::string(NOOK_SOURCE_DIR) + "/" + relative; }

void EngineTest::SetUp() {
  log::clearCaptured();
  registerGameTypes();
  std::random_device rd;
  dataDir = std::filesystem::temp_directory_path() /
            ("nookville-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(dataDir);
  // Values a test has already set are kept. The default seed is fixed so that runs repeat.
  if (options.dataDir.empty()) options.dataDir = dataDir.string();
  if (options.seed == 0) options.seed = 12345;
  engine = std::make_unique<Engine>(options);
  installDecoder();
}

// Pictures are decoded as the game's front end decodes them, without drawing anything.
void EngineTest::installDecoder() {
  if (auto* images = engine->system<ImageLoading>()) images->setDecoder(std::make_shared<SdlImageDecoder>());
}

void EngineTest::TearDown() {
  engine.reset();
  TypeRegistry::instance().forgetTemporaryTypes();  // a test's probe types never reach the next test
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

void EngineTest::restartEngine() {
  // The old engine is destroyed before the new one is built, so the two never share the data
  // directory. Options are unchanged, so the new engine starts on the files the old one left.
  engine.reset();
  engine = std::make_unique<Engine>(options);
  installDecoder();
}

void EngineTest::loadFixture(const std::string& name) {
  auto r = engine->loader().loadSceneFile(fixturePath(name + ".json"));
  // The lambda runs only on failure and joins the loader's errors into one message.
  ASSERT_TRUE(r.ok()) << [&] {
    std::string all;
    for (auto& e : r.errors) all += e + "\n";
    return all;
  }();
  engine->installScene(name, std::move(r.roots));
}

SceneObject& EngineTest::obj(const std::string& name) {
  SceneObject* o = engine->find(name);
  if (!o) throw std::runtime_error("no active object named \"" + name + "\"");
  return *o;
}

}  // namespace nook::test
