// The fuzz targets on the inputs that once stopped the game (tests/fuzz/regressions/<target>/), and on
// the shipped content they are seeded from. A file named "refused-*" must be turned down with a
// reported problem; "accepted-*" must be read. Either way the target returns: no crash, no hang.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/fuzz/FuzzTargets.h"

using namespace nook;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> filesIn(const fs::path& dir, const std::string& ext = "") {
  std::vector<fs::path> out;
  if (!fs::is_directory(dir)) return out;
  for (auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && (ext.empty() || e.path().extension() == ext)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(FuzzRegressions, EveryKnownCrasherIsHandled) {
  size_t seen = 0;
  for (auto& t : fuzz::targets()) {
    for (auto& file : filesIn(fs::path(NOOK_TEST_DIR) / "fuzz/regressions" / t.name)) {
      std::string name = file.filename().string();
      bool wantTaken = name.rfind("accepted-", 0) == 0;
      ASSERT_TRUE(wantTaken || name.rfind("refused-", 0) == 0) << file << ": name it accepted-* or refused-*";
      EXPECT_EQ(t.run(readAll(file)), wantTaken) << t.name << ": " << name;
      ++seen;
    }
  }
  EXPECT_GT(seen, 0u);
}

// The seeds of scripts/fuzz: shipped files are taken by their targets (a few of each kind; the content
// check covers them all).
TEST(FuzzRegressions, TheShippedContentIsTakenByItsTargets) {
  const fs::path content = fs::path(NOOK_SOURCE_DIR) / "content";
  const std::pair<const char*, std::vector<fs::path>> seeds[] = {
      {"scene", filesIn(content / "scenes", ".json")},
      {"template", filesIn(content / "templates", ".json")},
      {"settings", {content / "config/default.json"}},
      {"clip", filesIn(content / "anim", ".anim")},
      {"controller", filesIn(content / "anim", ".controller")},
      {"image", filesIn(content / "demo/promo", ".gif")},
      {"image", filesIn(content / "demo/promo", ".png")},
      {"gif", filesIn(content / "demo/promo", ".gif")},
  };
  for (auto& seed : seeds) {
    const std::string name = seed.first;
    const std::vector<fs::path>& files = seed.second;
    auto t = std::find_if(fuzz::targets().begin(), fuzz::targets().end(),
                          [&](const fuzz::Target& x) { return x.name == name; });
    ASSERT_NE(t, fuzz::targets().end());
    EXPECT_TRUE(!files.empty() || name == "controller") << name;  // no controller ships yet
    for (size_t i = 0; i < files.size() && i < 4; ++i) EXPECT_TRUE(t->run(readAll(files[i]))) << name << ": " << files[i];
  }
}
