#pragma once
// The game's own privacy policy, shipped as text in a scrolling panel so that a parent can read it on
// the device, offline. A build that also has the policy on a web page names it in the ad
// configuration's `privacypolicy`; the panel then shows a button that opens it (past the parental
// gate), and hides that button when there is no address.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class PrivacyPolicyPanel : public Component {
 public:
  ObjectRef list;        // the scroll list holding the text; opening shows its top
  ObjectRef webButton;   // opens the web page; shown only when there is an address

  void Open();
  void Close();
  void VisitWebsite();

  static void describe(TypeBuilder<PrivacyPolicyPanel>& t);
};

// Opens the policy panel on `panel`; without one (a scene that has none) the configured address.
void showPrivacyPolicy(const ObjectRef& panel);

}  // namespace nook
