// Rooms kept as left, down to the field kinds: every kind a component describes is written and read
// back (numbers, words, enums, vectors, colours, arguments, sprites, lists, records, references to
// objects and components of the room), objects keep their parents and sibling places, and a copy made
// in play comes back with its references pointing where they pointed; a number gone bad in play is
// never written.
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/scene/TypeInfo.h"
#include "platform/store/RoomSaves.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

// Takes a room through rounds of leaving and returning, and compares what comes back with what was
// set. A test-only component, Keepsake, carries members of many field kinds; the fixture registers
// it, loads the room that holds some, and finds objects by path. Each test changes live objects,
// loads another scene so that the room is written, then opens the room again. Everything is looked
// up afresh after that, because references taken before belong to the earlier visit. The last test
// also reads the save file between the two loads.
enum class Mood { Calm = 0, Busy = 2 };
// The parameter is unnamed and only selects the overload by type. Busy stands at index 1 but has
// the value 2, so mixing up list index and enum value somewhere on the way would show when mood is
// compared.
constexpr std::array<Mood, 2> enumValues(Mood) { return {Mood::Calm, Mood::Busy}; }

struct Spot {
  glm::vec2 at{0.0f};
  int n = 0;
  static void describe(RecordBuilder<Spot>& r) { r.field("at", &Spot::at).field("n", &Spot::n); }
};

class Keepsake : public Component {
 public:
  bool flag = false;
  int count = 0;
  float amount = 0.0f;
  Mood mood = Mood::Calm;
  std::string words;
  glm::vec2 v2{0.0f};
  glm::vec3 v3{0.0f};
  Color tint;
  Arg arg;
  ObjectRef place;
  // No test assigns this one: A's handle to B's Keepsake comes from the room itself and must
  // survive the round trip.
  Handle<Keepsake> partner;
  SpriteRef picture;
  std::vector<int> list;
  std::vector<ObjectRef> refs;
  Spot spot;
  static void describe(TypeBuilder<Keepsake>& t) {
    using K = Keepsake;
    t.field("flag", &K::flag).field("count", &K::count).field("amount", &K::amount).field("mood", &K::mood);
    t.field("words", &K::words).field("v2", &K::v2).field("v3", &K::v3).field("tint", &K::tint);
    t.field("arg", &K::arg).field("place", &K::place).field("partner", &K::partner);
    t.field("picture", &K::picture).field("list", &K::list).field("refs", &K::refs).field("spot", &K::spot);
  }
};

class KeptFields : public EngineTest {
 protected:
  // The setting goes into options before the base SetUp runs, and Keepsake is registered before
  // open(), since the room being loaded already contains components of that type.
  void SetUp() override {
    options.settings.set(rooms::kKeepSetting, true);
    EngineTest::SetUp();
    TypeRegistry::instance().add<Keepsake>("Keepsake");
    open();
  }
  void open() {
    loadFixture("scenes/store/KeptRoom");
    step(2);
  }
  void leaveAndComeBack() {
    loadFixture("scenes/store/Elsewhere");
    step();
    open();
  }
  // Splits the path at the root's name: for "Shelf/Slot" the root "Shelf" matches as a prefix, and
  // substr(6) leaves "Slot" for findChild. A path that leads nowhere throws, so callers never get
  // a null reference.
  SceneObject& at(const std::string& path) {
    SceneObject* o = nullptr;
    for (auto& r : engine->activeScene().roots())
      if (path.rfind(r->name(), 0) == 0)
        o = path == r->name() ? r.get() : r->findChild(path.substr(r->name().size() + 1));
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  Keepsake& keepsake(const std::string& path) { return *at(path).getComponent<Keepsake>(); }
};

TEST_F(KeptFields, EveryFieldKindIsWrittenAndReadBack) {
  Keepsake& a = keepsake("A");
  a.flag = true;
  a.count = -42;
  a.amount = 1.25f;
  a.mood = Mood::Busy;
  a.words = "a \"quoted\" word";
  a.v2 = {3.5f, -1.0f};
  a.v3 = {1.0f, 2.0f, 3.0f};
  a.tint = Color{0.25f, 0.5f, 0.75f, 0.5f};
  a.arg = 2.0f;  // a whole float stays a float
  a.place = ObjectRef(&at("Shelf/Slot"));
  a.picture = engine->assets().sprite("Chair");
  a.list = {3, 1, 2};
  a.refs = {ObjectRef(&at("Shelf")), ObjectRef(&at("B"))};
  a.spot = Spot{{7.0f, 8.0f}, 9};
  // The second "Slot" is named apart from the first.
  keepsake("B").place = ObjectRef(at("Shelf").child(1));
  ASSERT_TRUE(engine->assets().sprite("Chair"));

  leaveAndComeBack();
  Keepsake& back = keepsake("A");
  EXPECT_TRUE(back.flag);
  EXPECT_EQ(back.count, -42);
  EXPECT_EQ(back.amount, 1.25f);
  EXPECT_EQ(back.mood, Mood::Busy);
  EXPECT_EQ(back.words, "a \"quoted\" word");
  EXPECT_EQ(back.v2, glm::vec2(3.5f, -1.0f));
  EXPECT_EQ(back.v3, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(back.tint, (Color{0.25f, 0.5f, 0.75f, 0.5f}));
  // Checked fatally first, because std::get throws when the variant holds another type, such as an
  // int 2.
  ASSERT_EQ(argKind(back.arg), ArgKind::Float);
  EXPECT_EQ(std::get<float>(back.arg), 2.0f);
  EXPECT_EQ(back.place.get(), at("Shelf").child(0));
  ASSERT_TRUE(back.picture);
  EXPECT_EQ(back.picture->name, "Chair");
  EXPECT_EQ(back.list, (std::vector<int>{3, 1, 2}));
  ASSERT_EQ(back.refs.size(), 2u);
  EXPECT_EQ(back.refs[0].get(), &at("Shelf"));
  EXPECT_EQ(back.refs[1].get(), &at("B"));
  EXPECT_EQ(back.spot.at, glm::vec2(7.0f, 8.0f));
  EXPECT_EQ(back.spot.n, 9);
  EXPECT_EQ(back.partner.get(), &keepsake("B"));  // as shipped, untouched
  EXPECT_EQ(keepsake("B").place.get(), at("Shelf").child(1));
}

TEST_F(KeptFields, PlacesAndACopyMadeInPlayComeBack) {
  SceneObject& b = at("B");
  b.setParent(&at("Shelf"), false);
  // Shelf held Slot, Slot and now B; moving B to the front gives B, Slot, Slot. From here child(1)
  // is the first Slot and child(2) the second, which is how the lines below and the checks after
  // the return count them.
  b.setSiblingIndex(0);
  b.setLocalPosition({10.0f, 20.0f, 0.0f});
  at("Shelf").child(1)->setActive(false);
  SceneObject* copy = engine->instantiate(at("A"), at("Shelf").child(2));
  copy->setName("CopyOfA");
  copy->getComponent<Keepsake>()->count = 5;
  keepsake("A").place = ObjectRef(copy);  // a reference into what play made
  // Done after the copy was made, so the copy has a Keepsake of its own and only A comes back
  // without one.
  at("A").getComponent<Keepsake>()->destroy();
  step();

  leaveAndComeBack();
  SceneObject& shelf = at("Shelf");
  ASSERT_EQ(shelf.childCount(), 3u);
  EXPECT_EQ(shelf.child(0)->name(), "B");
  EXPECT_EQ(shelf.child(0)->localPosition(), glm::vec3(10.0f, 20.0f, 0.0f));
  EXPECT_FALSE(shelf.child(1)->activeSelf());
  SceneObject* slot = shelf.child(2);
  ASSERT_EQ(slot->childCount(), 1u);
  SceneObject& made = *slot->child(0);
  EXPECT_EQ(made.name(), "CopyOfA");
  ASSERT_NE(made.getComponent<Keepsake>(), nullptr);
  EXPECT_EQ(made.getComponent<Keepsake>()->count, 5);
  // The copy inherited A's reference to B, an object outside what was copied, and it must still
  // find B at its new place under Shelf.
  EXPECT_EQ(made.getComponent<Keepsake>()->partner.get(), shelf.child(0)->getComponent<Keepsake>());
  EXPECT_EQ(at("A").getComponent<Keepsake>(), nullptr);  // its keepsake was taken off in play
}

// Every number in the save reads back: no null where a number or a vector was, nothing far off.
void expectOnlyFitNumbers(const nlohmann::json& j, const std::string& where) {
  // Integers are not bounded here. The limit catches finite but absurd values such as 1e30, while
  // ordinary places like 10 or 20 pass.
  if (j.is_number_float()) {
    EXPECT_LT(std::fabs(j.get<double>()), 1e6) << where;
  }
  if (j.is_array())
    for (size_t i = 0; i < j.size(); ++i) {
      // The JSON library writes NaN and infinity as null, so a null element is the trace a bad
      // number would leave in the file.
      EXPECT_FALSE(j[i].is_null()) << where << "/" << i;
      expectOnlyFitNumbers(j[i], where + "/" + std::to_string(i));
    }
  if (j.is_object())
    for (auto& [k, v] : j.items()) {
      if (k == "position" || k == "rotation" || k == "scale" || k == "size") {
        EXPECT_FALSE(v.is_null()) << where << "/" << k;
      }
      expectOnlyFitNumbers(v, where + "/" + k);
    }
}

TEST_F(KeptFields, ANumberGoneBadInPlayKeepsTheLastOneThatFitAndTheRestIsKept) {
  // This first round trip puts a good position for B into the save, so that the second visit
  // starts from a value that differs from the shipped one.
  at("B").setLocalPosition({10.0f, 20.0f, 0.0f});
  leaveAndComeBack();
  ASSERT_EQ(at("B").localPosition(), glm::vec3(10.0f, 20.0f, 0.0f));

  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // One bad component discards the whole vector: the position returns as (10, 20, 0), and the 5
  // set here is not merged into it.
  at("B").setLocalPosition({nan, 5.0f, 0.0f});     // kept as the visit began
  at("A").setLocalScale({inf, 1.0f, 1.0f});        // as the room ships
  // Finite, yet too far off to be kept, so a test for NaN and infinity alone would not be enough.
  at("Shelf").setLocalPosition({1e30f, 0.0f, 0.0f});
  keepsake("A").amount = nan;
  keepsake("A").count = 7;  // and what is fine still counts
  SceneObject* copy = engine->instantiate(at("A"), at("Shelf").child(0));
  copy->setName("Flung");
  copy->setLocalPosition({0.0f, inf, 0.0f});  // made in play: no place to fall back to
  copy->setLocalScale({2.0f, 2.0f, 1.0f});
  // Only the leaving half of leaveAndComeBack(), so the file can be examined before the room is
  // opened again.
  loadFixture("scenes/store/Elsewhere");
  step();

  std::ifstream in(dataDir / RoomSaves::fileOf("scenes/store/KeptRoom"));
  // With exceptions turned off, text that does not parse yields a discarded value, which is no
  // object and fails the assertion below.
  nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(save.is_object());
  expectOnlyFitNumbers(save, "save");
  // Emptied so that the loop below judges only what reopening the room logs.
  log::clearCaptured();
  open();
  for (auto& l : log::captured()) EXPECT_LT(l.level, LogLevel::Warning) << l.text;
  EXPECT_EQ(at("B").localPosition(), glm::vec3(10.0f, 20.0f, 0.0f));
  EXPECT_EQ(at("A").localScale(), glm::vec3(1.0f));
  EXPECT_EQ(at("Shelf").localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(keepsake("A").count, 7);
  // The bad amount falls back alone; count, in the same component, keeps its 7.
  EXPECT_EQ(keepsake("A").amount, 0.0f);
  SceneObject* flung = at("Shelf").child(0)->findChild("Flung");
  ASSERT_NE(flung, nullptr);
  EXPECT_EQ(flung->localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(flung->localScale(), glm::vec3(2.0f, 2.0f, 1.0f));
}

}  // namespace
