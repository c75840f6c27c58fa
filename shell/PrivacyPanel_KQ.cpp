#include "shell/PrivacyPanel_KQ.h"

#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/store/KeyValueStore.h"
#include "shell/PrivacyPolicyPanel.h"

namespace nook {

void PrivacyPanel_KQ::start() {
  // A missing key reads as 0, so the panel stays up until 1 has been stored.
  if (Device::current().store().getInt("PrivacyPolicy", 0) == 1) object().setActive(false);
}

// The policy shipped with the game; its web page, if the build has one, opens from there.
void PrivacyPanel_KQ::VisitWebsite() { showPrivacyPolicy(policyPanel); }

// Closing the panel on screen is the button's other binding.
void PrivacyPanel_KQ::AcceptOurPrivacyPolicy() { Device::current().store().setInt("PrivacyPolicy", 1); }

void PrivacyPanel_KQ::describe(TypeBuilder<PrivacyPanel_KQ>& t) {
  t.field("policyPanel", &PrivacyPanel_KQ::policyPanel)
      .op("VisitWebsite", &PrivacyPanel_KQ::VisitWebsite)
      .op("AcceptOurPrivacyPolicy", &PrivacyPanel_KQ::AcceptOurPrivacyPolicy);
}

}  // namespace nook
