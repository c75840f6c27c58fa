// The shipped content loads without a single problem.
#include "platform/scene/SceneLoader.h"
#include "tests/support/TestEngine.h"

using namespace nook;

namespace {
class ShippedContent : public test::EngineTest {};
}  // namespace

TEST_F(ShippedContent, EverySceneAndTemplateLoads) {
  auto problems = engine->loader().checkAll();
  std::string all;
  for (auto& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
  EXPECT_FALSE(engine->loader().sceneNames().empty());
}
