// A screenshot share: the frame as drawn, one PNG of the captured size in the data folder's
// "Quorvel", shared with the configured text and that file only, after the parental gate.
#include <SDL_image.h>

#include <filesystem>

#include "ads/AssignAdIds_KQ.h"
#include "platform/services/ShareSheet.h"
#include "platform/sdl/FrontEnd.h"
#include "shell/GeneralScript.h"
#include "tests/shell/ShellMenu.h"

using namespace nook;
using namespace nook::test;

namespace {

class Sharing : public ShellMenu {
 protected:
  void SetUp() override {
    ShellMenu::SetUp();
    store().setInt("privacy", 1);
    AssignAdIds_KQ::instance.get()->textToShare = "Come and play in Nookville";
    // A clock that moves on by the second, so each share has its own file name.
    Device::current().app().setClock([this] {
      return std::chrono::system_clock::time_point(std::chrono::seconds(1766500000 + ticks_++));
    });
  }
  void TearDown() override {
    frontEnd.reset();
    ShellMenu::TearDown();
  }
  const std::vector<ShareRequest>& shared() {
    return dynamic_cast<RecordingShareSheet&>(Device::current().shareSheet()).shared();
  }
  void share() {
    tap("ShellButtons/Share");
    step(2);  // the picture is taken at the end of a frame and saved at the end of the next
  }
  std::unique_ptr<FrontEnd> frontEnd;
  int ticks_ = 0;
};

}  // namespace

TEST_F(Sharing, AShareSendsItsOwnPictureOfTheCapturedSizeWithTheConfiguredText) {
  engine->settings().set(ParentalGate::kEnabledSetting, false);  // drawing every frame of a hold is slow
  frontEnd = std::make_unique<FrontEnd>(*engine, FrontEndOptions{});
  ASSERT_TRUE(frontEnd->ok()) << frontEnd->error();
  openMenu();
  share();
  ASSERT_EQ(shared().size(), 1u);
  EXPECT_EQ(shared()[0].text, "Come and play in Nookville");
  ASSERT_EQ(shared()[0].files.size(), 1u);
  const std::filesystem::path file = shared()[0].files[0];
  EXPECT_EQ(file.parent_path(), dataDir / "Quorvel");
  EXPECT_EQ(file.filename().string().rfind("TempImages", 0), 0u) << file;
  EXPECT_EQ(file.extension(), ".png");
  SDL_Surface* picture = IMG_Load(file.c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  EXPECT_EQ(picture->w, Screen::current().width());
  EXPECT_EQ(picture->h, Screen::current().height());
  SDL_FreeSurface(picture);
  EXPECT_EQ(GeneralScript::Instance()->textureToSave.width, Screen::current().width());

  share();  // a second later (by the clock): it carries the second picture only
  ASSERT_EQ(shared().size(), 2u);
  ASSERT_EQ(shared()[1].files.size(), 1u);
  EXPECT_NE(shared()[1].files[0], shared()[0].files[0]);
  size_t pictures = 0;
  for (auto& e : std::filesystem::directory_iterator(dataDir / "Quorvel")) pictures += e.path().extension() == ".png";
  EXPECT_EQ(pictures, 2u);  // both kept
}

TEST_F(Sharing, NothingIsSharedBeforeAGrownUpHasAnswered) {
  openMenu();
  const std::string picture = (dataDir / "shot.png").string();
  EXPECT_TRUE(Device::current().share(ShareRequest{"text", {picture}}));
  ASSERT_TRUE(gate().showing());
  holdAnswer(wrongChoice());
  EXPECT_TRUE(shared().empty());

  Device::current().share(ShareRequest{"text", {picture}});
  holdAnswer(rightChoice());
  ASSERT_EQ(shared().size(), 1u);
  EXPECT_EQ(shared()[0].files, std::vector<std::string>{picture});
}

TEST_F(Sharing, ACaptureThatFailsSharesNothing) {
  openMenu();  // no front end: nothing is drawn to capture
  tap("ShellButtons/Share");
  step(3);
  EXPECT_TRUE(log::contains(LogLevel::Warning, "GeneralScript: no screenshot to share: nothing is drawn in this run (no front end)"));
  EXPECT_FALSE(gate().showing());
  EXPECT_TRUE(shared().empty());
  EXPECT_FALSE(std::filesystem::exists(dataDir / "Quorvel"));
}

TEST_F(Sharing, TheFileNameIsTheDateWithoutLeadingZeros) {
  LocalDateTime t;
  t.year = 2026, t.month = 3, t.day = 5, t.hour = 9, t.minute = 7, t.second = 45;
  EXPECT_EQ(GeneralScript::dateName(t), "202635_9745");
}
