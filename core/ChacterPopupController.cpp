/*
 * Switches character panels and the drawing order of an item around a net. The popup controller
 * keeps its open or closed state in the icon Animator's "State" integer, starts with its four
 * groups hidden, and shows one group at a time through showOnly. The other two components stand
 * alone: one toggles a single panel, the other moves its object among its siblings.
 */
#include "core/ChacterPopupController.h"

#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

namespace {
// Groups the scene did not set are skipped with an error line; the others still switch.
void setGroup(const ObjectRef& group, bool on, const char* field) {
  if (SceneObject* g = group.get())
    g->setActive(on);
  else
    log::error(std::string("ChacterPopupController: ") + field + " is not set");
}
}  // namespace

void ChacterPopupController::start() { DisableAllPanels(); }

void ChacterPopupController::IconClicked() {
  Animator& icon = *Icon;
  const int state = icon.getInteger("State");
  // From 0 the clicks give 1, 2, 1, 2: the value never returns to 0 here, and only the step to 2
  // hides the groups.
  if (state == 0 || state == 2) {
    icon.setInteger("State", 1);
  } else {
    icon.setInteger("State", 2);
    DisableAllPanels();
  }
}

void ChacterPopupController::DisableAllPanels() {
  setGroup(babyPanel, false, "babyPanel");
  setGroup(adultPanel, false, "adultPanel");
  setGroup(parentsPanel, false, "parentsPanel");
  setGroup(grandParents, false, "grandParents");
}

// Each group is set on or off by comparing handles, so the chosen one stays on when clicked again.
void ChacterPopupController::showOnly(const ObjectRef& group) {
  setGroup(babyPanel, group == babyPanel, "babyPanel");
  setGroup(adultPanel, group == adultPanel, "adultPanel");
  setGroup(parentsPanel, group == parentsPanel, "parentsPanel");
  setGroup(grandParents, group == grandParents, "grandParents");
}

void ChacterPopupController::BabyPanelClicked() { showOnly(babyPanel); }
void ChacterPopupController::ParentsPanelClicked() { showOnly(parentsPanel); }
void ChacterPopupController::AdultPanelClicked() { showOnly(adultPanel); }
void ChacterPopupController::GrandParentClicked() { showOnly(grandParents); }

void ChacterPopupController::describe(TypeBuilder<ChacterPopupController>& t) {
  using C = ChacterPopupController;
  t.field("Icon", &C::Icon)
      .field("babyPanel", &C::babyPanel)
      .field("adultPanel", &C::adultPanel)
      .field("parentsPanel", &C::parentsPanel)
      .field("grandParents", &C::grandParents)
      .op("IconClicked", &C::IconClicked)
      .op("DisableAllPanels", &C::DisableAllPanels)
      .op("BabyPanelClicked", &C::BabyPanelClicked)
      .op("ParentsPanelClicked", &C::ParentsPanelClicked)
      .op("AdultPanelClicked", &C::AdultPanelClicked)
      .op("GrandParentClicked", &C::GrandParentClicked);
}

void NewCharIcon::CharIconClicked() {
  SceneObject& panel = *ChildPanel;
  // The test also counts ancestors: under an inactive parent the panel reads as off, so a click
  // sets it on.
  panel.setActive(!panel.activeInHierarchy());
}

void NewCharIcon::describe(TypeBuilder<NewCharIcon>& t) {
  t.field("ChildPanel", &NewCharIcon::ChildPanel).op("CharIconClicked", &NewCharIcon::CharIconClicked);
}

void ChangeChildIndex::ChangeLayer() {
  SceneObject& p = *parent;
  SceneObject& self = object();
  // Both indices are read afresh on each call, since the last move shifted the siblings; one that
  // isn't found keeps its old value.
  for (size_t i = 0; i < p.childCount(); ++i) {
    SceneObject* c = p.child(i);
    if (c == &self) myLayer = static_cast<int>(i);
    if (c == net.get()) netLayer = static_cast<int>(i);
  }
  // Repeated calls alternate: from net 0, self 1, self goes first, giving self 0, net 1; the next
  // call sends it last again. With the net at 3 or beyond, nothing moves.
  if (netLayer == 0 || (netLayer == 1 && myLayer == 2))
    self.setAsFirstSibling();  // drawn behind the net
  else if ((netLayer == 1 && myLayer == 0) || netLayer == 2)
    self.setAsLastSibling();  // drawn in front
}

void ChangeChildIndex::describe(TypeBuilder<ChangeChildIndex>& t) {
  using C = ChangeChildIndex;
  t.field("parent", &C::parent)
      .field("net", &C::net)
      .field("myLayer", &C::myLayer)
      .field("netLayer", &C::netLayer)
      .op("ChangeLayer", &C::ChangeLayer);
}

}  // namespace nook
