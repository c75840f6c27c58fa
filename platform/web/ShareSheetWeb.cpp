// Sharing in the browser: the system's share sheet where the browser has one that takes files,
// else each picture is offered as a download.
#include "platform/services/ShareSheet.h"

#include <filesystem>

#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"

extern "C" void nook_share_files(const char* text, const char* names, const char* const* data,
                                 const int* sizes, int count);

namespace nook {
namespace {

class WebShareSheet : public ShareSheet {
 public:
  // Reads every file before handing anything over, so one unreadable file fails the whole share.
  // True means only that the browser was given the files, not that the user went on to share them.
  bool share(const ShareRequest& request, std::string& error) override {
    // Sized up front and never grown: data keeps pointers into these strings, and a reallocation
    // could leave them dangling. They stay valid only until share returns.
    std::vector<std::string> bytes(request.files.size());
    std::vector<const char*> data;
    std::vector<int> sizes;
    std::string names;
    for (size_t i = 0; i < request.files.size(); ++i) {
      if (!readRegularFile(request.files[i], bytes[i], error, 64u << 20)) return false;
      data.push_back(bytes[i].data());
      sizes.push_back(static_cast<int>(bytes[i].size()));
      // Newline-separated, in the same order as data and sizes, so the position links a name to
      // its bytes.
      if (i) names += '\n';
      names += std::filesystem::path(request.files[i]).filename().string();
    }
    if (data.empty()) {
      error = "nothing to share";
      return false;
    }
    nook_share_files(request.text.c_str(), names.c_str(), data.data(), sizes.data(),
                     static_cast<int>(data.size()));
    log::info("share: handed " + names + " to the browser");
    return true;
  }
};

}  // namespace

std::unique_ptr<ShareSheet> makeDeviceShareSheet(const Settings&) { return std::make_unique<WebShareSheet>(); }

}  // namespace nook
