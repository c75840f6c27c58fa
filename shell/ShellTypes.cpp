/*
 * Makes the nine shell components known to the shared type registry, each under a string equal to
 * its class name. A new shell component needs its own line here, and a renamed class keeps its
 * registered name unless the string changes too.
 */
#include "shell/ShellTypes.h"

#include "platform/scene/TypeInfo.h"
#include "shell/GeneralScript.h"
#include "shell/MainMenuButtons_KQ.h"
#include "shell/ParentsCorner.h"
#include "shell/PopupHandler_KQ.h"
#include "shell/PrivacyPanel_KQ.h"
#include "shell/PrivacyPolicyPanel.h"
#include "shell/RateUsCheckObj.h"
#include "shell/ShareScreenScript_KQ.h"
#include "shell/ShellPanel.h"

namespace nook {

void registerShellTypes() {
  auto& r = TypeRegistry::instance();
  r.add<GeneralScript>("GeneralScript");
  r.add<ShareScreenScript_KQ>("ShareScreenScript_KQ");
  r.add<MainMenuButtons_KQ>("MainMenuButtons_KQ");
  r.add<PrivacyPanel_KQ>("PrivacyPanel_KQ");
  r.add<PrivacyPolicyPanel>("PrivacyPolicyPanel");
  r.add<PopupHandler_KQ>("PopupHandler_KQ");
  r.add<RateUsCheckObj>("RateUsCheckObj");
  r.add<ShellPanel>("ShellPanel");
  r.add<ParentsCorner>("ParentsCorner");
}

}  // namespace nook
