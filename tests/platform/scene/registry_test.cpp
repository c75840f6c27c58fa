/*
 * Checks how long component types stay in the shared TypeRegistry and which changes it refuses. A
 * type added by a test is temporary and must be gone by the next one, while the game's own types
 * are permanent. The loader finds component types by name in the same registry, so a forgotten
 * type shows up there as a load error.
 */
#include <stdexcept>

#include "core/DragAndDropVantor.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

struct LeakProbe : Component {
  int taps = 0;
  void Tap() { ++taps; }
  static void describe(TypeBuilder<LeakProbe>& t) {
    t.field("taps", &LeakProbe::taps).op("Tap", &LeakProbe::Tap);
  }
};
struct OtherProbe : Component {};

const char* kProbeScene = R"({"objects": [{"name": "P", "components": [{"type": "LeakProbe", "taps": 2}]}]})";

using Registry = EngineTest;

// The two tests run in this order: the first leaves its probe behind, the second must not see it.
TEST_F(Registry, AProbeTypeRegisteredInATest) {
  TypeRegistry::instance().add<LeakProbe>("LeakProbe");
  auto r = engine->loader().loadSceneText(kProbeScene, "probe.json");
  ASSERT_TRUE(r.ok());
  engine->installScene("Probe", std::move(r.roots));
  // The scene text sets taps to 2, so one Tap gives 3; a probe built without its saved field would
  // end at 1.
  obj("P").sendMessage(&LeakProbe::Tap);
  EXPECT_EQ(obj("P").getComponent<LeakProbe>()->taps, 3);
}

TEST_F(Registry, IsGoneInTheNextWhileTheGameTypesStay) {
  auto& types = TypeRegistry::instance();
  EXPECT_EQ(types.find("LeakProbe"), nullptr);
  EXPECT_EQ(types.operationName(MemberKey::of(&LeakProbe::Tap)), nullptr);
  auto r = engine->loader().loadSceneText(kProbeScene, "probe.json");
  // Ends the test if there is no error, because the next line reads errors[0].
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("unknown component type \"LeakProbe\""), std::string::npos) << r.errors[0];
  for (const char* name : {"Image", "DragAndDropVantor"}) {
    const TypeInfo* t = types.find(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_TRUE(types.isPermanent(*t)) << name;
  }
  EXPECT_NE(types.operationName(MemberKey::of(&Image::setNativeSize)), nullptr);
}

TEST_F(Registry, ForgettingIsRefusedWhileAnEngineRunsAndNamesStayOneType) {
  auto& types = TypeRegistry::instance();
  types.add<LeakProbe>("LeakProbe");
  EXPECT_THROW(types.forgetTemporaryTypes(), std::logic_error);
  EXPECT_NE(types.find("LeakProbe"), nullptr);
  EXPECT_THROW(types.add<OtherProbe>("LeakProbe"), std::logic_error);  // the name is the first type's
  EXPECT_THROW(types.add<LeakProbe>("Leak"), std::logic_error);        // and a type has one name
  // The engine has to go first: the same call threw above while it was running.
  engine.reset();
  types.forgetTemporaryTypes();
  EXPECT_EQ(types.find("LeakProbe"), nullptr);
  EXPECT_NE(types.find("Image"), nullptr);
}

}  // namespace
