// The game's own privacy policy: shipped as text, it opens from the privacy notice, the privacy strip
// and the menu's privacy button without a network, scrolls, and closes by its button or the back key.
// A build with a web page for it offers that page too, past the parental gate. The shipped share text
// and the more-games button have something to give.
#include "ads/AssignAdIds_KQ.h"
#include "platform/ui/Text.h"
#include "shell/MainMenuButtons_KQ.h"
#include "tests/shell/ShellMenu.h"

using namespace nook;
using namespace nook::test;

namespace {

constexpr const char* kWebPage = "https://nookville.example/privacy";

class PrivacyPolicy : public ShellMenu {
 protected:
  SceneObject& content() { return *find("PrivacyPolicy/List/Content"); }
  std::string text() { return find("PrivacyPolicy/List/Content/Text")->getComponent<Text>()->text; }
  // The top of the text at the top of the list: how far it has been scrolled down.
  float scrolledDown() {
    const float list = find("PrivacyPolicy/List")->size().y, mine = content().size().y;
    return content().localPosition().y + (mine - list) / 2.0f;
  }
  void drag(glm::vec2 from, glm::vec2 to) {
    InputSystem::current()->press(from);
    step(2);
    for (int i = 1; i <= 8; ++i) {
      InputSystem::current()->move(from + (to - from) * (static_cast<float>(i) / 8.0f));
      step();
    }
    InputSystem::current()->release();
    runFor(1.0);
  }
};

class PolicyWithAWebPage : public PrivacyPolicy {
 protected:
  void SetUp() override {
    options.settings.set("links.privacypolicy", kWebPage);
    PrivacyPolicy::SetUp();
  }
};

}  // namespace

TEST_F(PrivacyPolicy, OpensFromTheNoticeTheStripAndTheMenuAndSaysWhatLeavesTheDevice) {
  struct Opener {
    const char* button;
    int noticeAccepted;
  };
  for (const Opener& o : {Opener{"GDPRPanel/Policy", 0}, Opener{"PrivacyStrip/Read", 1},
                          Opener{"ShellButtons/Privacy", 1}}) {
    SCOPED_TRACE(o.button);
    store().setInt("privacy", o.noticeAccepted);
    store().setInt("AppRate", 1);  // no rate popup over the menu on every third start
    openMenu();
    ASSERT_FALSE(shown("PrivacyPolicy"));
    tap(o.button);
    ASSERT_TRUE(shown("PrivacyPolicy"));
    EXPECT_FALSE(gate().showing());  // reading asks nothing of a grown-up
    EXPECT_TRUE(opened().empty());
    EXPECT_FALSE(shown("PrivacyPolicy/WebPage"));  // the shipped game has no web page for it
    EXPECT_NE(text().find("What leaves this device\nNothing, as the game ships: ads and the promotion"),
              std::string::npos);
    EXPECT_FLOAT_EQ(scrolledDown(), 0.0f);
    tap("PrivacyPolicy/Close");
    EXPECT_FALSE(shown("PrivacyPolicy"));
  }
  for (auto& line : log::captured()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
}

TEST_F(PrivacyPolicy, TheTextScrollsToItsEndAndOpensAgainAtItsTop) {
  store().setInt("privacy", 1);
  openMenu();
  tap("ShellButtons/Privacy");
  const float hidden = content().size().y - find("PrivacyPolicy/List")->size().y;
  ASSERT_GT(hidden, 100.0f);  // longer than its frame: it has to scroll
  drag({0.0f, -300.0f}, {0.0f, 300.0f});
  EXPECT_GT(scrolledDown(), 300.0f);
  for (int i = 0; i < 6; ++i) drag({0.0f, -300.0f}, {0.0f, 300.0f});
  EXPECT_FLOAT_EQ(scrolledDown(), hidden);  // the last line, and no further

  back();  // the back key closes the policy and nothing else
  EXPECT_FALSE(shown("PrivacyPolicy"));
  EXPECT_FALSE(shown("ExitPanel"));
  tap("ShellButtons/Privacy");
  EXPECT_FLOAT_EQ(scrolledDown(), 0.0f);
}

TEST_F(PolicyWithAWebPage, TheWebPageOpensFromThePolicyPastTheParentalGate) {
  store().setInt("privacy", 1);
  openMenu();
  tap("PrivacyStrip/Read");
  ASSERT_TRUE(shown("PrivacyPolicy/WebPage"));
  EXPECT_TRUE(opened().empty());
  tap("PrivacyPolicy/WebPage");
  ASSERT_TRUE(gate().showing());
  EXPECT_TRUE(opened().empty());
  holdAnswer(rightChoice());
  EXPECT_EQ(opened(), std::vector<std::string>{kWebPage});
  EXPECT_TRUE(shown("PrivacyPolicy"));  // still there to read on
}

TEST_F(PrivacyPolicy, TheShippedShareTextAndMoreGamesHaveSomethingToGive) {
  AssignAdIds_KQ* config = AssignAdIds_KQ::instance.get().get();
  ASSERT_NE(config, nullptr);
  EXPECT_NE(config->textToShare.find("Nookville"), std::string::npos);

  // No page of the maker's games in the shipped game: the button shows the game's own list.
  store().setInt("privacy", 1);
  openMenu();
  engine->find("Shell")->getComponent<MainMenuButtons_KQ>()->MoreGames();
  step();
  EXPECT_TRUE(shown("MoreAppsPanel"));
  EXPECT_TRUE(opened().empty());
  EXPECT_FALSE(log::contains("open URL"));
}
