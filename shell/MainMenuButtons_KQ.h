#pragma once
// The main menu's shell buttons: exit (with its confirmation panel on the back key), more games, rate,
// privacy policy, and the privacy notice shown until it is accepted ("privacy").
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class MainMenuButtons_KQ : public Component {
 public:
  ObjectRef ExistPanel;  // the exit confirmation, inactive at start
  ObjectRef RateUs;      // a rate-us panel; the back key closes it
  ObjectRef GDPRPanel;   // the privacy notice
  ObjectRef MoreAppsPanel;  // the list of the maker's other apps: the back key closes it first
  ObjectRef PolicyPanel;    // the game's own privacy policy: the back key closes it first too
  bool ispanel = false;  // a panel is open: the back key closes instead of opening the exit panel

  void start() override;
  void update() override;

  void ClosePanel();
  void ExitApplication();
  void CloseGDPRPanel();
  void MoreGames();
  void RateUsLink();
  void PrivacyPolicyLink();

  static void describe(TypeBuilder<MainMenuButtons_KQ>& t);
};

}  // namespace nook
