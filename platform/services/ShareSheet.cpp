/*
 * Carries out a share by recording it in memory or by copying its files into a folder. The desktop
 * folder is settled once, in the constructor: the setting if it is an absolute path, else
 * defaultFolder(), which tries the environment, the user-dirs file and then a path under home. The
 * folder itself is made at each share.
 */
#include "platform/services/ShareSheet.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/services/Toasts.h"

namespace fs = std::filesystem;

namespace nook {

bool RecordingShareSheet::share(const ShareRequest& request, std::string&) {
  shared_.push_back(request);
  std::string files;
  for (auto& f : request.files) files += " " + f;
  log::info("share: \"" + request.text + "\"" + files);
  return true;
}

namespace {

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs.
std::string picturesFromUserDirs(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base = config && config[0] == '/' ? config : home + "/.config";
  std::ifstream in(base + "/user-dirs.dirs");
  for (std::string line; std::getline(in, line);) {
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // With home /home/a, "$HOME/Bilder" becomes /home/a/Bilder. A value that is still not absolute
    // is passed over and the search goes on.
    if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
    if (!v.empty() && v[0] == '/') return v;
  }
  return "";
}

}  // namespace

std::string DesktopShareSheet::defaultFolder() {
  const char* h = std::getenv("HOME");
  const std::string home = h && h[0] == '/' ? h : fs::temp_directory_path().string();
  std::string pictures;
  if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && x[0] == '/') pictures = x;
  if (pictures.empty()) pictures = picturesFromUserDirs(home);
  if (pictures.empty()) pictures = home + "/Pictures";
  return pictures + "/Nookville";
}

DesktopShareSheet::DesktopShareSheet(const Settings& settings)
    : folder_(settings.getString(kFolderSetting, "")) {
  if (folder_.empty() || folder_[0] != '/') folder_ = defaultFolder();
}

bool DesktopShareSheet::share(const ShareRequest& request, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    error = "cannot make the folder " + folder_ + ": " + ec.message();
    return false;
  }
  size_t copied = 0;
  for (auto& file : request.files) {
    const fs::path to = fs::path(folder_) / fs::path(file).filename();
    // Only the file name is kept, so a file of the same name already in the folder is replaced.
    fs::copy_file(file, to, fs::copy_options::overwrite_existing, ec);
    // Stops at the first failure: files copied before it stay in the folder, and no toast is
    // shown.
    if (ec) {
      error = "cannot copy " + file + " to " + to.string() + ": " + ec.message();
      return false;
    }
    log::info("share: saved " + to.string());
    ++copied;
  }
  if (copied > 0) Toasts::current().show(kSavedToast, true);
  return true;
}

}  // namespace nook
