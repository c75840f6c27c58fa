// The desktop share sheet puts the pictures into the player's pictures folder and says so; a file
// that cannot be copied is reported and nothing is claimed.
#include <filesystem>
#include <fstream>

#include "platform/base/Settings.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Toasts.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {
// Adds nothing to EngineTest; it only gives the suite its own name.
class DesktopSharing : public EngineTest {};
}  // namespace

TEST_F(DesktopSharing, PicturesGoIntoTheFolderAndAToastSaysSo) {
  ScratchDirectory dir;
  const std::string picture = dir / "TempImages2026_1.png";
  std::ofstream(picture) << "png bytes";
  Settings settings;
  // The test creates neither Pictures nor Nookville, so share() has to make both levels itself.
  settings.set(DesktopShareSheet::kFolderSetting, dir / "Pictures/Nookville");
  DesktopShareSheet sheet(settings);
  std::string error;
  ASSERT_TRUE(sheet.share({"Come and play", {picture}}, error)) << error;
  EXPECT_TRUE(std::filesystem::exists(dir / "Pictures/Nookville/TempImages2026_1.png"));
  ASSERT_EQ(Toasts::current().shown().size(), 1u);
  EXPECT_EQ(Toasts::current().shown()[0].text, DesktopShareSheet::kSavedToast);

  EXPECT_FALSE(sheet.share({"", {dir / "missing.png"}}, error));
  // The error must name the file, so the player can tell which picture failed.
  EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
  // Still the one toast from the first call: the failed share adds none.
  EXPECT_EQ(Toasts::current().shown().size(), 1u);
}

TEST_F(DesktopSharing, WithoutASettingThePicturesFolderOfTheUserIsUsed) {
  Settings settings;
  DesktopShareSheet sheet(settings);
  EXPECT_EQ(sheet.folder(), DesktopShareSheet::defaultFolder());
  // Only the last part of the path is fixed, because the rest depends on the user running the
  // test.
  EXPECT_EQ(std::filesystem::path(sheet.folder()).filename(), "Nookville");
}
