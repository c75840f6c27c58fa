// The desktop build's share sheet: pictures go into the user's pictures folder.
#include "platform/services/ShareSheet.h"

namespace nook {

std::unique_ptr<ShareSheet> makeDeviceShareSheet(const Settings& settings) {
  return std::make_unique<DesktopShareSheet>(settings);
}

}  // namespace nook
