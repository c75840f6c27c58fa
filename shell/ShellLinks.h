#pragma once
// The shell's addresses come from the ad configuration; a menu without one opens nothing.
#include <string>

#include "ads/AssignAdIds_KQ.h"
#include "platform/base/Log.h"
#include "platform/services/AppServices.h"
#include "platform/services/Device.h"

namespace nook {

// Opens one of the ad configuration's addresses (through the platform's opener and its gate).
inline void openConfiguredLink(std::string AssignAdIds_KQ::*link, const char* what) {
  AssignAdIds_KQ* config = AssignAdIds_KQ::instance.get().get();
  if (!config) {
    log::warn(std::string("no ad configuration in this run: ") + what + " has no address");
    return;
  }
  Device::current().app().openUrl(config->*link);
}

}  // namespace nook
