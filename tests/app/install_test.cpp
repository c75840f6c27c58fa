// `cmake --install` into a scratch prefix: the game, its content and the desktop's files land where
// desktops look, pass the desktop validators, and the installed game plays from its own content,
// also after the prefix has moved.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

const std::string kAppId = "com.nookville.town";

struct Result {
  int status = -1;
  std::string out;
};

// Runs a shell command line with no display, so that a program can only go headless.
Result run(const std::string& command) {
  Result r;
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + command + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  r.status = ::pclose(p);
  return r;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

bool onPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Install : public ::testing::Test {
 protected:
  void SetUp() override {
    Result r = run("cmake --install " + quoted(NOOK_BINARY_DIR) + " --prefix " + quoted(prefix()));
    ASSERT_EQ(r.status, 0) << r.out;
  }
  std::string prefix() const { return dir / "prefix"; }
  // The installed game, headless, with its data and settings in the scratch folder.
  Result play(const std::string& root, const std::string& args) {
    return run("HOME=" + quoted(dir.path()) + " XDG_CONFIG_HOME=" + quoted(dir / "config") + " " +
               quoted(root + "/bin/nookville") + " --headless --data-dir " + quoted(dir / "data") + " " +
               args);
  }
  nook::test::ScratchDirectory dir;
};

}  // namespace

TEST_F(Install, PutsTheGameItsContentAndTheDesktopFilesWhereDesktopsLook) {
  const fs::path share = fs::path(prefix()) / "share";
  EXPECT_NE(fs::status(fs::path(prefix()) / "bin/nookville").permissions() & fs::perms::owner_exec,
            fs::perms::none);
  for (const char* scene : {"0.Splash.json", "1.MainMenu.json", "2.Selection.json"})
    EXPECT_TRUE(fs::is_regular_file(share / "nookville/content/scenes" / scene)) << scene;
  EXPECT_TRUE(fs::is_regular_file(share / "nookville/content/config/default.json"));
  const fs::path desktop = share / "applications" / (kAppId + ".desktop");
  const fs::path metainfo = share / "metainfo" / (kAppId + ".metainfo.xml");
  ASSERT_TRUE(fs::is_regular_file(desktop));
  ASSERT_TRUE(fs::is_regular_file(metainfo));

  // The launcher names the program and the icon; the icon is there in the usual sizes.
  std::string entry = readAll(desktop);
  EXPECT_NE(entry.find("\nExec=nookville\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=" + kAppId + "\n"), std::string::npos) << entry;
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    std::string s = std::to_string(size);
    EXPECT_TRUE(fs::is_regular_file(share / "icons/hicolor" / (s + "x" + s) / "apps" / (kAppId + ".png")))
        << s;
  }
  EXPECT_TRUE(fs::is_regular_file(share / "icons/hicolor/scalable/apps" / (kAppId + ".svg")));

  // What the software centre shows: offline, rated for everyone, launched by the desktop file.
  std::string meta = readAll(metainfo);
  EXPECT_NE(meta.find("<id>" + kAppId + "</id>"), std::string::npos);
  EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"),
            std::string::npos);
  EXPECT_NE(meta.find("<internet>offline-only</internet>"), std::string::npos);
  EXPECT_NE(meta.find("<content_rating type=\"oars-1.1\"/>"), std::string::npos);
  EXPECT_NE(meta.find("<release version=\"" NOOK_VERSION "\""), std::string::npos)
      << "the release is the build's";

  if (onPath("desktop-file-validate")) {
    Result v = run("desktop-file-validate " + quoted(desktop.string()));
    EXPECT_EQ(v.status, 0) << v.out;
    EXPECT_EQ(v.out, "") << "warnings count too";
  } else {
    std::cout << "desktop-file-validate is not installed (scripts/setup installs it); not validated\n";
  }
  if (onPath("appstreamcli")) {
    Result v = run("appstreamcli validate --no-net --pedantic " + quoted(metainfo.string()));
    EXPECT_EQ(v.status, 0) << v.out;
  } else {
    std::cout << "appstreamcli is not installed (scripts/setup installs it); not validated\n";
  }
}

TEST_F(Install, TheInstalledGamePlaysFromItsOwnContentAlsoAfterThePrefixMoves) {
  // A scene only the installed content has shows which content the game reads.
  const fs::path scenes = fs::path(prefix()) / "share/nookville/content/scenes";
  std::ofstream(scenes / "InstalledOnly.json") << R"({"objects": [{"name": "Here"}]})";
  Result own = play(prefix(), "--scene InstalledOnly --frames 5");
  ASSERT_EQ(own.status, 0) << own.out;
  EXPECT_NE(own.out.find("ran \"InstalledOnly\" headless for 5 frames"), std::string::npos) << own.out;

  Result menu = play(prefix(), "--scene 1.MainMenu --frames 30");
  ASSERT_EQ(menu.status, 0) << menu.out;
  EXPECT_NE(menu.out.find("ran \"1.MainMenu\" headless for 30 frames"), std::string::npos) << menu.out;

  const std::string moved = dir / "elsewhere";
  fs::rename(prefix(), moved);
  Result again = play(moved, "--scene InstalledOnly --frames 5");
  ASSERT_EQ(again.status, 0) << again.out;
  EXPECT_NE(again.out.find("ran \"InstalledOnly\" headless"), std::string::npos) << again.out;
  Result check = play(moved, "--check-content");
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_TRUE(
      std::regex_search(check.out, std::regex("checked [0-9]+ scenes and [0-9]+ templates: no problems")))
      << check.out;
}
