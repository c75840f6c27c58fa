#pragma once
// The share sheet: hands a text and files to whatever the device shares with. On the desktop the
// pictures go into the user's pictures folder ("Nookville" inside XDG_PICTURES_DIR, or the setting
// "share.folder") and a toast says where; headless runs and tests record what was shared. Everything
// passes the parental gate first (Device::share).
#include <memory>
#include <string>
#include <vector>

namespace nook {

class Settings;

struct ShareRequest {
  std::string text;
  std::vector<std::string> files;  // full paths
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Returns false (with a reason) when nothing could be shared.
  virtual bool share(const ShareRequest& request, std::string& error) = 0;
};

// Keeps every request; tests and headless runs read them back.
class RecordingShareSheet : public ShareSheet {
 public:
  bool share(const ShareRequest& request, std::string& error) override;
  const std::vector<ShareRequest>& shared() const { return shared_; }

 private:
  std::vector<ShareRequest> shared_;
};

// Copies the files into a folder of the user's (the pictures folder) and tells the player.
class DesktopShareSheet : public ShareSheet {
 public:
  static constexpr const char* kFolderSetting = "share.folder";
  static constexpr const char* kSavedToast = "Picture saved in your Pictures folder";

  explicit DesktopShareSheet(const Settings& settings);
  bool share(const ShareRequest& request, std::string& error) override;
  const std::string& folder() const { return folder_; }

  // $XDG_PICTURES_DIR, else the PICTURES entry of ~/.config/user-dirs.dirs, else ~/Pictures;
  // with "/Nookville" added.
  static std::string defaultFolder();

 private:
  std::string folder_;
};

// The sheet of a run with a window, chosen by the build: the desktop's pictures folder, or in the
// browser its share sheet (else a download).
std::unique_ptr<ShareSheet> makeDeviceShareSheet(const Settings& settings);

}  // namespace nook
