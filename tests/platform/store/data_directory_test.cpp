#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/store/DataDirectory.h"
#include "tests/support/ScratchDirectory.h"

using namespace nook;
using nook::test::ScratchDirectory;

TEST(DataDirectory, WritesReadsReplacesAndRemoves) {
  ScratchDirectory scratch;
  DataDirectory dir(scratch / "data");
  EXPECT_EQ(dir.problem(), "");
  EXPECT_TRUE(std::filesystem::is_directory(scratch / "data"));

  EXPECT_FALSE(dir.exists("Tavrin_GifData.json"));
  std::string out = "untouched";
  std::string error;
  EXPECT_FALSE(dir.read("Tavrin_GifData.json", out, &error));
  EXPECT_NE(error.find("Tavrin_GifData.json"), std::string::npos) << error;
  EXPECT_EQ(out, "untouched");

  ASSERT_TRUE(dir.write("Tavrin_GifData.json", "{\"Version\": 1}", &error)) << error;
  ASSERT_TRUE(dir.write("Tavrin_GifData.json", "{\"Version\": 2}", &error)) << error;
  const std::string binary("\x89PNG\r\n\x1a\n\0\xff", 10);
  ASSERT_TRUE(dir.write("Quorvel/shot.png", binary, &error)) << error;

  EXPECT_TRUE(dir.exists("Tavrin_GifData.json"));
  ASSERT_TRUE(dir.read("Tavrin_GifData.json", out));
  EXPECT_EQ(out, "{\"Version\": 2}");
  ASSERT_TRUE(dir.read("Quorvel/shot.png", out));
  EXPECT_EQ(out, binary);
  EXPECT_EQ(dir.pathOf("Quorvel/shot.png"), scratch / "data/Quorvel/shot.png");

  // Atomic replacement leaves no temporary files behind.
  size_t entries = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(scratch / "data"))
    entries += e.is_regular_file();
  EXPECT_EQ(entries, 2u);

  EXPECT_TRUE(dir.remove("Tavrin_GifData.json"));
  EXPECT_FALSE(dir.exists("Tavrin_GifData.json"));
  EXPECT_TRUE(dir.remove("Tavrin_GifData.json"));  // already gone is fine
}

TEST(DataDirectory, NamesThatWouldLeaveTheDirectoryAreRefused) {
  ScratchDirectory scratch;
  DataDirectory dir(scratch / "data");
  const std::string refused[] = {"",    "/etc/passwd", "../escape.txt", "Quorvel/../../escape.txt", "a/..",
                                 "./x", "a//b",        "folder/",       std::string("x\0y", 3)};
  for (const std::string& name : refused) {
    SCOPED_TRACE("name: " + name);
    EXPECT_NE(DataDirectory::checkName(name), "");
    EXPECT_EQ(dir.pathOf(name), "");
    std::string error;
    EXPECT_FALSE(dir.write(name, "x", &error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    std::string out;
    EXPECT_FALSE(dir.read(name, out));
    EXPECT_FALSE(dir.exists(name));
    EXPECT_FALSE(dir.remove(name));
  }
  EXPECT_FALSE(std::filesystem::exists(scratch / "escape.txt"));
  for (const char* name : {"a.json", "Quorvel/shot.png", "..hidden", "a..b/c", "1.png"})
    EXPECT_EQ(DataDirectory::checkName(name), "") << name;
}

TEST(DataDirectory, DefaultRootFollowsXdgDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  std::string savedXdg = oldXdg ? oldXdg : "";
  std::string savedHome = oldHome ? oldHome : "";

  ::setenv("XDG_DATA_HOME", "/somewhere/share", 1);
  EXPECT_EQ(DataDirectory::defaultRoot(), "/somewhere/share/nookville");
  ::setenv("XDG_DATA_HOME", "relative/share", 1);  // not absolute: ignored
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DataDirectory::defaultRoot(), "/home/player/.local/share/nookville");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataDirectory::defaultRoot(), "/home/player/.local/share/nookville");

  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome)
    ::setenv("HOME", savedHome.c_str(), 1);
  else
    ::unsetenv("HOME");
}
