// The Playroom's paged toy shelf: swipes and buttons turn whole pages, the page dots follow, only the
// current page's toy can be taken, and set-ups that do not fit are reported and survived.
#include <algorithm>

#include "core/ScrollSnapRect.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "tests/core/PlayroomScene.h"

using namespace nook;
using namespace nook::test;

namespace {

// Matches a whole log line exactly, whatever its level; a line that merely contains the text does
// not count.
bool logged(const std::string& text) {
  const auto lines = log::captured();
  return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; });
}

// Loads the Playroom through `open` and not in SetUp, so a test can alter the shelf between
// loading and the first frame. It also brings its own finger helpers, which `swipe` uses to move
// the list frame by frame.
class PagedShelf : public EngineTest {
 protected:
  // The Playroom loaded; `before` may change the shelf before its first frame (the set-up runs then).
  void open(const std::function<void()>& before = {}) {
    // A failed ASSERT returns from `open` alone; the calling test carries on.
    ASSERT_TRUE(engine->loadSceneNow("Playroom").empty());
    if (before) before();
    step(2);
  }
  void SetUp() override { EngineTest::SetUp(); }

  ScrollSnapRect& shelf() { return *obj("Scroll").getComponent<ScrollSnapRect>(); }
  SceneObject& content() { return obj("Content"); }
  float contentX() { return content().localPosition().x; }
  // List units (the list's own local space) per canvas unit of the finger.
  float canvasPerListUnit() { return obj("Scroll").lossyScale().x * 108.0f; }
  glm::vec2 canvasOf(const SceneObject& o) { return glm::vec2(o.position()) * 108.0f; }
  // A running count of plays. Tests compare it before and after an action, so sounds played
  // earlier don't matter.
  uint64_t dropSounds() { return obj("DragController").getComponent<AudioSource>()->playSerial(); }
  // A toy counts as ready when its collider is enabled. The toy must exist, as the result of find
  // is not checked.
  bool itemReady(const char* toy) { return engine->find(toy)->getComponent<BoxCollider2D>()->enabled(); }

  void press(glm::vec2 p) { InputSystem::current()->press(p); }
  void moveTo(glm::vec2 p) { InputSystem::current()->move(p); }
  void release() { InputSystem::current()->release(); }
  void tap(glm::vec2 p) {
    press(p);
    step(2);
    release();
    step(2);
  }
  // A finger on the shelf's page, clear of its toy: 10 canvas units start the list's drag, then the
  // content follows the finger `listUnits` to the left over `seconds`.
  // Returns how far the content followed the finger, before the glide to a page takes over.
  float swipe(float listUnits, double seconds) {
    // All offsets are from the centre of the Scroll object, in canvas units, while `listUnits` is
    // measured in the list's own scale.
    const glm::vec2 from = canvasOf(obj("Scroll")) + glm::vec2(60.0f, -70.0f);
    press(from);
    step();
    glm::vec2 at = from + glm::vec2(-10.0f, 0.0f);
    moveTo(at);
    step();
    // Adding 0.5 rounds to the nearest frame: 0.2 seconds gives 12 frames and 0.4 gives 24. The
    // duration must come to at least one frame, or the next line divides by zero.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    const float perFrame = listUnits * canvasPerListUnit() / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
      at.x -= perFrame;
      moveTo(at);
      step();
    }
    // Must be read before the release, which starts the glide and moves the content again. A move
    // to the left lowers x, so the difference comes out positive.
    const float followed = shelf()._startPosition.x - contentX();
    release();
    step();
    return followed;
  }
};

}  // namespace

TEST_F(PagedShelf, AFastShortSwipeTurnsOnePageASlowOneSpringsBack) {
  struct Case {
    double seconds;
    int page;
  };
  // Both swipes cover 150 of a page's 600 units, so page 0 is the nearest either way. Only the
  // time differs: about 750 units a second turns the page, about 375 does not.
  for (Case c : {Case{0.2, 1}, Case{0.4, 0}}) {
    SCOPED_TRACE(c.seconds);
    open();
    ASSERT_EQ(obj("Scroll").size().x, 600.0f);  // one page is 600 list units wide
    const float page0 = contentX();
    const uint64_t sounds = dropSounds();
    EXPECT_NEAR(swipe(150.0f, c.seconds), 150.0f, 0.5f);
    runFor(1.0);
    EXPECT_EQ(shelf()._currentPage, c.page);
    EXPECT_FALSE(shelf()._lerp);
    // Page n rests 600 times n units left of page 0, so page 1 is expected at page0 - 600 and a
    // spring back at page0 exactly.
    EXPECT_FLOAT_EQ(contentX(), page0 - 600.0f * static_cast<float>(c.page));
    EXPECT_GT(dropSounds(), sounds);  // every glide, even back, plays the drop sound
    EXPECT_EQ(obj("Scroll").getComponent<ScrollRect>()->velocity, glm::vec2(0.0f));
    EXPECT_EQ(itemReady("Teddy"), c.page == 0);
    EXPECT_EQ(itemReady("Ball"), c.page == 1);
  }
}

TEST_F(PagedShelf, ASwipeLongerThanAPageSettlesOnTheNearestPage) {
  open();
  const float page0 = contentX();
  // 1000 units along is 200 short of page 2 (1200) and 400 past page 1 (600). The swipe is as
  // quick as the one that turns a single page, so distance has to win over speed here.
  swipe(1000.0f, 0.2);
  runFor(1.0);
  EXPECT_EQ(shelf()._currentPage, 2);  // not one page on: page 2 is the nearest to 1000 units along
  EXPECT_FLOAT_EQ(contentX(), page0 - 1200.0f);
}

TEST_F(PagedShelf, TheButtonsTurnOnePageAndNextOnTheLastPageGlidesBackWithTheSound) {
  open();
  const glm::vec2 next = canvasOf(obj("Next"));
  std::vector<int> pages;
  for (int i = 0; i < 3; ++i) {
    tap(next);
    // A full second lets each glide finish before the page is read and the next tap comes.
    runFor(1.0);
    pages.push_back(shelf()._currentPage);
  }
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3}));
  const float last = contentX();
  const uint64_t sounds = dropSounds();
  // Page 3 is the last of four, so this tap has nowhere to go; the content must end exactly where
  // it was, with one more sound.
  tap(next);
  runFor(1.0);
  EXPECT_EQ(shelf()._currentPage, 3);
  EXPECT_FLOAT_EQ(contentX(), last);
  EXPECT_EQ(dropSounds(), sounds + 1);
  EXPECT_TRUE(itemReady("Duck"));

  tap(canvasOf(obj("Previous")));
  runFor(1.0);
  EXPECT_EQ(shelf()._currentPage, 2);
  // The dots: the current page's is the selected sprite, the others the plain one.
  auto& s = shelf();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(s._pageSelectionImages[static_cast<size_t>(i)]->sprite, i == 2 ? s.selectedPage : s.unselectedPage) << i;
}

TEST_F(PagedShelf, StartingOnTheThirdOfFourPagesShowsItAtOnceWithItsDot) {
  // The starting page is read during set-up on the first frame, so it has to be changed before
  // that.
  open([&] { obj("Scroll").getComponent<ScrollSnapRect>()->startingPage = 2; });
  auto& s = shelf();
  // No glide is running after the first two frames and the content already sits on its page, so it
  // was placed there directly.
  EXPECT_FALSE(s._lerp);
  EXPECT_EQ(s._currentPage, 2);
  EXPECT_EQ(glm::vec2(content().localPosition()), s._pagePositions.at(2));
  EXPECT_EQ(s._pageSelectionImages.at(2)->sprite, s.selectedPage);
  EXPECT_EQ(s._pageSelectionImages.at(0)->sprite, s.unselectedPage);
  EXPECT_TRUE(itemReady("Blocks"));
  EXPECT_FALSE(itemReady("Teddy"));
  EXPECT_FALSE(itemReady("Duck"));
}

TEST_F(PagedShelf, ThreeDotsForFourPagesAreReportedAndNeverChange) {
  // Moving one dot out of PageDots leaves three for four pages before the set-up counts them.
  open([&] { obj("Dot3").setParent(&obj("ToyShelf")); });
  EXPECT_TRUE(logged("Different count of pages and selection icons - will not show page selection"));
  EXPECT_FALSE(shelf()._showPageSelection);
  std::vector<SpriteRef> dots;
  for (const char* d : {"Dot0", "Dot1", "Dot2"}) dots.push_back(obj(d).getComponent<Image>()->sprite);
  // The page must still turn: losing the dots affects the display only.
  tap(canvasOf(obj("Next")));
  runFor(1.0);
  EXPECT_EQ(shelf()._currentPage, 1);
  for (size_t i = 0; i < dots.size(); ++i)
    EXPECT_EQ(obj("Dot" + std::to_string(i)).getComponent<Image>()->sprite, dots[i]);
}

TEST_F(PagedShelf, SetUpsThatDoNotFitAreReportedAndThePanelKeepsWorking) {
  struct Case {
    const char* what;
    std::function<void()> before;
    const char* line;
  };
  // `line` is the message a set-up must log. With nullptr no text is compared, and the case is
  // expected to log a single error instead.
  const Case cases[] = {
      {"both directions", [this] { obj("Scroll").getComponent<ScrollRect>()->vertical = true; },
       "Confusing setting of horizontal/vertical direction. Default set to horizontal."},
      {"a dot without an image",
       [this] {
         SceneObject& dots = obj("PageDots");
         // Taking Dot1 away and putting a bare object at index 1 keeps the count at four.
         // Otherwise the mismatch in number would be reported and not the missing image.
         obj("Dot1").setParent(&obj("ToyShelf"));
         SceneObject::create("Bare")->setParent(&dots);
         dots.child(3)->setSiblingIndex(1);
       },
       "Page selection icon at position 1 is missing Image component"},
      {"a page past the last", [this] { obj("Scroll").getComponent<ScrollSnapRect>()->startingPage = 7; },
       nullptr},
      {"a page whose first child has no collider",
       [this] {
         SceneObject::create("Label")->setParent(&obj("Page2"));
         // The label is added behind the toy, at index 1, and then moved to the front, so the
         // page's first child has no collider.
         obj("Page2").child(1)->setAsFirstSibling();
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log keeps growing from case to case, so errors are counted only from this point on.
    const size_t seen = log::captured().size();
    open(c.before);
    if (c.line) {
      EXPECT_TRUE(logged(c.line));
    }
    const auto lines = log::captured();
    // Cases with a message must log no errors, so their reports are of a lower level; the other
    // two log exactly one each.
    EXPECT_EQ(std::count_if(lines.begin() + static_cast<long>(seen), lines.end(),
                            [](const LogLine& l) { return l.level == LogLevel::Error; }),
              c.line ? 0 : 1);
    EXPECT_TRUE(shelf()._horizontal);
    const int from = shelf()._currentPage;
    tap(canvasOf(obj("Previous")));
    runFor(1.0);
    // Previous on page 0 stays there: max(0 - 1, 0) is 0. The start is read from the shelf because
    // the cases do not all open on the same page.
    EXPECT_EQ(shelf()._currentPage, std::max(from - 1, 0));
    EXPECT_EQ(glm::vec2(content().localPosition()), shelf()._pagePositions.at(static_cast<size_t>(shelf()._currentPage)));
  }
}

TEST_F(PagedShelf, ATeddyTakenOffItsPageLeavesTheShelfWhereItIs) {
  open();
  SceneObject& teddy = obj("Teddy");
  const float page0 = contentX();
  const glm::vec2 from = canvasOf(teddy);
  press(from);
  step(2);
  // Ten moves add up to 300 units left and 200 down. A drag that far to the left would also scroll
  // the list if the list took part in it.
  for (int i = 1; i <= 10; ++i) {
    moveTo(from + glm::vec2(-30.0f * static_cast<float>(i), -20.0f * static_cast<float>(i)));
    step();
  }
  EXPECT_EQ(obj("DragController").getComponent<DragAndDropVantor>()->draggedObject.get(), &teddy);
  EXPECT_NEAR(canvasOf(teddy).x, from.x - 300.0f, 2.0f);
  EXPECT_FLOAT_EQ(contentX(), page0);
  release();
  runFor(1.0);
  EXPECT_FLOAT_EQ(contentX(), page0);
  EXPECT_EQ(shelf()._currentPage, 0);
  EXPECT_TRUE(obj("Scroll").getComponent<ScrollRect>()->horizontal);  // the list scrolls again
}

TEST_F(PagedShelf, APanelWithoutPagesSaysSoAndIgnoresItsButtonsAndSwipes) {
  open([this] {
    // Each page handed to the floor leaves the list, so child 0 is the next one until none remain.
    SceneObject& content = obj("Content");
    while (content.childCount() > 0) content.child(0)->setParent(&obj("Floor"), false);  // out of reach
  });
  EXPECT_TRUE(logged("ScrollSnapRect on \"Canvas/Room/ToyShelf/Scroll\": its content has no pages"));
  // Without pages the dots outnumber them, so the count mismatch is reported as well.
  EXPECT_TRUE(logged("Different count of pages and selection icons - will not show page selection"));
  const uint64_t sounds = dropSounds();
  tap(canvasOf(obj("Next")));
  swipe(150.0f, 0.2);
  runFor(0.5);
  EXPECT_EQ(shelf()._currentPage, 0);
  EXPECT_FALSE(shelf()._lerp);
  // No sound at all means no glide was started, unlike Next on the last page, which glides back
  // and is heard.
  EXPECT_EQ(dropSounds(), sounds);
}
