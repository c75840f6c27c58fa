// Settings layers: each declared setting has a kind and a range, a bad value is reported with its key
// and the default stays; the user's file may be anything at all and the game still starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Random.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/ScratchDirectory.h"

using namespace nook;
namespace fs = std::filesystem;

namespace {

void writeFile(const std::string& path, const std::string& text) {
  // Binary mode keeps the bytes as given, with no newline translation.
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Texts of the captured warnings in the order they were logged; other levels are left out, so
// tests can compare the whole list.
std::vector<std::string> warnings() {
  std::vector<std::string> out;
  for (auto& l : log::captured())
    if (l.level == LogLevel::Warning) out.push_back(l.text);
  return out;
}

// Files in `dir` whose names start with `prefix`.
std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
  return out;
}

class SettingsTest : public ::testing::Test {
 protected:
  // The captured log outlives a single test, so it is emptied before each one to keep the warning
  // counts exact.
  void SetUp() override { log::clearCaptured(); }
  test::ScratchDirectory dir;
};

}  // namespace

TEST_F(SettingsTest, ABadValueIsReportedWithItsKeyAndTheDefaultStays) {
  struct Case {
    const char* json;
    const char* warning;
  };
  const Case cases[] = {
      {R"({"net": {"maxBytes": 1e20}})",
       "user.json: setting \"net.maxBytes\" must be a whole number from 1 to 1073741824, got 1e+20; using the "
       "default"},
      {R"({"net": {"timeout": 1e30}})",
       "user.json: setting \"net.timeout\" must be a number from 0 to 3600, got 1e+30; using the default"},
      {R"({"render": {"textureCacheMB": 1e10}})",
       "user.json: setting \"render.textureCacheMB\" must be a whole number from 16 to 4096, got 10000000000.0; "
       "using the default"},
      {R"({"random": {"seed": -1}})",
       "user.json: setting \"random.seed\" must be a whole number from 0 to 2147483647, got -1; using the default"},
      {R"({"store": {"file": 5}})", "user.json: setting \"store.file\" must be a string, got 5; using the default"},
      {R"({"net": {"pingRaw": "maybe"}})",
       "user.json: setting \"net.pingRaw\" must be true or false, got \"maybe\"; using the default"},
      {R"({"net": {"maxRedirects": 2.5}})",
       "user.json: setting \"net.maxRedirects\" must be a whole number from 0 to 50, got 2.5; using the default"},
  };
  for (auto& c : cases) {
    log::clearCaptured();
    Settings s;
    // Set first so that the case with a number for store.file has an earlier good value to keep;
    // the other cases show that unrelated keys are untouched.
    s.set("store.file", "kept.sqlite");
    // The returned text is for input that is refused as a whole. A single bad value still gives an
    // empty result and shows up only as a warning.
    EXPECT_EQ(s.mergeJson(nlohmann::json::parse(c.json), "user.json"), "") << c.json;
    EXPECT_EQ(warnings(), std::vector<std::string>{c.warning}) << c.json;
    EXPECT_EQ(s.getString("store.file", "x"), "kept.sqlite");
  }

  // What the readers then use.
  Settings s;
  s.mergeJson(nlohmann::json::parse(
      R"({"net": {"maxBytes": 1e20, "timeout": 1e30, "connectTimeout": 2}, "random": {"seed": -1}})"));
  // The rejected maxBytes and timeout must leave the built-in defaults, while the good
  // connectTimeout from the same object is still applied: 2 seconds become 2000 ms.
  HttpOptions http = HttpOptions::fromSettings(s);
  EXPECT_EQ(http.maxBytes, HttpOptions{}.maxBytes);
  EXPECT_EQ(http.totalTimeoutMs, HttpOptions{}.totalTimeoutMs);
  EXPECT_EQ(http.connectTimeoutMs, 2000);
  // A rejected value is not stored at all, so the getter falls back to the value its caller
  // passes.
  EXPECT_FALSE(s.has("random.seed"));
  EXPECT_EQ(s.getInt("random.seed", 7), 7);
}

TEST_F(SettingsTest, TheStoreKeepsItsFileWhenTheSettingIsNotAName) {
  Settings s;
  s.mergeJson(nlohmann::json::parse(R"({"store": {"file": 5}})"));
  DataDirectory files(dir.path());
  KeyValueStore store(files, s);
  // The rejected number leaves store.file unset, and the store then uses its own default name.
  EXPECT_EQ(fs::path(store.path()).filename(), "store.sqlite");
}

TEST_F(SettingsTest, CommandLineAndCodeGoThroughTheSameChecks) {
  Settings s;
  // As with mergeJson, an out-of-range value is not an error of the assignment itself: the result
  // is empty and a warning is logged.
  EXPECT_EQ(s.mergeAssignment("net.maxBytes=1e20"), "");
  EXPECT_EQ(s.mergeAssignment("net.maxBytes=2048"), "");
  EXPECT_EQ(s.getInt("net.maxBytes", 0), 2048);
  // Zero is refused for this key, so the getter returns the caller's 2000.
  s.set("net.pingTimeoutMs", 0);
  EXPECT_EQ(s.getInt("net.pingTimeoutMs", 2000), 2000);
  // One warning for 1e20 and one for the zero timeout; the good 2048 adds none.
  EXPECT_EQ(warnings().size(), 2u);
  // Undeclared keys are kept as given; getters never convert out of range.
  s.set("game.huge", 1e300);
  // 1e300 does not fit in an int, so the fallback 3 is returned, while the string getter can still
  // show the stored value.
  EXPECT_EQ(s.getInt("game.huge", 3), 3);
  EXPECT_EQ(s.getString("game.huge", ""), "1e+300");
}

TEST_F(SettingsTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  // A good setting comes before the deep part, to show below that nothing is taken from a file
  // that is refused.
  std::string deep = R"({"net": {"pingTarget": "10.0.0.1"}, "x": )";
  for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
  deep += "1";
  deep += std::string(100000, '}') + "}";
  writeFile(dir / "deep.json", deep);
  Settings s;
  // The text before the nesting is 41 characters and opens level 1; each further level adds 5.
  // Level 129 therefore opens at column 41 + 127 * 5 + 1 = 677, the first brace over the limit.
  EXPECT_EQ(s.mergeFile(dir / "deep.json", true),
            (dir / "deep.json") + ": nested deeper than 128 levels at line 1, column 677");
  EXPECT_FALSE(s.has("net.pingTarget"));

  // Objects built in code are walked without recursion and refused whole.
  nlohmann::json j;
  nlohmann::json* inner = &j;
  for (int i = 0; i < 100000; ++i) inner = &(*inner)["a"];
  *inner = 1;
  // Added beside the deep branch, so a merge that stopped halfway could leave this key behind.
  j["net"]["pingTarget"] = "10.0.0.1";
  // No line or column here, since the object was never parsed from text.
  EXPECT_EQ(s.mergeJson(j), "nested deeper than 128 levels");
  EXPECT_TRUE(s.keys().empty());
}

TEST_F(SettingsTest, AUserFileThatCannotBeUsedIsMovedAsideAndTheDefaultsServe) {
  struct Case {
    const char* name;
    // Puts the unusable thing at the given path; a function rather than a text, because one case
    // makes a folder.
    std::function<void(const std::string&)> make;
    const char* why;
  };
  // One bracket per level, so the 129th, at column 129, is the first beyond the limit.
  std::string deep(1000, '[');
  const Case cases[] = {
      {"folder", [](const std::string& p) { fs::create_directories(p + "/inner"); }, "is a folder, not a file"},
      {"broken", [](const std::string& p) { writeFile(p, "{\"net\": "); }, "not valid JSON at line 1, column 9"},
      {"huge number", [](const std::string& p) { writeFile(p, "{\"net\": {\"timeout\": 1e400}}"); },
       "number out of range at line 1, column 21 ('1e400')"},
      {"deep", [&](const std::string& p) { writeFile(p, deep); }, "nested deeper than 128 levels at line 1, column 129"},
      {"not an object", [](const std::string& p) { writeFile(p, "[1, 2]"); }, "settings must be a JSON object"},
  };
  for (auto& c : cases) {
    log::clearCaptured();
    // A new folder for each case, so exactly one file set aside is expected in it.
    test::ScratchDirectory data;
    std::string path = data / "config.json";
    c.make(path);
    Settings s;
    s.set("net.pingTarget", "default");
    mergeUserSettingsFile(s, path);
    EXPECT_EQ(s.getString("net.pingTarget", ""), "default") << c.name;
    EXPECT_FALSE(fs::exists(path)) << c.name;
    // Only the start of the new name is fixed, so the file is looked up by prefix and its full
    // path is then used in the expected warning.
    auto aside = filesStartingWith(data.path(), "config.json.damaged-");
    ASSERT_EQ(aside.size(), 1u) << c.name;
    EXPECT_EQ(warnings(), std::vector<std::string>{"settings: " + path + ": " + c.why + "; moved it to " +
                                                   aside[0] + " and started with the defaults"})
        << c.name;
  }

  // A good file with one bad value is used, not moved; a missing one is no problem.
  log::clearCaptured();
  writeFile(dir / "config.json", R"({"net": {"pingTarget": "10.0.0.2", "maxBytes": -1}})");
  Settings s;
  mergeUserSettingsFile(s, dir / "config.json");
  mergeUserSettingsFile(s, dir / "absent.json");
  EXPECT_EQ(s.getString("net.pingTarget", ""), "10.0.0.2");
  EXPECT_TRUE(fs::exists(dir / "config.json"));
  // The one warning is for maxBytes, where -1 is below the minimum of 1; the absent file adds
  // none.
  EXPECT_EQ(warnings().size(), 1u);
}
