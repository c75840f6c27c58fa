#pragma once
// A headless engine for tests: fixed frame time, seeded, a temporary data directory, captured log.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"

namespace nook::test {

std::string fixturePath(const std::string& relative);  // tests/fixtures/<relative>
std::string sourcePath(const std::string& relative);   // <tree>/<relative>

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Options before the engine starts; call from a test's own SetUp before EngineTest::SetUp.
  EngineOptions options;
  std::unique_ptr<Engine> engine;
  std::filesystem::path dataDir;

  void restartEngine();
  void installDecoder();
  // Loads tests/fixtures/<name>.json as the active scene; fails the test on problems.
  void loadFixture(const std::string& name);
  SceneObject& obj(const std::string& name);  // find by name (active) or fail
  void step(int frames = 1) { engine->step(frames); }
  void runFor(double seconds) { engine->runFor(seconds); }
};

}  // namespace nook::test
