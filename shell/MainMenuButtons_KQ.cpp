/*
 * Connects the main menu's panels and buttons to the stored settings, the configured links and the
 * back key. start() opens the privacy notice while the store holds no acceptance, and update()
 * lets the back key close what is open or else bring up the exit panel.
 */
#include "shell/MainMenuButtons_KQ.h"

#include <exception>

#include "platform/input/InputSystem.h"
#include "platform/scene/TypeInfo.h"
#include "platform/store/KeyValueStore.h"
#include "shell/GeneralScript.h"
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
  // The list lies over the menu and its panels: back leaves the list, not the game.
  if (SceneObject* more = MoreAppsPanel.get(); more && more->activeSelf()) {
    more->setActive(false);
    return;
  }
  // ispanel makes the back key a toggle: one press opens the exit panel and sets it, the next
  // closes the panel and clears it.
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

// The member pointer picks the configuration field that holds the link, so the menu itself
// contains no address.
void MainMenuButtons_KQ::MoreGames() { openConfiguredLink(&AssignAdIds_KQ::moreGames, "more games"); }

void MainMenuButtons_KQ::RateUsLink() {
  openConfiguredLink(&AssignAdIds_KQ::rates_us, "rate us");
  Device::current().store().setInt("AppRate", 1);  // whether or not a page opened
}

void MainMenuButtons_KQ::PrivacyPolicyLink() {
  openConfiguredLink(&AssignAdIds_KQ::privacypolicy, "the privacy policy");
}

void MainMenuButtons_KQ::describe(TypeBuilder<MainMenuButtons_KQ>& t) {
  using M = MainMenuButtons_KQ;
  t.field("ExistPanel", &M::ExistPanel)
      .field("RateUs", &M::RateUs)
      .field("GDPRPanel", &M::GDPRPanel)
      .field("MoreAppsPanel", &M::MoreAppsPanel)
      .field("ispanel", &M::ispanel)
      .op("ClosePanel", &M::ClosePanel)
      .op("ExitApplication", &M::ExitApplication)
      .op("CloseGDPRPanel", &M::CloseGDPRPanel)
      .op("MoreGames", &M::MoreGames)
      .op("RateUsLink", &M::RateUsLink)
      .op("PrivacyPolicyLink", &M::PrivacyPolicyLink);
}

}  // namespace nook
