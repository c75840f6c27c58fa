#include "shell/MainMenuButtons_KQ.h"

#include <exception>

#include "platform/input/InputSystem.h"
#include "platform/scene/TypeInfo.h"
#include "platform/store/KeyValueStore.h"
#include "shell/GeneralScript.h"
#include "shell/PrivacyPolicyPanel.h"
#include "shell/ShellLinks.h"

namespace nook {

namespace {
// What these operations catch goes to the exception report, and the rest of the operation is skipped.
template <class F>
void reported(F&& f) {
  // Nothing is rolled back: the steps f finished before the exception stay in force.
  try {
    f();
  } catch (const std::exception& e) { GeneralScript::report(e.what(), "function not set"); }
}
}  // namespace

void MainMenuButtons_KQ::start() {
  reported([&] {
    if (Device::current().store().getInt("privacy", 0) == 0) {
      GDPRPanel->setActive(true);
      ispanel = true;
    }
  });
}

void MainMenuButtons_KQ::update() {
  if (!Input::backReleased()) return;
  // The list and the policy lie over the menu and its panels: back leaves them, not the game.
  for (SceneObject* over : {PolicyPanel.get(), MoreAppsPanel.get()})
    if (over && over->activeSelf()) {
      over->setActive(false);
      return;
    }
  if (ispanel) {
    ClosePanel();
  } else {
    ispanel = true;
    ExistPanel->setActive(true);
  }
}

void MainMenuButtons_KQ::ClosePanel() {
  reported([&] {
    RateUs->setActive(false);
    ExistPanel->setActive(false);
    ispanel = false;
  });
}

void MainMenuButtons_KQ::ExitApplication() { Device::current().app().quit(); }

void MainMenuButtons_KQ::CloseGDPRPanel() {
  reported([&] {
    // Stored before the notice is hidden, so the acceptance holds even if hiding throws; the next
    // start() reads 1 and does not open the notice.
    Device::current().store().setInt("privacy", 1);
    GDPRPanel->setActive(false);
  });
}

// A build with a page of the maker's games opens it; the shipped game has none and shows its own list.
void MainMenuButtons_KQ::MoreGames() {
  AssignAdIds_KQ* config = AssignAdIds_KQ::instance->get();
  if (SceneObject* list = MoreAppsPanel.get(); list && (!config || config->moreGames.empty())) {
    list->setActive(true);
    return;
  }
  openConfiguredLink(&AssignAdIds_KQ::moreGames, "more games");
}

void MainMenuButtons_KQ::RateUsLink() {
  openConfiguredLink(&AssignAdIds_KQ::rates_us, "rate us");
  Device::current().store().setInt("AppRate", 1);  // whether or not a page opened
}

// The policy shipped with the game, readable offline; its web page, if any, opens from there.
void MainMenuButtons_KQ::PrivacyPolicyLink() { showPrivacyPolicy(PolicyPanel); }

void MainMenuButtons_KQ::describe(TypeBuilder<MainMenuButtons_KQ>& t) {
  using M = MainMenuButtons_KQ;
  t.field("ExistPanel", &M::ExistPanel)
      .field("RateUs", &M::RateUs)
      .field("GDPRPanel", &M::GDPRPanel)
      .field("MoreAppsPanel", &M::MoreAppsPanel)
      .field("PolicyPanel", &M::PolicyPanel)
      .field("ispanel", &M::ispanel)
      .op("ClosePanel", &M::ClosePanel)
      .op("ExitApplication", &M::ExitApplication)
      .op("CloseGDPRPanel", &M::CloseGDPRPanel)
      .op("MoreGames", &M::MoreGames)
      .op("RateUsLink", &M::RateUsLink)
      .op("PrivacyPolicyLink", &M::PrivacyPolicyLink);
}

}  // namespace nook
