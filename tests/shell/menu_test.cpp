// The main menu's shell: the back key and its panels, the two privacy notices, the rate-us popup and
// its stars, and the parental gate in front of every address.
#include "shell/MainMenuButtons_KQ.h"
#include "tests/shell/ShellMenu.h"

using namespace nook;
using namespace nook::test;

namespace {

class MainMenuShell : public ShellMenu {
 protected:
  MainMenuButtons_KQ& buttons() { return *engine->find("Shell")->getComponent<MainMenuButtons_KQ>(); }
};

}  // namespace

TEST_F(MainMenuShell, OnTheFirstStartTheNoticeShowsAndTheBackKeyFirstOnlyClearsThePanelFlag) {
  openMenu();
  ASSERT_TRUE(shown("GDPRPanel"));
  EXPECT_TRUE(buttons().ispanel);

  back();  // hides nothing that is visible
  EXPECT_TRUE(shown("GDPRPanel"));
  EXPECT_FALSE(shown("ExitPanel"));
  EXPECT_FALSE(buttons().ispanel);

  back();  // now the exit panel opens over the notice
  EXPECT_TRUE(shown("ExitPanel"));
  EXPECT_TRUE(shown("GDPRPanel"));

  tap("ExitPanel/No");
  EXPECT_FALSE(shown("ExitPanel"));
  tap("GDPRPanel/Accept");
  EXPECT_FALSE(shown("GDPRPanel"));
  EXPECT_EQ(store().getInt("privacy", 0), 1);
  EXPECT_FALSE(Device::current().app().quitRequested());
}

TEST_F(MainMenuShell, AfterAcceptingTheNoticeTheFirstBackOnlyClearsTheFlag) {
  openMenu();
  tap("GDPRPanel/Accept");
  EXPECT_TRUE(buttons().ispanel);  // accepting leaves the flag set
  back();
  EXPECT_FALSE(shown("ExitPanel"));
  back();
  EXPECT_TRUE(shown("ExitPanel"));
}

TEST_F(MainMenuShell, OnThePlainMenuTheBackKeyOpensAndClosesTheExitPanelAndYesQuits) {
  store().setInt("privacy", 1);
  openMenu();
  EXPECT_FALSE(shown("GDPRPanel"));
  EXPECT_FALSE(buttons().ispanel);
  back();
  EXPECT_TRUE(shown("ExitPanel"));
  back();
  EXPECT_FALSE(shown("ExitPanel"));
  back();
  tap("ExitPanel/Yes");
  EXPECT_TRUE(Device::current().app().quitRequested());
}

TEST_F(MainMenuShell, TheBackKeyFirstClosesTheMoreAppsListThenOpensTheExitPanel) {
  store().setInt("privacy", 1);
  openMenu();
  tap("ShellButtons/MoreGames");
  ASSERT_TRUE(shown("MoreAppsPanel"));
  back();  // the list goes, and the game does not ask to quit over the menu behind it
  EXPECT_FALSE(shown("MoreAppsPanel"));
  EXPECT_FALSE(shown("ExitPanel"));
  EXPECT_FALSE(buttons().ispanel);
  back();
  EXPECT_TRUE(shown("ExitPanel"));
  back();
  EXPECT_FALSE(shown("ExitPanel"));
  EXPECT_FALSE(Device::current().app().quitRequested());
}

TEST_F(MainMenuShell, TheTwoPrivacyNoticesAreAcceptedApart) {
  openMenu();
  ASSERT_TRUE(shown("PrivacyStrip"));
  ASSERT_TRUE(shown("GDPRPanel"));
  tap("GDPRPanel/Accept");
  EXPECT_EQ(store().getInt("privacy", 0), 1);
  EXPECT_EQ(store().getInt("PrivacyPolicy", 0), 0);
  EXPECT_TRUE(shown("PrivacyStrip"));

  tap("PrivacyStrip/Accept");
  EXPECT_FALSE(shown("PrivacyStrip"));
  EXPECT_EQ(store().getInt("PrivacyPolicy", 0), 1);

  store().setInt("privacy", 0);
  openMenu();  // the next start: the notice is back, the strip stays away
  EXPECT_TRUE(shown("GDPRPanel"));
  EXPECT_FALSE(shown("PrivacyStrip"));
}

TEST_F(MainMenuShell, TheRatePopupShowsOnEveryThirdStartUntilThePlayerRates) {
  store().setInt("privacy", 1);
  std::vector<int> showed;
  for (int start = 1; start <= 9; ++start) {
    openMenu();
    if (shown("RatePopup")) showed.push_back(start);
  }
  EXPECT_EQ(showed, (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(store().getInt("ratePopupCount", 0), 10);

  tap("RatePopup/Star2");  // any star counts as rated
  EXPECT_EQ(store().getInt("AppRate", 0), 1);
  for (int start = 10; start <= 16; ++start) {
    openMenu();
    EXPECT_FALSE(shown("RatePopup")) << "start " << start;
  }
  EXPECT_EQ(store().getInt("ratePopupCount", 0), 10);
}

TEST_F(MainMenuShell, TheFourthStarOpensTheRatePageThroughTheGateAndThanks) {
  store().setInt("privacy", 1);
  store().setInt("ratePopupCount", 3);
  openMenu();
  ASSERT_TRUE(shown("RatePopup"));
  tap("RatePopup/Star4");
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(shown("RatePopup/Star" + std::to_string(i) + "/Lit")) << i;
  EXPECT_FALSE(shown("RatePopup/Star5/Lit"));
  EXPECT_TRUE(log::contains(LogLevel::Info, "RatesUs Link"));
  ASSERT_TRUE(gate().showing());
  EXPECT_TRUE(opened().empty());  // nothing has left the game yet
  runFor(0.8);  // the thanks pop in half a second after the tap
  EXPECT_TRUE(shown("RatePopup/ThankYou"));
  EXPECT_NEAR(find("RatePopup/ThankYou")->localScale().x, 1.0f, 1e-3f);

  holdAnswer(rightChoice());
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_EQ(opened()[0],
            "https://play.google.com/store/apps/details?id=" + Device::current().app().identifier());
  EXPECT_FALSE(gate().showing());
  // The popup closed a second after the tap, with the stars reset.
  EXPECT_FALSE(shown("RatePopup"));
  openMenu();
  EXPECT_FALSE(shown("RatePopup"));
}

TEST_F(MainMenuShell, TheSecondStarLightsTwoAndOpensTheSuggestionBox) {
  store().setInt("privacy", 1);
  store().setInt("ratePopupCount", 3);
  openMenu();
  tap("RatePopup/Star2");
  EXPECT_TRUE(shown("RatePopup/Star1/Lit"));
  EXPECT_TRUE(shown("RatePopup/Star2/Lit"));
  EXPECT_FALSE(shown("RatePopup/Star3/Lit"));
  runFor(0.6);  // the box pops in after 0.3 s over 0.2 s
  ASSERT_TRUE(shown("RatePopup/SuggestionBox"));
  EXPECT_NEAR(find("RatePopup/SuggestionBox")->localScale().x, 1.0f, 1e-3f);
  EXPECT_FALSE(gate().showing());
  EXPECT_TRUE(opened().empty());

  tap("RatePopup/SuggestionBox/Close");
  runFor(0.5);
  EXPECT_TRUE(shown("RatePopup/ThankYou"));
  runFor(0.8);
  EXPECT_FALSE(shown("RatePopup"));
  EXPECT_FALSE(shown("RatePopup/Star1/Lit"));
}

TEST_F(MainMenuShell, AStarIndexBeyondTheStarsLightsThemAll) {
  store().setInt("privacy", 1);
  store().setInt("ratePopupCount", 3);
  openMenu();
  engine->find("RatePopup")->sendMessage("StarClick", Arg(9));
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(shown("RatePopup/Star" + std::to_string(i) + "/Lit")) << i;
}

TEST_F(MainMenuShell, AWrongOrCancelledGateAnswerOpensNothing) {
  store().setInt("privacy", 1);
  openMenu();
  struct Case {
    const char* how;
    std::function<void()> answer;
  };
  const std::vector<Case> cases = {
      {"wrong answer held", [&] { holdAnswer(wrongChoice()); }},
      {"close button", [&] { tapAt(gate().closeCentre()); }},
      {"back key", [&] { back(); }},
      {"a scene change", [&] { openMenu(); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.how);
    tap("ShellButtons/Rate");
    ASSERT_TRUE(gate().showing());
    c.answer();
    EXPECT_FALSE(gate().showing());
    runFor(0.2);
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(store().getInt("AppRate", 0), 1);  // the rate button's flag is written either way
  }

  // The right answer let go too early decides nothing; held long enough it opens the page.
  tap("ShellButtons/Rate");
  holdAnswer(rightChoice(), 1.5);
  EXPECT_TRUE(gate().showing());
  EXPECT_TRUE(opened().empty());
  holdAnswer(rightChoice());
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_FALSE(shown("ExitPanel"));  // the back key under the gate never reached the menu
}

TEST_F(MainMenuShell, WithTheGateOffAddressesOpenAtOnce) {
  engine->settings().set(ParentalGate::kEnabledSetting, false);
  store().setInt("privacy", 1);
  openMenu();
  tap("ShellButtons/Rate");
  EXPECT_FALSE(gate().showing());
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_EQ(store().getInt("AppRate", 0), 1);
}

TEST_F(MainMenuShell, AFailureInClosePanelGoesToTheExceptionReportAndSkipsTheRest) {
  store().setInt("privacy", 1);
  openMenu();
  back();
  ASSERT_TRUE(shown("ExitPanel"));
  buttons().RateUs = ObjectRef();  // a panel missing from the scene
  back();
  EXPECT_TRUE(shown("ExitPanel"));  // the rest of the operation was skipped
  EXPECT_TRUE(buttons().ispanel);
  for (auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;  // caught, not logged
}
