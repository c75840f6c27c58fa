#pragma once
// A privacy panel of its own, hidden for good once its policy is accepted ("PrivacyPolicy").
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class PrivacyPanel_KQ : public Component {
 public:
  ObjectRef policyPanel;  // the game's own policy, which VisitWebsite opens

  void start() override;
  void VisitWebsite();
  void AcceptOurPrivacyPolicy();
  static void describe(TypeBuilder<PrivacyPanel_KQ>& t);
};

}  // namespace nook
