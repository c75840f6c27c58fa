/*
 * Hides its own object at start if the policy was accepted earlier, and lets the panel's buttons
 * open the policy or store the acceptance.
 */
#include "shell/PrivacyPanel_KQ.h"

#include "platform/scene/TypeInfo.h"
#include "platform/store/KeyValueStore.h"
#include "shell/ShellLinks.h"

namespace nook {

void PrivacyPanel_KQ::start() {
  // A missing key reads as 0, so the panel stays up until 1 has been stored.
  if (Device::current().store().getInt("PrivacyPolicy", 0) == 1) object().setActive(false);
}

void PrivacyPanel_KQ::VisitWebsite() { openConfiguredLink(&AssignAdIds_KQ::privacypolicy, "the privacy policy"); }

// Closing the panel on screen is the button's other binding.
void PrivacyPanel_KQ::AcceptOurPrivacyPolicy() { Device::current().store().setInt("PrivacyPolicy", 1); }

void PrivacyPanel_KQ::describe(TypeBuilder<PrivacyPanel_KQ>& t) {
  t.op("VisitWebsite", &PrivacyPanel_KQ::VisitWebsite)
      .op("AcceptOurPrivacyPolicy", &PrivacyPanel_KQ::AcceptOurPrivacyPolicy);
}

}  // namespace nook
