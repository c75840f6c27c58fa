/*
 * Shows the shipped privacy policy in its panel and leads on to a web page where one is
 * configured. showPrivacyPolicy is the entry for other shell code: it prefers the panel and falls
 * back to the configured address. Open decides anew each time whether the web button is offered
 * and puts the list back at its top.
 */
#include "shell/PrivacyPolicyPanel.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollRect.h"
#include "shell/ShellLinks.h"

namespace nook {

namespace {
// False both without an ad configuration and with an empty address, so in either case the web
// button stays hidden.
bool hasWebPage() {
  AssignAdIds_KQ* config = AssignAdIds_KQ::instance->get();
  return config && !config->privacypolicy.empty();
}
}  // namespace

void PrivacyPolicyPanel::Open() {
  object().setActive(true);
  if (SceneObject* button = webButton.get()) button->setActive(hasWebPage());
  // Every opening starts at the top of the text, however far it was scrolled before.
  if (SceneObject* l = list.get())
    if (auto* scroll = l->getComponent<ScrollRect>())
      if (SceneObject* content = scroll->content.get()) {
        scroll->stopMovement();
        const glm::vec2 at = anchoredPosition(*content);
        // The y of -1e6 lies far beyond the end of the list, so clamping brings it back to exactly
        // the top position. x is kept as it was.
        setAnchoredPosition(*content, scroll->clampedPosition({at.x, -1e6f}, false, true));
      }
}

void PrivacyPolicyPanel::Close() { object().setActive(false); }

void PrivacyPolicyPanel::VisitWebsite() { openConfiguredLink(&AssignAdIds_KQ::privacypolicy, "the privacy policy"); }

void PrivacyPolicyPanel::describe(TypeBuilder<PrivacyPolicyPanel>& t) {
  using P = PrivacyPolicyPanel;
  t.field("list", &P::list)
      .field("webButton", &P::webButton)
      .op("Open", &P::Open)
      .op("Close", &P::Close)
      .op("VisitWebsite", &P::VisitWebsite);
}

// An object without a PrivacyPolicyPanel component counts as no panel.
void showPrivacyPolicy(const ObjectRef& panel) {
  if (SceneObject* p = panel.get())
    if (auto* policy = p->getComponent<PrivacyPolicyPanel>()) {
      policy->Open();
      return;
    }
  openConfiguredLink(&AssignAdIds_KQ::privacypolicy, "the privacy policy");
}

}  // namespace nook
