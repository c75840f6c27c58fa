/*
 * Exercises the SQLite-backed key-value store through what a player could lose: values across a
 * restart, writes in flight when the process is killed, and a file that is no longer a database.
 * The tests share no state but the captured log, which is cleared before a warning is looked for.
 * Most of them close one store by leaving its scope and then open another on the same file, so the
 * values they check come from disk and not from memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/ScratchDirectory.h"

using namespace nook;
using nook::test::ScratchDirectory;

namespace {

std::string integrityOf(const std::string& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return verdict;
}

// A file that can't be opened reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
  std::ofstream out(path, std::ios::binary | std::ios::out | mode);
  out << bytes;
}

// The same size and seed give the same bytes on each run, so a failure can be repeated.
std::string garbage(size_t size, unsigned seed) {
  std::mt19937 gen(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(gen());
  return bytes;
}

}  // namespace

TEST(KeyValueStore, ValuesSurviveARestart) {
  ScratchDirectory dir;
  const std::string file = dir / "store.sqlite";
  // The explicit length carries the value past its NUL byte, where a plain C string would end.
  const std::string odd = std::string("caf\xc3\xa9 \0 end", 10);
  {
    KeyValueStore store(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.setInt("Coins", 41));
    EXPECT_TRUE(store.setInt("Coins", 42));
    EXPECT_TRUE(store.setInt("negative", -7));
    EXPECT_TRUE(store.setString("admobBanner", "ca-app-pub-1/2"));
    EXPECT_TRUE(store.setString("odd", odd));
    // The key comes back intact only if it is handled as data and never as part of a statement.
    EXPECT_TRUE(store.setString("'; DROP TABLE kv; --", "still a key"));
    EXPECT_TRUE(store.setInt("gone", 1));
    EXPECT_TRUE(store.deleteKey("gone"));
  }
  KeyValueStore store(file);
  EXPECT_EQ(store.getInt("Coins", 0), 42);
  EXPECT_EQ(store.getInt("negative", 0), -7);
  EXPECT_EQ(store.getString("admobBanner", ""), "ca-app-pub-1/2");
  EXPECT_EQ(store.getString("odd", ""), odd);
  EXPECT_EQ(store.getString("'; DROP TABLE kv; --", ""), "still a key");
  EXPECT_FALSE(store.hasKey("gone"));
  EXPECT_EQ(store.getInt("gone", 5), 5);
  EXPECT_TRUE(store.deleteAll());
  EXPECT_FALSE(store.hasKey("Coins"));
}

TEST(KeyValueStore, MissingKeysAndKeysOfTheOtherTypeReadAsTheDefault) {
  ScratchDirectory dir;
  KeyValueStore store(dir / "store.sqlite");
  EXPECT_EQ(store.getInt("never", 3), 3);
  EXPECT_EQ(store.getString("never", "d"), "d");
  store.setString("privacy", "yes");
  store.setInt("AppRate", 1);
  // Text is not converted: "yes" read as a number gives the caller's default, just like a missing
  // key.
  EXPECT_EQ(store.getInt("privacy", -1), -1);
  EXPECT_EQ(store.getString("AppRate", "none"), "none");
  // A write of the other type replaces the value.
  store.setInt("privacy", 2);
  EXPECT_EQ(store.getInt("privacy", -1), 2);
  EXPECT_EQ(store.getString("privacy", "none"), "none");
}

TEST(KeyValueStore, UsesTheFileNamedInSettingsInsideTheDataDirectory) {
  ScratchDirectory dir;
  DataDirectory data(dir.path());
  Settings settings;
  settings.set("store.file", "saves/prefs.sqlite");
  {
    KeyValueStore store(data, settings);
    EXPECT_EQ(store.path(), dir / "saves/prefs.sqlite");
    store.setInt("Coins", 9);
  }
  EXPECT_EQ(KeyValueStore(data, settings).getInt("Coins", 0), 9);

  // Drops earlier lines, so a warning found below must come from the fallback store.
  log::clearCaptured();
  // This name would leave the data directory; the store then uses its default file name and warns
  // with the refused one.
  settings.set("store.file", "../outside.sqlite");
  KeyValueStore fallback(data, settings);
  EXPECT_EQ(fallback.path(), dir / KeyValueStore::kDefaultFileName);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "outside.sqlite"));
  bool warned = false;
  for (const auto& line : log::captured())
    warned |= line.level == LogLevel::Warning && line.text.find("../outside.sqlite") != std::string::npos;
  EXPECT_TRUE(warned);
}

// A writer killed with SIGKILL in the middle of its loop loses nothing it had reported as written.
TEST(KeyValueStore, KillNineLosesNoAcknowledgedWrite) {
  ScratchDirectory dir;
  const std::string file = dir / "store.sqlite";
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child opens its own connection; nothing of SQLite crosses the fork.
    ::close(fds[0]);
    KeyValueStore store(file);
    // A number goes into the pipe after both writes returned true, so the parent never hears of a
    // value the store had not accepted. The loop has no way out but _exit, which keeps the child
    // from running the rest of the test or the parent's cleanup.
    for (int i = 1;; ++i) {
      if (!store.setInt("counter", i) || !store.setString("label", "n" + std::to_string(i))) ::_exit(3);
      if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
    }
  }
  ::close(fds[1]);
  int last = 0;
  int value = 0;
  // Waits for 200 acknowledged rounds, or less if the writer ends early, which the later checks
  // then report.
  while (last < 200 && ::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
    last = value;
  // Numbers still in the pipe were acknowledged as well, so they are drained after the kill. That
  // read loop can end because the parent closed its own write end and the child's went with it.
  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  while (::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
  ::close(fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // A writer that gave up with code 3 or 4 fails here, since it exited and was not signalled.
  ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own with status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  ASSERT_GE(last, 200);

  KeyValueStore store(file);
  EXPECT_TRUE(store.movedAsidePath().empty());
  // With 250 as the last number heard, 251 may be stored but unreported. 252 can't be, because 251
  // must enter the pipe first.
  int stored = store.getInt("counter", 0);
  EXPECT_GE(stored, last);
  EXPECT_LE(stored, last + 1);  // at most the one write in flight when it died
  EXPECT_EQ(integrityOf(file), "ok");
}

// One way to ruin a store file. The name doubles as the test's suffix, so it must be made of
// characters that are valid in a test name.
struct DamageCase {
  const char* name;
  void (*damage)(const std::string& file);
};
// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, IsMovedAsideAndTheGameGoesOnWithDefaults) {
  ScratchDirectory dir;
  const std::string file = dir / "store.sqlite";
  GetParam().damage(file);
  // Taken before the store opens the path, to compare with the file moved aside.
  const std::string before = readFile(file);

  log::clearCaptured();
  {
    KeyValueStore store(file);
    // The path is used below to read the file, so the test stops here if there is none.
    ASSERT_FALSE(store.movedAsidePath().empty());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(readFile(store.movedAsidePath()), before);  // kept, not deleted
    EXPECT_EQ(store.getInt("Coins", 11), 11);
    EXPECT_EQ(store.getString("privacy", "unset"), "unset");
    EXPECT_TRUE(store.setInt("Coins", 12));
    bool warned = false;
    for (const auto& line : log::captured())
      warned |= line.level == LogLevel::Warning && line.text.find(file) != std::string::npos &&
                line.text.find(store.movedAsidePath()) != std::string::npos;
    EXPECT_TRUE(warned);
  }
  // The replacement must be a healthy store: nothing is moved aside this time, and the 12 written
  // after the damage is still there.
  KeyValueStore reopened(file);
  EXPECT_TRUE(reopened.movedAsidePath().empty());
  EXPECT_EQ(reopened.getInt("Coins", 0), 12);
  EXPECT_EQ(integrityOf(file), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStore,
    ::testing::Values(
        DamageCase{"GarbageBytes", [](const std::string& file) { writeFile(file, garbage(8192, 1)); }},
        DamageCase{"GarbageAfterAValidHeader",
                   [](const std::string& file) {
                     {
                       // The inner scope closes the store before its file is read back.
                       KeyValueStore store(file);
                       // The values alone come to 200 × 64 = 12800 bytes, well over the 8192
                       // asserted below.
                       for (int i = 0; i < 200; ++i)
                         store.setString("key" + std::to_string(i), garbage(64, i));
                     }
                     std::string bytes = readFile(file);
                     ASSERT_GT(bytes.size(), 8192u);
                     // The first 100 bytes are SQLite's file header. Keeping them makes the file
                     // look like a database until its pages are read.
                     std::string damaged = bytes.substr(0, 100) + garbage(bytes.size() - 100, 2);
                     writeFile(file, damaged);
                   }},
        DamageCase{"PlainTextFile", [](const std::string& file) { writeFile(file, "not a database\n"); }}),
    [](const auto& info) { return std::string(info.param.name); });
