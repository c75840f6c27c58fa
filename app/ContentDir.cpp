#include "app/ContentDir.h"

#include <filesystem>
#include <system_error>

namespace nook {
namespace {
namespace fs = std::filesystem;

bool looksLikeContent(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "scenes", ec) && fs::is_regular_file(dir / "config" / "default.json", ec);
}

// The running program's own file; empty when the system does not say.
fs::path programFile() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}
}  // namespace

std::string findContentDir(const std::string& given, std::vector<std::string>& lookedAt) {
  if (!given.empty()) return given;  // the reader reports a wrong one with its own paths
  std::vector<fs::path> candidates;
  if (fs::path exe = programFile(); !exe.empty())
    candidates.push_back((exe.parent_path() / NOOK_DATA_FROM_BIN / "content").lexically_normal());
  candidates.push_back(fs::path(NOOK_SOURCE_DIR) / "content");
  for (auto& c : candidates) {
    if (looksLikeContent(c)) return c.string();
    lookedAt.push_back(c.string());
  }
  return {};
}

}  // namespace nook
