#pragma once
// The character panel's group switcher: an icon opens and closes the choice of groups, and each
// group button shows its group of characters alone.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Animator;

class ChacterPopupController : public Component {
 public:
  Handle<Animator> Icon;  // integer parameter "State": 0 initial, 1 open, 2 closed
  ObjectRef babyPanel, adultPanel, parentsPanel, grandParents;

  void start() override;
  void IconClicked();
  void DisableAllPanels();
  void BabyPanelClicked();
  void ParentsPanelClicked();
  void AdultPanelClicked();
  void GrandParentClicked();

  static void describe(TypeBuilder<ChacterPopupController>& t);

 private:
  void showOnly(const ObjectRef& group);
};

// A button that shows or hides one panel.
class NewCharIcon : public Component {
 public:
  ObjectRef ChildPanel;

  void CharIconClicked();

  static void describe(TypeBuilder<NewCharIcon>& t);
};

// Puts its object in front of or behind a net that shares its parent.
class ChangeChildIndex : public Component {
 public:
  ObjectRef parent;
  ObjectRef net;
  int myLayer = 0, netLayer = 0;  // the last indices found under `parent`

  void ChangeLayer();

  static void describe(TypeBuilder<ChangeChildIndex>& t);
};

}  // namespace nook
