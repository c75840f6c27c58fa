// The parents' corner of the shipped menu: behind the parental gate, its choices are in force at once
// (volumes and mute apart, kiosk mode refusing to quit) and kept in the config folder for the next
// start; a reset clears saved play but keeps the grown-ups' own answers.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Settings.h"
#include "platform/services/FamilySettings.h"
#include "platform/ui/Text.h"
#include "tests/shell/ShellMenu.h"

using namespace nook;
using namespace nook::test;

namespace {

class ParentsCornerMenu : public ShellMenu {
 protected:
  void openCorner() {
    store().setInt("privacy", 1);
    openMenu();
    tap("ShellButtons/Parents");
    ASSERT_TRUE(gate().showing());
    holdAnswer(rightChoice());
    ASSERT_TRUE(shown("ParentsPanel"));
  }
  std::string shownText(const std::string& path) {
    SceneObject* o = find("ParentsPanel/" + path);
    return o ? o->getComponent<Text>()->text : "(no " + path + ")";
  }
  void press(const std::string& button, int times = 1) {
    for (int i = 0; i < times; ++i) tap("ParentsPanel/" + button);
  }
  nlohmann::json keptFile() {
    std::ifstream in(dataDir / family::kFile);  // the tests' config folder is the data folder
    return nlohmann::json::parse(in, nullptr, false);
  }
  // An audio source of the running scene of either group, at full volume of its own.
  AudioSource& source(bool music) {
    auto* s = engine->createObject(music ? "SomeMusic" : "SomeSound")->addComponent<AudioSource>();
    s->music = music;
    return *s;
  }
  float played(const AudioSource& s) { return AudioSystem::outputVolume(s, engine->settings()); }
};

}  // namespace

TEST_F(ParentsCornerMenu, OnlyAGrownUpOpensItAndTheBackKeyClosesIt) {
  store().setInt("privacy", 1);
  openMenu();
  tap("ShellButtons/Parents");
  ASSERT_TRUE(gate().showing());
  holdAnswer(wrongChoice());
  EXPECT_FALSE(shown("ParentsPanel"));

  tap("ShellButtons/Parents");
  holdAnswer(rightChoice());
  ASSERT_TRUE(shown("ParentsPanel"));
  EXPECT_EQ(shownText("MusicValue"), "100%");
  EXPECT_EQ(shownText("KioskModeValue"), "Off");
  back();
  EXPECT_FALSE(shown("ParentsPanel"));
  EXPECT_FALSE(shown("ExitPanel"));  // the back key closed the corner, not more
  openCorner();
  press("Close");
  EXPECT_FALSE(shown("ParentsPanel"));
}

TEST_F(ParentsCornerMenu, MusicAndSoundVolumesAndMuteAreApartAndKeptForTheNextStart) {
  openCorner();
  AudioSource& music = source(true);
  AudioSource& sound = source(false);
  press("MusicDown", 3);
  press("SoundsDown", 6);
  press("SoundsUp");
  EXPECT_EQ(shownText("MusicValue"), "70%");
  EXPECT_EQ(shownText("SoundsValue"), "50%");
  EXPECT_FLOAT_EQ(played(music), 0.7f);
  EXPECT_FLOAT_EQ(played(sound), 0.5f);
  press("MusicUp", 5);  // stops at the top
  EXPECT_EQ(shownText("MusicValue"), "100%");
  press("MuteValue");
  EXPECT_EQ(shownText("MuteValue"), "On");
  EXPECT_EQ(played(music), 0.0f);
  EXPECT_EQ(played(sound), 0.0f);
  press("BiggerHitAreasValue");
  press("FullScreenValue");
  EXPECT_EQ(shownText("KeepRoomsValue"), "Off");  // rooms are rebuilt on every visit unless asked
  press("KeepRoomsValue");
  EXPECT_EQ(shownText("KeepRoomsValue"), "On");
  EXPECT_TRUE(engine->settings().getBool(family::kKeepRooms, false));

  nlohmann::json kept = keptFile();
  EXPECT_EQ(kept.value(family::kMusicVolume, -1.0), 1.0) << kept;
  EXPECT_EQ(kept.value(family::kEffectsVolume, -1.0), 0.5) << kept;
  EXPECT_EQ(kept.value(family::kMute, false), true) << kept;
  EXPECT_EQ(kept.value(family::kBiggerHitAreas, false), true) << kept;
  EXPECT_EQ(kept.value(family::kFullscreen, false), true) << kept;
  EXPECT_EQ(kept.value(family::kKiosk, true), false) << kept;
  EXPECT_EQ(kept.value(family::kKeepRooms, false), true) << kept;

  // The next start reads them back above the user's own settings file.
  Settings next;
  std::ofstream(dataDir / "config.json") << R"({"audio": {"effectsVolume": 0.9, "mute": false}})";
  mergeUserSettingsFile(next, (dataDir / "config.json").string());
  family::load(next, dataDir.string());
  EXPECT_EQ(next.getDouble(family::kEffectsVolume, -1.0), 0.5);
  EXPECT_TRUE(next.getBool(family::kMute, false));
}

TEST_F(ParentsCornerMenu, KioskModeKeepsTheExitPanelFromQuitting) {
  for (bool kiosk : {false, true}) {
    SCOPED_TRACE(kiosk ? "kiosk" : "no kiosk");
    restartEngine();
    ASSERT_TRUE(engine->loadSceneNow("0.Splash").empty());
    step(2);
    openCorner();
    if (kiosk) press("KioskModeValue");
    back();  // closes the corner
    back();  // opens the exit panel
    ASSERT_TRUE(shown("ExitPanel"));
    tap("ExitPanel/Yes");
    EXPECT_EQ(Device::current().app().quitRequested(), !kiosk);
    EXPECT_EQ(log::contains("kiosk mode: the game stays open"), kiosk);
    log::clearCaptured();
  }
}

TEST_F(ParentsCornerMenu, AResetAsksTwiceThenClearsSavedPlayButNotTheGrownUpsAnswers) {
  openCorner();
  store().setInt("Coins", 7);
  store().setInt("Boat", 2);  // a rewarded lock's count
  store().setInt("AppRate", 1);
  const auto rooms = dataDir / "rooms";  // rooms kept as left are saved play too
  std::filesystem::create_directories(rooms);
  std::ofstream(rooms / "4.Kitchen.json") << "{}";
  press("Reset");
  EXPECT_EQ(shownText("Reset"), "Press again to reset");
  EXPECT_EQ(store().getInt("Coins", 0), 7);
  press("Reset");
  step(2);  // the menu opens again
  EXPECT_FALSE(store().hasKey("Coins"));
  EXPECT_FALSE(store().hasKey("Boat"));
  EXPECT_FALSE(std::filesystem::exists(rooms));
  EXPECT_EQ(store().getInt("privacy", 0), 1);
  EXPECT_EQ(store().getInt("AppRate", 0), 1);
  EXPECT_EQ(engine->activeSceneName(), "1.MainMenu");
  EXPECT_FALSE(shown("ParentsPanel"));
}
