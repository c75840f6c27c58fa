/*
 * Exercises DataDirectory on real files below a scratch directory: writing and reading back,
 * refusing names, capping reads, choosing the default root and clearing leftover temporary files.
 * Names are relative to the root, and pathOf turns them into full paths, which the tests use to
 * plant files behind the class's back. Failed calls are checked for their error text and for
 * leaving the caller's output string alone. The default root test changes the process environment
 * and puts it back at the end.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
  // The explicit length of 10 keeps the zero byte and the 0xff after it; without it the string
  // would end after 8 bytes.
  const std::string binary("\x89PNG\r\n\x1a\n\0\xff", 10);
  // The test never creates the Quorvel folder, so write has to make it.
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
  // Three writes to two names: the second version replaced the first, and folders are not counted.
  EXPECT_EQ(entries, 2u);

  EXPECT_TRUE(dir.remove("Tavrin_GifData.json"));
  EXPECT_FALSE(dir.exists("Tavrin_GifData.json"));
  EXPECT_TRUE(dir.remove("Tavrin_GifData.json"));  // already gone is fine
}

TEST(DataDirectory, NamesThatWouldLeaveTheDirectoryAreRefused) {
  ScratchDirectory scratch;
  DataDirectory dir(scratch / "data");
  // "Quorvel/../../escape.txt" would land beside the data folder, where the check after the loop
  // looks. The last name needs its length of 3, or it would shrink to the acceptable "x".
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
    // A refused name gives false here, unlike an acceptable name whose file is already gone, which
    // gives true.
    EXPECT_FALSE(dir.remove(name));
  }
  EXPECT_FALSE(std::filesystem::exists(scratch / "escape.txt"));
  // Dots matter only when they make up a whole path component, so "..hidden" and "a..b/c" pass.
  for (const char* name : {"a.json", "Quorvel/shot.png", "..hidden", "a..b/c", "1.png"})
    EXPECT_EQ(DataDirectory::checkName(name), "") << name;
}

TEST(DataDirectory, ReadRefusesFilesOverItsCap) {
  ScratchDirectory scratch;
  DataDirectory dir(scratch / "data");
  // The cap is inclusive: 1000 bytes pass a cap of 1000, and 1001 don't.
  ASSERT_TRUE(dir.write("exact.json", std::string(1000, 'x')));
  ASSERT_TRUE(dir.write("over.json", std::string(1001, 'x')));
  // Sparse, so the test writes nothing near the size it claims.
  ASSERT_TRUE(dir.write("huge.gif", ""));
  std::filesystem::resize_file(dir.pathOf("huge.gif"), DataDirectory::kMaxReadBytes + 1);
  // An endless stream has no size to look at before reading.
  std::filesystem::create_symlink("/dev/zero", dir.pathOf("endless.bin"));

  struct Case {
    const char* name;
    std::size_t cap;
    bool reads;
  };
  for (const Case& c :
       {Case{"exact.json", 1000, true}, Case{"over.json", 1000, false},
        Case{"huge.gif", DataDirectory::kMaxReadBytes, false}, Case{"endless.bin", 1000, false}}) {
    SCOPED_TRACE(c.name);
    std::string out = "untouched";
    std::string error;
    EXPECT_EQ(dir.read(c.name, out, &error, c.cap), c.reads) << error;
    if (c.reads) {
      EXPECT_EQ(out.size(), c.cap);
      continue;
    }
    // A refused read must not hand back the part it had already read.
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(error, dir.pathOf(c.name) + ": the file is larger than " + std::to_string(c.cap) + " bytes");
  }
}

TEST(DataDirectory, DefaultRootFollowsXdgDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied at once, because setenv may invalidate the text that getenv returned. The checks below
  // are EXPECTs, so a failure still reaches the restoring code at the end.
  std::string savedXdg = oldXdg ? oldXdg : "";
  std::string savedHome = oldHome ? oldHome : "";

  ::setenv("XDG_DATA_HOME", "/somewhere/share", 1);
  EXPECT_EQ(DataDirectory::defaultRoot(), "/somewhere/share/nookville");
  ::setenv("XDG_DATA_HOME", "relative/share", 1);  // not absolute: ignored
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DataDirectory::defaultRoot(), "/home/player/.local/share/nookville");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataDirectory::defaultRoot(), "/home/player/.local/share/nookville");

  // XDG_DATA_HOME is already unset at this point, so only HOME needs a branch that removes it.
  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome)
    ::setenv("HOME", savedHome.c_str(), 1);
  else
    ::unsetenv("HOME");
}

// Only temporary files nobody writes any more go: another run's write in flight holds a lock on its
// own, and names that merely look alike stay.
TEST(DataDirectory, ClearsStaleTemporaryFilesButNotOnesInFlight) {
  ScratchDirectory scratch;
  DataDirectory dir(scratch / "data");
  std::string error;
  ASSERT_TRUE(dir.write("rooms/4.Kitchen.json", "{}", &error)) << error;
  // Neither pathOf nor ofstream creates folders, so the planted file in Quorvel needs this one
  // first.
  std::filesystem::create_directories(scratch / "data/Quorvel");
  // A temporary name is the target's name, ".tmp-" and six letters or digits. The names in alike
  // each miss that: four characters instead of six, a "!" among the six, and no target name with
  // its dot in front.
  const std::string stale[] = {"rooms/4.Kitchen.json.tmp-Ab3xYz", "Quorvel/shot.png.tmp-000000"};
  const std::string alike[] = {"rooms/4.Kitchen.json.tmp-Ab3x", "rooms/a.tmp-Ab3xY!", "tmp-Ab3xYz"};
  const std::string inFlight = "rooms/6.Cafeteria.json.tmp-Zz9Zz9";
  for (auto& name : stale) std::ofstream(dir.pathOf(name)) << "cut off";
  for (auto& name : alike) std::ofstream(dir.pathOf(name)) << "not ours";
  std::ofstream(dir.pathOf(inFlight)) << "being written";
  int held = ::open(dir.pathOf(inFlight).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // flock locks belong to the open file, not to the process, so this descriptor blocks a lock
  // attempted through another open even within the same program.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  EXPECT_EQ(dir.clearStaleTemporaries(), 2u);
  for (auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir.pathOf(name))) << name;
  for (auto& name : alike) EXPECT_TRUE(std::filesystem::exists(dir.pathOf(name))) << name;
  EXPECT_TRUE(dir.exists(inFlight));
  EXPECT_TRUE(dir.exists("rooms/4.Kitchen.json"));

  ::close(held);  // its writer is gone
  // Closing the descriptor released the lock, so the file spared a moment ago now counts as stale.
  EXPECT_EQ(dir.clearStaleTemporaries(), 1u);
  EXPECT_FALSE(dir.exists(inFlight));
}
