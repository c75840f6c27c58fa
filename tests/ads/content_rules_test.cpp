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
  ASSERT_EQ(problems.size(), 5u) << all;
  EXPECT_NE(all.find("RoomA.json: Popup: the confirmation popup must be authored active"), std::string::npos)
      << all;
  EXPECT_NE(all.find("RoomB.json: Item/SharedLock: lock name \"SharedLock\" is also a lock in "),
            std::string::npos)
      << all;
  EXPECT_EQ(all.find("OwnLock"), std::string::npos) << all;
  // Asking first with no popup to ask with: a tap would do nothing. The lock and the video button
  // name none; the second lock names an object that is no popup; the plain lock asks nothing.
  for (const char* where :
       {"RoomC.json: /objects/0/children/0/components/0/confirmationPopup: showPopup is set but no "
        "confirmation popup is named",
        "RoomC.json: /objects/1/components/0/confirmationPopup: showPopup is set but no confirmation popup is named",
        "RoomC.json: /objects/0/children/1/components/0/confirmationPopup: \"Plain\" is no confirmation popup"})
    EXPECT_NE(all.find(where), std::string::npos) << where << "\n" << all;
  EXPECT_EQ(all.find("/objects/0/children/2/"), std::string::npos) << all;
}
