// The ad layer's content rules, as the content check reports them.
#include "platform/scene/SceneLoader.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {
// The content directory is chosen before the base SetUp so that the engine opens the fixture
// content.
class AdContentRules : public EngineTest {
 protected:
  void SetUp() override {
    options.contentDir = fixturePath("adscontent");
    EngineTest::SetUp();
  }
};
}  // namespace

TEST_F(AdContentRules, ALockNameUsedInTwoScenesAndAnInactivePopupAreReported) {
  auto problems = engine->loader().checkAll();
  std::string all;
  for (auto& p : problems) all += p + "\n";
  // The exact count rules out further reports, and searching the joined text keeps the test
  // independent of their order.
  ASSERT_EQ(problems.size(), 2u) << all;
  EXPECT_NE(all.find("RoomA.json: Popup: the confirmation popup must be authored active"), std::string::npos)
      << all;
  EXPECT_NE(all.find("RoomB.json: Item/SharedLock: lock name \"SharedLock\" is also a lock in "),
            std::string::npos)
      << all;
  // The control case: a lock name that must not be reported.
  EXPECT_EQ(all.find("OwnLock"), std::string::npos) << all;
}
