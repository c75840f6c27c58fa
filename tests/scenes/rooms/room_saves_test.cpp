// Rooms kept as left, played in the shipped kitchen: a child seated on the chair is still seated
// after going home and after a restart; tidy up (behind the parental gate) puts the kitchen back as
// it ships; a save for an older kitchen file brings back what fits; a damaged save is set aside; and
// with the parents' corner's toggle off nothing is written at all.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/DragAndDropVantor.h"
#include "core/characters/NookvilleCharacters.h"
#include "platform/assets/Assets.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/Device.h"
#include "platform/services/ParentalGate.h"
#include "platform/services/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/RoomSaves.h"
#include "platform/ui/Image.h"
#include "scenes/kitchen/Kitchen.h"
#include "tests/support/RoomTest.h"

using namespace nook;
using namespace nook::test;
namespace fs = std::filesystem;

namespace {

class KeptKitchen : public RoomTest {
 protected:
  bool keep = true;
  void SetUp() override {
    options.settings.set(rooms::kKeepSetting, keep);
    EngineTest::SetUp();
    openKitchen();
  }
  void openKitchen() {
    // The toy and the car are open already (their locks are tested with the ad layer).
    Device::current().store().setInt("KitchenToyLock", 1);
    Device::current().store().setInt("KitchenCarLock", 2);
    ASSERT_TRUE(engine->loadSceneNow("4.Kitchen").empty());
    step(2);
  }
  void restart() {
    restartEngine();
    openKitchen();
  }
  void goHomeAndBack() {
    tap("HomeButton");
    step();
    ASSERT_EQ(engine->activeSceneName(), "2.Selection");
    ASSERT_TRUE(engine->loadSceneNow("4.Kitchen").empty());
    step(2);
  }
  void drop(glm::vec2 from, glm::vec2 to, double settle = 1.0) {
    carry(from, to);
    input().release();
    step();
    runFor(settle);
  }
  fs::path saveFile() const { return dataDir / RoomSaves::fileOf("4.Kitchen"); }
  nlohmann::json readSave() const {
    std::ifstream in(saveFile());
    return nlohmann::json::parse(in, nullptr, false);
  }
  void leave() {
    ASSERT_TRUE(engine->loadSceneNow("2.Selection").empty());
    step();
  }
  // Written while the kitchen is not on screen (leaving it writes its own save).
  void writeSave(const std::string& text) const {
    fs::create_directories(saveFile().parent_path());
    std::ofstream(saveFile()) << text;
  }
  NookvilleCharacters& boy() { return *obj("Boy1").getComponent<NookvilleCharacters>(); }
  std::string sprite(const Handle<Image>& image) {
    return image && image->sprite ? image->sprite->name : std::string("(none)");
  }
  glm::vec3 seatedAt{0.0f};
  void seatTheBoy() {
    drop(at("Boy1"), at("Chair") + glm::vec2(0.0f, 60.0f));
    ASSERT_TRUE(boy().isSitting);
    seatedAt = obj("Boy1").position();
  }
  // Seated on the kitchen chair as a drop there leaves a child.
  void expectSeated() {
    SceneObject& chair = obj("Chair");
    EXPECT_TRUE(boy().isSitting);
    EXPECT_FALSE(boy().inPanel);
    EXPECT_EQ(boy().TempChair.get(), &chair);
    ASSERT_TRUE(boy().sittingPant);
    EXPECT_EQ(sprite(boy().pant), boy().sittingPant->name);
    EXPECT_FALSE(chair.getComponent<BoxCollider2D>()->enabled());  // the seat is taken
    runFor(1.0);
    EXPECT_LT(glm::distance(obj("Boy1").position(), seatedAt), 0.02f);  // where it was left
  }
  // Back in the panel, as the kitchen ships.
  void expectInThePanel() {
    EXPECT_FALSE(boy().isSitting);
    EXPECT_TRUE(boy().inPanel);
    EXPECT_EQ(obj("Boy1").parent()->name(), "Content");
    EXPECT_TRUE(obj("Chair").getComponent<BoxCollider2D>()->enabled());
  }
  std::vector<std::string> warnings() {
    std::vector<std::string> out;
    for (auto& l : log::captured())
      if (l.level >= LogLevel::Warning) out.push_back(l.text);
    return out;
  }
  void answerTheGate() {
    ParentalGate& gate = ParentalGate::current();
    ASSERT_TRUE(gate.showing());
    size_t right = 0;
    for (size_t i = 0; i < gate.choices().size(); ++i)
      if (gate.choices()[i] == gate.rightAnswer()) right = i;
    input().press(gate.answerCentre(right));
    runFor(ParentalGate::kHoldSeconds + 0.1);
    input().release();
    step(2);
  }
};

class UnkeptKitchen : public KeptKitchen {
 protected:
  void SetUp() override {
    keep = false;
    KeptKitchen::SetUp();
  }
};

TEST_F(KeptKitchen, AChildLeftSeatedIsSeatedAfterGoingHomeAndAfterARestart) {
  seatTheBoy();
  expectSeated();
  goHomeAndBack();
  ASSERT_TRUE(fs::exists(saveFile()));
  expectSeated();
  EXPECT_EQ(warnings(), std::vector<std::string>{});

  restart();  // the engine's end writes the room as well
  expectSeated();
  EXPECT_EQ(warnings(), std::vector<std::string>{});
}

TEST_F(KeptKitchen, CutBreadAndWhatWasBinnedStayAsLeft) {
  tap("Loaf");
  ASSERT_EQ(obj("BreadPosition").childCount(), 1u);
  drop(at("BananaPeel"), at("Bin"), 3.0);  // swallowed and gone with the bin's animation
  ASSERT_EQ(engine->find("BananaPeel"), nullptr);
  goHomeAndBack();

  SceneObject& board = obj("BreadPosition");
  ASSERT_EQ(board.childCount(), 1u);  // the slice made in play came back, and only one
  SceneObject& slice = *board.child(0);
  EXPECT_EQ(slice.tag(), "CanEat");
  EXPECT_EQ(obj("Room").getComponent<Kitchen>()->_tempBreadSlice.get(), &slice);
  tap("Loaf");
  EXPECT_EQ(board.childCount(), 1u);  // the kitchen knows its slice is still there
  EXPECT_EQ(engine->find("BananaPeel"), nullptr);
}

// Food left on a shelf is held there again when the kitchen comes back, and let go when taken off.
TEST_F(KeptKitchen, FoodLeftOnAShelfIsHeldThereAgainAndFallsWhenTakenOff) {
  struct Case {
    const char* shelf;
    glm::vec2 above;
    const char* place;  // what the food is put under
  } cases[] = {{"CabinetShelf", {-60.0f, 80.0f}, "Cabinet"}, {"ShelfTop", {0.0f, 70.0f}, "ShelfTop"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shelf);
    drop(at("Cheese"), at(c.shelf) + c.above, 1.5);
    ASSERT_EQ(obj("Cheese").parent(), &obj(c.place));
    goHomeAndBack();
    ASSERT_EQ(obj("Cheese").parent(), &obj(c.place));
    const glm::vec2 resting = at("Cheese");
    runFor(2.0);
    EXPECT_LT(glm::distance(at("Cheese"), resting), 1.0f);
    drop(at("Cheese"), {300.0f, -250.0f}, 2.0);
    EXPECT_FALSE(obj("Cheese").getComponent<Rigidbody2D>()->isKinematic);
    EXPECT_LT(at("Cheese").y, -300.0f) << "it falls to the floor";
  }
}

TEST_F(KeptKitchen, WhatIsOpenChangedFilledOrHeldStaysAsLeft) {
  tap("LeftCupboard");
  tap("Carpet");
  tap("Carpet");
  tap("MilkMachine", {0, 100});
  runFor(2.7);
  seatTheBoy();
  drop(at("Teapot"), at("Boy1"));
  ASSERT_TRUE(boy().itemPicker->enabled());  // in his hand
  struct Look {
    bool open, closed, holding;
    std::string carpet, cup, inHand, shirt;
    int carpetIndex;
    bool operator==(const Look&) const = default;
  };
  auto look = [&] {
    SceneObject& cupboard = obj("LeftCupboard");
    return Look{cupboard.findChild("LeftOpen")->activeSelf(), cupboard.findChild("LeftClose")->activeSelf(),
                boy().itemPicker->enabled(),
                sprite(obj("Carpet").getComponent<Image>()), sprite(obj("Cup").getComponent<Image>()),
                sprite(boy().itemPicker), sprite(boy().shirt),
                obj("Room").getComponent<Kitchen>()->_tempCarpetIndex};
  };
  const Look left = look();
  EXPECT_TRUE(left.open);
  EXPECT_EQ(left.carpet, "Carpet_2");
  EXPECT_EQ(left.cup, "MilkCup_Full");
  goHomeAndBack();
  EXPECT_TRUE(look() == left);
  expectSeated();
}

TEST_F(KeptKitchen, TidyUpAsksAGrownUpThenPutsTheKitchenBackAsItShipsAndDropsTheSave) {
  seatTheBoy();
  goHomeAndBack();
  ASSERT_TRUE(fs::exists(saveFile()));
  SceneObject& button = obj("TidyUpButton");
  EXPECT_TRUE(button.activeInHierarchy());

  tap("TidyUpButton");
  answerTheGate();
  step(2);
  EXPECT_FALSE(fs::exists(saveFile()));
  EXPECT_TRUE(log::contains(LogLevel::Info, "room \"4.Kitchen\" tidied up: it opens as it ships"));
  expectInThePanel();

  goHomeAndBack();  // and it stays tidy
  expectInThePanel();
}

TEST_F(KeptKitchen, ASaveForAnOlderKitchenFileRestoresWhatFitsAndSaysWhatItDropped) {
  seatTheBoy();
  leave();
  nlohmann::json save = readSave();
  ASSERT_TRUE(save.is_object());
  save["version"] = "0000000000000000";
  save["objects"]["Canvas/Room/OldStove"] = {{"active", false}};
  save["objects"]["Canvas/Room/Chair"]["components"].push_back(
      {{"key", "Image"}, {"fields", {{"oldKnob", 3}}}});
  writeSave(save.dump());
  log::clearCaptured();

  ASSERT_TRUE(engine->loadSceneNow("4.Kitchen").empty());
  step(2);
  expectSeated();
  std::vector<std::string> said = warnings();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("room \"4.Kitchen\": the save was made for an older room file"), std::string::npos);
  EXPECT_NE(said[0].find("Canvas/Room/OldStove"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("Image.oldKnob"), std::string::npos) << said[0];
}

TEST_F(KeptKitchen, ADamagedSaveIsSetAsideAndTheKitchenOpensAsItShips) {
  struct Case {
    const char* what;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"cut off while written", "{\"format\": 1, \"version\": \"ab"},
      {"not a room save", "[1, 2, 3]"},
      {"another format", R"({"format": 7, "version": "x", "objects": {}, "gone": [], "made": []})"},
      {"objects that are no list", R"({"format": 1, "version": "x", "objects": [], "gone": [], "made": []})"},
  };
  leave();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dataDir / rooms::kFolder);
    writeSave(c.text);
    log::clearCaptured();
    ASSERT_TRUE(engine->loadSceneNow("4.Kitchen").empty());
    step(2);
    expectInThePanel();
    EXPECT_FALSE(fs::exists(saveFile()));
    fs::path aside = saveFile().string() + ".damaged";
    ASSERT_TRUE(fs::exists(aside));
    std::ifstream in(aside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);  // kept, not deleted
    std::vector<std::string> said = warnings();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("room save \"rooms/4.Kitchen.json\" is damaged"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("set aside as \"rooms/4.Kitchen.json.damaged\""), std::string::npos) << said[0];
    leave();
  }
}

// One object's bad entry (a number out of any room, a null where older games wrote NaN, a broken
// shape) drops that entry alone: the rest of the kitchen comes back, with one warning naming it.
TEST_F(KeptKitchen, ABadEntryIsDroppedAndTheRestOfTheSaveComesBack) {
  struct Case {
    const char* what;
    nlohmann::json frame;  // the picture frame's entry; it also hides the frame, unless dropped
    nlohmann::json made;   // an object made in play, "Ghost"
    const char* said;
  };
  using nlohmann::json;
  const json hidden = {{"active", false}};
  auto frame = [&](const json& more) {
    json entry = hidden;
    entry.update(more);
    return entry;
  };
  const std::vector<Case> cases = {
      {"a place far out of any room", frame({{"position", {1e30, 0, 0}}}), nullptr,
       "Canvas/Room/PictureFrame (\"position\" holds 1e+30, beyond any place in a room)"},
      {"a scale beyond a float", frame({{"scale", {1, 1e39, 1}}}), nullptr, "Canvas/Room/PictureFrame (\"scale\" holds"},
      {"a null for a number", frame({{"position", {0, nullptr, 0}}}), nullptr,
       "Canvas/Room/PictureFrame (\"position\" is not a vector)"},
      {"a rotation of zeros", frame({{"rotation", {0, 0, 0, 0}}}), nullptr,
       "Canvas/Room/PictureFrame (\"rotation\" is not a rotation)"},
      {"a place that is a word", frame({{"position", "left"}}), nullptr,
       "Canvas/Room/PictureFrame (\"position\" is not a vector)"},
      {"a component without a key", frame({{"components", {{{"enabled", false}}}}}), nullptr,
       "Canvas/Room/PictureFrame (a component without a key)"},
      {"a made object far away", nullptr,
       {{"key", "+90"}, {"name", "Ghost"}, {"parent", "Canvas/Room"}, {"position", {0, -1e300, 0}}},
       "+90 (\"position\" holds -1e+300, beyond any place in a room)"},
      {"a made object without a name", nullptr, {{"key", "+90"}, {"parent", "Canvas/Room"}},
       "+90 (a made object has no name)"},
      {"a made object without a key", nullptr, {{"name", "Ghost"}, {"parent", "Canvas/Room"}},
       "a made object without a key"},
  };
  seatTheBoy();
  leave();
  const json kept = readSave();
  ASSERT_TRUE(kept.is_object());
  ASSERT_FALSE(kept["objects"].contains("Canvas/Room/PictureFrame"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json save = kept;
    if (!c.frame.is_null()) save["objects"]["Canvas/Room/PictureFrame"] = c.frame;
    if (!c.made.is_null()) save["made"].push_back(c.made);
    writeSave(save.dump());
    log::clearCaptured();
    ASSERT_TRUE(engine->loadSceneNow("4.Kitchen").empty());
    step(2);
    expectSeated();
    EXPECT_TRUE(obj("PictureFrame").activeSelf());
    EXPECT_EQ(engine->find("Ghost"), nullptr);
    engine->forEachObject([](SceneObject& o) {
      glm::vec3 p = o.position();
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << o.name();
    });
    std::vector<std::string> said = warnings();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("room \"4.Kitchen\": dropped from its save 1: ", 0), 0u) << said[0];
    EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
    EXPECT_FALSE(fs::exists(saveFile().string() + ".damaged"));
    leave();
  }
}

// A save that breaks off half-way through (a made object naming itself as its place) is set aside
// before anything writes the kitchen again, and the kitchen opens as it ships.
TEST_F(KeptKitchen, ASaveThatCannotBePutBackWholeIsSetAsideAndTheKitchenOpensAsItShips) {
  seatTheBoy();
  leave();
  nlohmann::json save = readSave();
  save["made"].push_back({{"key", "+90"}, {"name", "Loop"}, {"parent", "+90"}});
  const std::string text = save.dump();
  writeSave(text);
  log::clearCaptured();
  ASSERT_TRUE(engine->loadSceneNow("4.Kitchen").empty());
  step(3);
  EXPECT_EQ(engine->activeSceneName(), "4.Kitchen");
  expectInThePanel();
  EXPECT_EQ(engine->find("Loop"), nullptr);
  fs::path aside = saveFile().string() + ".damaged";
  ASSERT_TRUE(fs::exists(aside));
  std::ifstream in(aside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
  std::vector<std::string> said = warnings();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("room \"4.Kitchen\": its save could not be put back whole ("), std::string::npos)
      << said[0];
  EXPECT_NE(said[0].find("set aside as \"rooms/4.Kitchen.json.damaged\"; the room opens as it ships"),
            std::string::npos)
      << said[0];

  seatTheBoy();  // this visit is kept again
  goHomeAndBack();
  expectSeated();
  EXPECT_TRUE(fs::exists(aside));
}

// A save cut off by a kill leaves its temporary file; the next start clears them, in every folder.
TEST_F(KeptKitchen, TemporaryFilesLeftByAnInterruptedSaveAreClearedAtTheNextStart) {
  leave();
  const std::vector<std::string> stale = {"rooms/4.Kitchen.json.tmp-Ab3xYz", "rooms/7.Beach.json.tmp-000000",
                                          "Tavrin_GifData.json.tmp-q1W2e3"};
  const std::vector<std::string> kept = {"rooms/notes.tmp-1", "rooms/a.json.tmp-ABCDEFG", "rooms/tmp-Ab3xYz"};
  for (auto& name : stale) std::ofstream(dataDir / name) << "{\"format\": 1, \"vers";
  for (auto& name : kept) std::ofstream(dataDir / name) << "not ours";
  log::clearCaptured();
  restart();
  for (auto& name : stale) EXPECT_FALSE(fs::exists(dataDir / name)) << name;
  for (auto& name : kept) EXPECT_TRUE(fs::exists(dataDir / name)) << name;
  EXPECT_TRUE(log::contains(LogLevel::Info, "data folder: removed 3 temporary files left by an interrupted save"));
}

TEST_F(KeptKitchen, ASaveThatCannotBeWrittenIsReportedAndPlayGoesOn) {
  seatTheBoy();
  fs::create_directories(dataDir);
  std::ofstream(dataDir / rooms::kFolder) << "a file where the folder should be";
  tap("HomeButton");
  step();
  EXPECT_EQ(engine->activeSceneName(), "2.Selection");
  std::vector<std::string> said = warnings();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind("room \"4.Kitchen\" could not be kept as left: ", 0), 0u) << said[0];
}

TEST_F(UnkeptKitchen, RoomsAreRebuiltOnEveryVisitAndNothingIsWritten) {
  EXPECT_FALSE(obj("TidyUp").findChild("TidyUpButton")->activeSelf());
  seatTheBoy();
  goHomeAndBack();
  EXPECT_FALSE(fs::exists(dataDir / rooms::kFolder));
  expectInThePanel();
  restart();
  EXPECT_FALSE(fs::exists(dataDir / rooms::kFolder));
  expectInThePanel();
}

}  // namespace

namespace {

// Every room and sea view, played for a while by a seeded hand, left and opened again: it comes back
// without a complaint, and left again at once it is written as it was the first time.
class EveryKeptRoom : public RoomTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    options.settings.set(rooms::kKeepSetting, true);
    EngineTest::SetUp();
  }
  const std::string& room() const { return GetParam(); }
  void open() {
    ASSERT_TRUE(engine->loadSceneNow(room()).empty());
    step(2);
  }
  // Drags from and to random places, away from the corner of the home and tidy-up buttons.
  void play(int gestures) {
    Random hand(7);
    auto somewhere = [&] {
      glm::vec2 p;
      do p = {hand.Range(-940.0f, 940.0f), hand.Range(-520.0f, 520.0f)};
      while (p.x < -560.0f && p.y > 330.0f);
      return p;
    };
    for (int g = 0; g < gestures; ++g) {
      glm::vec2 from = somewhere(), to = somewhere();
      carry(from, to);
      input().release();
      step(hand.Range(2, 40));
      if (engine->activeSceneName() != room()) open();  // a door to another view: back in
    }
    runFor(2.0);
  }
  nlohmann::json leave() {
    EXPECT_TRUE(engine->loadSceneNow("2.Selection").empty());
    step();
    std::ifstream in(dataDir / RoomSaves::fileOf(room()));
    return nlohmann::json::parse(in, nullptr, false);
  }
  std::vector<std::string> complaints() {
    std::vector<std::string> out;
    for (auto& l : log::captured())
      if (l.level >= LogLevel::Warning) out.push_back(l.text);
    return out;
  }
  // Where every object of the save is and whether it is shown; transforms may settle in a frame.
  static std::map<std::string, std::string> places(const nlohmann::json& save) {
    std::map<std::string, std::string> out;
    for (auto& [key, o] : save["objects"].items())
      if (o.contains("parent") || o.contains("active"))  // a blink's images may be caught either way
        out[key] = o.value("parent", nlohmann::json("-")).dump() + " " + o.value("active", nlohmann::json("-")).dump();
    for (auto& m : save["made"]) out[m["key"].get<std::string>()] = m["name"].dump() + " " + m["parent"].dump();
    for (auto& g : save["gone"]) out[g.get<std::string>()] = "gone";
    return out;
  }
};

TEST_P(EveryKeptRoom, ComesBackAsItWasLeft) {
  open();
  EXPECT_TRUE(obj("TidyUpButton").activeInHierarchy());
  play(25);
  nlohmann::json first = leave();
  ASSERT_TRUE(first.is_object()) << "no save of " << room();
  log::clearCaptured();
  open();
  EXPECT_EQ(complaints(), std::vector<std::string>{});
  nlohmann::json again = leave();
  ASSERT_TRUE(again.is_object());
  auto was = places(first), now = places(again);
  EXPECT_GT(was.size(), 5u) << "the hand moved nothing in " << room();
  for (auto& [key, place] : was)
    EXPECT_EQ(now.count(key) ? now[key] : "(not in the second save)", place) << key;
  for (auto& [key, place] : now)
    if (!was.count(key)) ADD_FAILURE() << key << " is only in the second save: " << place;
  EXPECT_EQ(again["made"].size(), first["made"].size());
}

INSTANTIATE_TEST_SUITE_P(ShippedRooms, EveryKeptRoom,
                         ::testing::Values("Playroom", "3.Washroom", "4.Kitchen", "5.GardenScene", "6.Cafeteria",
                                           "7.Beach", "7.1.Surfing", "7.2.Underwater", "8.EatingRoom"),
                         [](const auto& info) {
                           std::string n = info.param;
                           std::replace(n.begin(), n.end(), '.', '_');
                           return n;
                         });

}  // namespace
