// Name-based calls carry bools, and operations of one name are told apart by the kind of argument
// they are given: in bindings, messages, delayed calls and animation events; the content check
// refuses a binding that none of them takes.
#include "platform/scene/SceneLoader.h"
#include "tests/platform/scene/Probes.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

// A dressing-room stand-in: one operation name taking a garment object or an outfit index.
class Wardrobe : public Component {
 public:
  // Each operation appends one line, so the tests can compare the whole list and catch a missing,
  // extra or misordered call.
  std::vector<std::string> seen;
  std::vector<Binding> calls;
  // Starts true while the content in load() says false, so reading false after a load shows the
  // field was filled from content.
  bool lights = true;

  void ChangeDress(SceneObject* garment) { seen.push_back("garment " + (garment ? garment->name() : "none")); }
  // Has its own C++ name so that its address can be taken without a cast; describe() gives it the
  // same operation name as the one above.
  void ChangeDressByIndex(int outfit) { seen.push_back("outfit " + std::to_string(outfit)); }
  void SetLights(bool on) {
    lights = on;
    seen.push_back(on ? "lights on" : "lights off");
  }
  void RunCalls() {
    for (auto& b : calls) b.invoke();
  }

  static void describe(TypeBuilder<Wardrobe>& t) {
    // Two entries share the name "ChangeDress" and differ only in parameter type; the expected
    // error texts name the kinds in this order, object then int.
    t.field("calls", &Wardrobe::calls)
        .field("lights", &Wardrobe::lights)
        .op("ChangeDress", &Wardrobe::ChangeDress)
        .op("ChangeDress", &Wardrobe::ChangeDressByIndex)
        .op("SetLights", &Wardrobe::SetLights);
  }
};

class Arguments : public EngineTest {
 protected:
  // The type goes into the registry first, since the content in load() refers to it by name.
  void SetUp() override {
    TypeRegistry::instance().add<Wardrobe>("Wardrobe");
    EngineTest::SetUp();
  }
  // Splices `calls` between the brackets of a JSON array: an empty string gives no bindings,
  // several need their own commas. Stand comes second, so errors about it begin with /objects/1.
  LoadResult load(const std::string& calls) {
    return engine->loader().loadSceneText(
        R"({"objects": [{"name": "Shirt", "id": "shirt"},
                        {"name": "Stand", "id": "stand", "components": [{"type": "Wardrobe", "lights": false, "calls": [)" +
            calls + "]}]}]}",
        "stand.json");
  }
  // EXPECT does not stop the test, so a failed load is reported with its first error and the
  // install still goes ahead.
  Wardrobe& install(const std::string& calls) {
    auto r = load(calls);
    EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
    engine->installScene("Stand", std::move(r.roots));
    step();
    return *obj("Stand").getComponent<Wardrobe>();
  }
};

}  // namespace

TEST_F(Arguments, BindingsReachTheOperationTakingTheirArgumentsKind) {
  // A whole float such as 3.0 goes to the int operation and arrives as 3; 2.5 is refused in a
  // later test.
  Wardrobe& w = install(R"(
    {"target": {"ref": "stand"}, "component": "Wardrobe", "op": "SetLights", "arg": true},
    {"target": {"ref": "stand"}, "component": "Wardrobe", "op": "ChangeDress", "arg": {"ref": "shirt"}},
    {"target": {"ref": "stand"}, "component": "Wardrobe", "op": "ChangeDress", "arg": 2},
    {"target": {"ref": "stand"}, "component": "Wardrobe", "op": "ChangeDress", "arg": 3.0},
    {"target": {"ref": "stand"}, "component": "Wardrobe", "op": "SetLights", "arg": false})");
  EXPECT_FALSE(w.lights);  // a bool field from content
  w.RunCalls();
  EXPECT_EQ(w.seen, (std::vector<std::string>{"lights on", "garment Shirt", "outfit 2", "outfit 3", "lights off"}));
}

TEST_F(Arguments, MessagesAndDelayedCallsChooseByKindToo) {
  Wardrobe& w = install("");
  SceneObject& stand = obj("Stand");
  EXPECT_EQ(stand.sendMessage("ChangeDress", ObjectRef(&obj("Shirt"))), 1);
  EXPECT_EQ(stand.sendMessage("ChangeDress", 4), 1);
  EXPECT_EQ(stand.sendMessage("SetLights", true), 1);
  EXPECT_EQ(stand.sendMessage("SetLights", 1), 0);           // an int is not a bool
  EXPECT_EQ(stand.sendMessage("ChangeDress", "blue"), 0);    // nor a string a garment or an index
  EXPECT_TRUE(w.call("ChangeDress", 5));
  // Sets the lights on directly, so the false checked at the end can only come from the delayed
  // call.
  w.SetLights(true);
  w.invoke("SetLights", 0.1f);  // a delayed call carries nothing: the bool reads false
  // 0.2 s is enough to pass the 0.1 s delay.
  runFor(0.2);
  // Six accepted calls leave six entries; the two refused messages leave none.
  EXPECT_EQ(w.seen, (std::vector<std::string>{"garment Shirt", "outfit 4", "lights on", "outfit 5", "lights on",
                                              "lights off"}));
  EXPECT_FALSE(w.lights);
}

TEST_F(Arguments, TheContentCheckRefusesABindingNoOperationTakes) {
  struct Case {
    // Raw JSON text pasted into the binding, which is why the string case carries its own quotes.
    const char* arg;
    const char* error;
  } cases[] = {
      {R"("blue")", "Wardrobe.ChangeDress takes object or int, not string"},
      {"true", "Wardrobe.ChangeDress takes object or int, not bool"},
      {"2.5", "Wardrobe.ChangeDress takes object or int, not float"},
  };
  for (auto& c : cases) {
    auto r = load(std::string(R"({"target": {"ref": "stand"}, "component": "Wardrobe", "op": "ChangeDress", "arg": )") +
                  c.arg + "}");
    // ASSERT, because the next line reads errors[0], which an empty list does not have.
    ASSERT_EQ(r.errors.size(), 1u) << c.arg;
    EXPECT_EQ(r.errors[0], std::string("stand.json: /objects/1/components/0/calls/0/arg: ") + c.error);
  }
  auto r = load(R"({"target": {"ref": "stand"}, "component": "Wardrobe", "op": "SetLights", "arg": 1})");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0], "stand.json: /objects/1/components/0/calls/0/arg: Wardrobe.SetLights takes bool, not int");
}

TEST_F(Arguments, AMessageOfTheRightNameButTheWrongKindIsLoggedWithWhatItTakes) {
  install("");
  SceneObject& stand = obj("Stand");
  struct Case {
    const char* op;
    Arg arg;
    const char* error;  // "" when nothing is wrong
  };
  const Case cases[] = {
      {"SetLights", Arg(1), "message \"SetLights\" to \"Stand\": Wardrobe.SetLights takes bool, not int"},
      {"ChangeDress", Arg(std::string("blue")),
       "message \"ChangeDress\" to \"Stand\": Wardrobe.ChangeDress takes object or int, not string"},
      {"ChangeDress", Arg(2), ""},
      {"NoSuchOperation", Arg(1), ""},  // a message nobody here takes is for others: no complaint
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // Without this, errors logged for an earlier case would be counted again in the next one.
    log::clearCaptured();
    stand.sendMessage(c.op, c.arg);
    std::vector<std::string> errors;
    for (auto& l : log::captured())
      if (l.level == LogLevel::Error) errors.push_back(l.text);
    // An empty `error` has the terminator as its first character, so the expected list is empty;
    // otherwise exactly one error with this text must be logged.
    EXPECT_EQ(errors, *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
  }
}
