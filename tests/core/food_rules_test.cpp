// The play core's content rule for food, as the content check reports it: what is tagged "CanEat"
// carries its bite animation and the DestroyEatable that ends it, in scenes and in templates.
#include "platform/scene/SceneLoader.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {
class FoodContentRules : public EngineTest {
 protected:
  void SetUp() override {
    options.contentDir = fixturePath("foodcontent");
    EngineTest::SetUp();
  }
};
}  // namespace

TEST_F(FoodContentRules, FoodWithoutItsBitesOrItsEndIsReported) {
  const std::string rule = ": food (\"CanEat\") needs an Animator with its bites and a DestroyEatable, or held to "
                           "a mouth it is never eaten";
  EXPECT_EQ(engine->loader().checkAll(), (std::vector<std::string>{
                                             "foodcontent/scenes/Table.json: Table/Plum" + rule,
                                             "foodcontent/scenes/Table.json: Table/Toast" + rule,
                                             "foodcontent/templates/Crust.json: Crust" + rule,
                                         }));
}
