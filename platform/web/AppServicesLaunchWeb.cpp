// Opening an address in the browser: a new tab, with no way back into the game's page.
#include "platform/services/AppServices.h"

#include "platform/base/Log.h"

extern "C" void nook_open_tab(const char* url);

namespace nook {

void AppServices::reapChildren() {}  // nothing is started

bool AppServices::launch(const std::string& url) {
  if (config_.recordUrls) {
    opened_.push_back(url);
    log::info("open URL: " + url);
    return true;
  }
  // Within a few seconds of the grown-up's tap, so the browser lets the tab open.
  nook_open_tab(url.c_str());
  log::info("open URL: " + url);
  return true;
}

}  // namespace nook
