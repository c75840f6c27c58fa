// Rewarded video locks: the shipped Playroom's locks driven by taps, and each kind of lock, the
// plain video button and the popup on a small fixture.
#include "ads/RewardedLocks.h"

#include <optional>

#include "core/DragAndDropVantor.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/ads/AdTest.h"

using namespace nook;
using namespace nook::test;

namespace {

// Drives locks from the tap to the opened prop: a tap registers the lock as the requester and
// shows the popup, the popup starts a video, and the payout comes back to the lock as
// VideoWatches. The helpers play this path with real input at canvas positions, while the fixture
// tests call the components directly. Progress lives in the store under the lock object's name,
// which is how it outlasts a scene change or a restart. Ads must be on before the ad layer is
// made, since locks open at once without them.
class Locks : public AdTest {
 protected:
  void SetUp() override {
    AdTest::SetUp();
    remote(R"({"showAds": true})");
    createAdLayer();
  }
  void load(const std::string& scene) {
    ASSERT_TRUE(engine->loadSceneNow(scene).empty()) << scene;
    step(2);
  }
  // Press and release get a step each, so the game sees the button go down in one frame and up in
  // a later one.
  void tap(glm::vec2 canvas) {
    InputSystem::current()->press(canvas);
    step();
    InputSystem::current()->release();
    step();
  }
  // One AdMob video watched to the end (the card closes by itself headless).
  void watch() {
    admob().setRewardedLoaded(true);
    tap(kWatchButton);
    // A failed ASSERT leaves just this helper, not the calling test, so later failures in that
    // test may follow from this one.
    ASSERT_NE(screen().card(), nullptr);
    runFor(2.1);
    ASSERT_EQ(screen().card(), nullptr);
    step();
  }
  bool colliderOn(const std::string& name) { return obj(name).getComponent<BoxCollider2D>()->enabled(); }
  std::string countText() { return obj("PlayroomBoatLock").findChild("Count")->getComponent<Text>()->text; }
  // False for a hidden object as well as for a removed one: the popup is missing here after it
  // hides and found again once a tap shows it.
  bool exists(const std::string& name) { return engine->find(name) != nullptr; }

  // These positions follow the layout of the shipped scenes and must move with it. The watch
  // button's is used in the Kitchen too, so the popup has to sit at the same place in both rooms.
  static constexpr glm::vec2 kBoatLock{-700.0f, -380.0f};
  static constexpr glm::vec2 kFloatLock{-350.0f, -465.0f};
  static constexpr glm::vec2 kWatchButton{120.0f, -150.0f};
  static constexpr glm::vec2 kCloseButton{-120.0f, -150.0f};
};

}  // namespace

TEST_F(Locks, TheBoatOpensOnItsThirdVideoAndStaysOpenOnTheNextVisit) {
  load("Playroom");
  EXPECT_FALSE(colliderOn("Boat"));
  EXPECT_EQ(countText(), "0/3");
  EXPECT_FALSE(exists("VideoPopup"));  // hidden when it starts

  tap(kBoatLock);
  ASSERT_TRUE(exists("VideoPopup"));  // the popup first, no video yet
  EXPECT_EQ(screen().card(), nullptr);
  // The lock registers itself on the tap, before a video is chosen, so the payout already has its
  // receiver when the video ends.
  EXPECT_EQ(WatchRewardedVideoAd_KQ::callBackObject->get(), &obj("PlayroomBoatLock"));

  watch();
  EXPECT_FALSE(exists("VideoPopup"));  // a payout closes it
  EXPECT_EQ(countText(), "1/3");
  EXPECT_FALSE(colliderOn("Boat"));
  tap(kBoatLock);
  watch();
  EXPECT_EQ(countText(), "2/3");
  // Progress is saved after each video, not just at the opening. The default of -1 tells a missing
  // key from a stored 0.
  EXPECT_EQ(store().getInt("PlayroomBoatLock", -1), 2);
  tap(kBoatLock);
  watch();
  EXPECT_FALSE(exists("PlayroomBoatLock"));
  EXPECT_TRUE(colliderOn("Boat"));
  EXPECT_TRUE(logged("Rewarded Ad Showed Give Reward"));

  // Leaving and coming back builds the room anew, so the open boat can come from the stored count
  // alone.
  load("2.Selection");
  load("Playroom");
  EXPECT_FALSE(exists("PlayroomBoatLock"));
  EXPECT_TRUE(colliderOn("Boat"));
}

TEST_F(Locks, APermanentLockStaysOpenAfterARestart) {
  load("Playroom");
  EXPECT_FALSE(colliderOn("Float"));
  tap(kFloatLock);
  watch();
  EXPECT_TRUE(colliderOn("Float"));
  EXPECT_EQ(store().getInt("PlayroomFloatLock", 0), 1);

  // The new engine starts without the old objects and needs its own ad layer; what is left of the
  // opening is the stored 1.
  restartEngine();
  createAdLayer();
  load("Playroom");
  EXPECT_TRUE(colliderOn("Float"));
  EXPECT_FALSE(exists("PlayroomFloatLock"));
  EXPECT_FALSE(colliderOn("Boat"));  // its own count is still 0
}

TEST_F(Locks, WithoutANetworkTheTapTellsTheChildAndChangesNothing) {
  // The setting goes into the options the engine is built from, so it takes a restart to apply.
  options.settings.set("net.forceReachable", "unreachable");
  restartEngine();
  createAdLayer();
  load("Playroom");
  SceneObject* before = engine->createObject("EarlierRequester");
  // Somebody else is registered first, to show that a tap without a network does not even take
  // over the callback.
  WatchRewardedVideoAd_KQ::callBackObject = ObjectRef(before);
  tap(kBoatLock);
  EXPECT_EQ(toasts(), std::vector<std::string>{"No, Network Available"});
  EXPECT_EQ(WatchRewardedVideoAd_KQ::callBackObject->get(), before);
  EXPECT_FALSE(exists("VideoPopup"));
}

TEST_F(Locks, AFailedVideoIsToldAndTheLockStays) {
  load("Playroom");
  tap(kBoatLock);
  tap(kWatchButton);  // nothing is ready anywhere: the order ends in a failure
  step(3);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"Rewarded Video Ad Failed", "Sorry,No Video Available"}));
  EXPECT_TRUE(exists("PlayroomBoatLock"));
  EXPECT_TRUE(exists("VideoPopup"));  // stays open after a failure
}

TEST_F(Locks, ThePopupKeepsTheRoomBehindItStillUntilItCloses) {
  load("Playroom");
  auto* drag = DragAndDropVantor::Instance();
  SceneObject& frock = obj("Frock");  // on the clothes rack, under the popup's middle
  // Kept to prove afterwards that the dress did not move, not merely that nothing was held at the
  // moments checked.
  const glm::vec3 rack = frock.position();
  tap(kBoatLock);
  ASSERT_TRUE(exists("VideoPopup"));
  for (glm::vec2 p : {glm::vec2(0.0f, 200.0f), glm::vec2(-330.0f, 12.0f), glm::vec2(-200.0f, -250.0f)}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    InputSystem::current()->press(p);
    step(2);
    InputSystem::current()->move(p + glm::vec2(300.0f, -100.0f));
    step(3);
    // Checked while the pointer is still down, as a release would end a drag and hide the failure.
    EXPECT_FALSE(drag->draggedObject);
    InputSystem::current()->release();
    step(2);
  }
  EXPECT_LT(glm::distance(frock.position(), rack), 1e-3f);
  EXPECT_TRUE(exists("VideoPopup"));

  tap(kCloseButton);
  ASSERT_FALSE(exists("VideoPopup"));
  // The first of the three blocked points now picks up the dress. This shows that the popup
  // stopped the earlier presses, and not a badly chosen spot.
  InputSystem::current()->press({0.0f, 200.0f});  // closed, the rack is in reach again
  step(2);
  EXPECT_EQ(drag->draggedObject.get(), &frock);
  InputSystem::current()->release();
  step(2);
}

TEST_F(Locks, ASceneLockOpensForTheVisitAndClosesAgainOnReEntry) {
  loadFixture("ads/Locks");
  step(2);
  EXPECT_FALSE(colliderOn("Item"));
  EXPECT_FALSE(colliderOn("Holder"));  // the holder's collider goes off with it
  // Sent by name, the way the payout reaches a lock, so this test needs no video.
  obj("SceneLock").sendMessage("VideoWatches");
  step();
  EXPECT_FALSE(exists("SceneLock"));
  EXPECT_TRUE(colliderOn("Item"));
  EXPECT_TRUE(colliderOn("Holder"));
  // Nothing is stored for this kind of lock, which is why the next visit finds it shut again.
  EXPECT_FALSE(store().hasKey("SceneLock"));

  loadFixture("ads/Locks");
  step(2);
  EXPECT_TRUE(exists("SceneLock"));
  EXPECT_FALSE(colliderOn("Item"));
}

TEST_F(Locks, ALockOnAButtonSwitchesTheButtonAndItsPopupStartsTheVideo) {
  loadFixture("ads/Locks");
  step(2);
  Button* tapButton = obj("Tap").getComponent<Button>();
  // The item has a button to switch, so this lock works on that instead of a collider.
  EXPECT_FALSE(tapButton->enabled());
  auto* lock = obj("ButtonLock").getComponent<DestroyableRewardedAdCaller_KQ>();
  // The call alone must stop at the popup; the video waits for ShowRewardedAd below.
  lock->CallRewardedVideo();
  ASSERT_TRUE(exists("Popup"));
  EXPECT_EQ(screen().card(), nullptr);
  // Another video source than the AdMob one in watch(); it has to be initialised and ready before
  // the popup asks for an ad.
  video().initialize("k");
  video().setReady("rewardedVideo", true);
  obj("Popup").getComponent<RewardedVideoConfirmationPopup_KQ>()->ShowRewardedAd();
  step(3);
  ASSERT_NE(screen().card(), nullptr);
  runFor(2.1);
  EXPECT_TRUE(tapButton->enabled());
  EXPECT_FALSE(exists("ButtonLock"));
  EXPECT_FALSE(exists("Popup"));
}

TEST_F(Locks, APlainVideoButtonOnlyClosesItsPopup) {
  loadFixture("ads/Locks");
  step(2);
  auto* button = obj("WatchVideo").getComponent<RewardVideoAdCaller_KQ>();
  button->CallRewardedVideo();
  ASSERT_TRUE(exists("Popup"));
  EXPECT_EQ(WatchRewardedVideoAd_KQ::callBackObject->get(), button->gameObject());
  // Unlike the lock in the failed video test, a plain button shows no message of its own.
  button->RewardedVideoFailed();
  EXPECT_TRUE(exists("Popup"));
  EXPECT_TRUE(toasts().empty());
  // The payout goes through the registered callback object, so this also covers the registration
  // checked above.
  WatchRewardedVideoAd_KQ::tellCallBackObject("VideoWatches");
  EXPECT_FALSE(exists("Popup"));
  EXPECT_EQ(store().getInt("WatchVideo", 0), 0);
}

TEST_F(Locks, TheKitchensToyOpensForGoodAfterOneVideoAndItsCarAfterTwo) {
  load("4.Kitchen");
  Button* toy = obj("Toy").getComponent<Button>();
  Button* car = obj("Car").getComponent<Button>();
  EXPECT_FALSE(toy->enabled());
  EXPECT_FALSE(car->enabled());
  EXPECT_EQ(obj("KitchenCarLock").findChild("Count")->getComponent<Text>()->text, "0/2");

  tap({450.0f, -400.0f});  // the toy's lock
  watch();
  EXPECT_TRUE(toy->enabled());
  EXPECT_FALSE(exists("KitchenToyLock"));
  // The car is checked before each video, so the second pass proves that one of the two needed
  // videos does not open it.
  for (int video = 1; video <= 2; ++video) {
    EXPECT_FALSE(car->enabled());
    tap({-100.0f, -468.0f});  // the car's lock
    watch();
  }
  EXPECT_TRUE(car->enabled());
  EXPECT_FALSE(exists("KitchenCarLock"));
  // Caller and dispatcher are in place too.
  EXPECT_NE(engine->findObjectOfType<WatchRewardedVideoAd_KQ>(), nullptr);
}

// With ads off (as the game ships) no video can pay out, so every lock opens at once instead of
// shutting the child out of its prop.
TEST_F(AdTest, WithAdsOffEveryLockedPropIsOpenFromTheStart) {
  // Built on AdTest rather than Locks, whose SetUp turns ads on. No remote config is given here,
  // so they stay off.
  createAdLayer();
  struct Room {
    const char* scene;
    std::vector<const char*> locks;
  };
  for (const Room& room : {Room{"Playroom", {"PlayroomBoatLock", "PlayroomFloatLock"}}, Room{"4.Kitchen", {"KitchenToyLock", "KitchenCarLock"}}}) {
    ASSERT_TRUE(engine->loadSceneNow(room.scene).empty()) << room.scene;
    step(2);
    for (const char* lock : room.locks) EXPECT_EQ(engine->find(lock), nullptr) << room.scene << " " << lock;
  }
  // The Kitchen was the last room loaded, so its buttons are still there to check; the boat needs
  // the Playroom loaded again.
  EXPECT_TRUE(obj("Toy").getComponent<Button>()->enabled());
  EXPECT_TRUE(obj("Car").getComponent<Button>()->enabled());
  EXPECT_TRUE(engine->loadSceneNow("Playroom").empty());
  step(2);
  EXPECT_TRUE(obj("Boat").getComponent<BoxCollider2D>()->enabled());
}

// A lock of each kind on an item whose holder has a collider too, with what the store already holds:
// the count shown, how many videos it still takes, and what is open at once.
TEST_F(Locks, EachKindOfLockOnAHolderOpensBothAndCountsOnlyWhileLocked) {
  struct Case {
    const char* name;
    RewardedVideoType type;
    // Copied to unLockOnVideoCount, the number after the slash in the count label.
    int needs;
    // Empty means that the key is absent, which is a different start from a stored 0.
    std::optional<int> storedInt;
    const char* storedText;  // a damaged value: text where a number belongs
    const char* shownAtStart;
    int videosToOpen;  // 0: open at once
    int storedAfter;   // after the opening, and after a second visit (-1: nothing stored)
  };
  // A negative or unreadable value counts as 0: from -5 the lock still takes three videos and ends
  // at 3, not at -2. A count past the goal opens at once and is kept, so 7 stays 7 instead of
  // dropping to 3.
  const Case cases[] = {
      {"Temp", RewardedVideoType::TempUnlock, 1, std::nullopt, nullptr, "0/1", 1, -1},
      {"Permanent", RewardedVideoType::PremanentUnlock, 1, std::nullopt, nullptr, "0/1", 1, 1},
      {"PermanentOpen", RewardedVideoType::PremanentUnlock, 1, 1, nullptr, "0/1", 0, 1},
      {"Count", RewardedVideoType::VideoCountUnlock, 3, std::nullopt, nullptr, "0/3", 3, 3},
      {"CountNegative", RewardedVideoType::VideoCountUnlock, 3, -5, nullptr, "0/3", 3, 3},
      {"CountNotANumber", RewardedVideoType::VideoCountUnlock, 3, std::nullopt, "lots", "0/3", 3, 3},
      {"CountOpen", RewardedVideoType::VideoCountUnlock, 3, 3, nullptr, "3/3", 0, 3},
      {"CountPastOpen", RewardedVideoType::VideoCountUnlock, 3, 7, nullptr, "7/3", 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = std::string("HolderLock") + c.name;
    // Removes what an earlier run of the row may have left, so the row starts from exactly the
    // value it names.
    store().deleteKey(key);
    if (c.storedInt) store().setInt(key, *c.storedInt);
    if (c.storedText) store().setString(key, c.storedText);
    // Each visit builds the room afresh: holder, item, lock with its count label.
    auto visit = [&] {
      // An empty scene replaces the last room; otherwise lookups by name could find the holder and
      // item of the visit before.
      engine->installScene("Room", {});
      step();
      SceneObject* holder = engine->createObject("Holder");
      holder->addComponent<BoxCollider2D>();
      SceneObject* item = engine->createObject("Item", holder);
      item->addComponent<BoxCollider2D>();
      SceneObject* lockObject = engine->createObject(key, item);
      // The lock stays inactive until its type, goal and label are set, so it cannot start with
      // the default values.
      lockObject->setActive(false);
      auto* lock = lockObject->addComponent<DestroyableRewardedAdCaller_KQ>();
      lock->rewardedVideoType = c.type;
      lock->unLockOnVideoCount = c.needs;
      lock->textToShowCount = Handle<Text>(engine->createObject("Count", lockObject)->addComponent<Text>());
      lockObject->setActive(true);
      step();
      return lock;
    };
    auto open = [&] {
      // All three together: both colliders on and the lock gone. Opening the item under a holder
      // that still blocks it would not count.
      return obj("Holder").getComponent<BoxCollider2D>()->enabled() &&
             obj("Item").getComponent<BoxCollider2D>()->enabled() && !exists(key);
    };
    DestroyableRewardedAdCaller_KQ* lock = visit();
    // For a row that opens at once there is no locked state to look at, so the label is compared
    // just for the others.
    if (c.videosToOpen > 0) {
      EXPECT_EQ(lock->textToShowCount.get()->text, c.shownAtStart);
      for (int v = 1; v <= c.videosToOpen; ++v) {
        ASSERT_FALSE(open()) << "before video " << v;
        // Stands for one payout, without popup or video. For "Count" the loop runs three times,
        // and the lock must still be shut before the third.
        lock->VideoWatches();
        step();
      }
    }
    EXPECT_TRUE(open());
    EXPECT_EQ(store().getInt(key, -1), c.storedAfter);
    // This kind stores nothing, so a second visit would rightly be locked and the checks below do
    // not apply.
    if (c.type == RewardedVideoType::TempUnlock) continue;
    // The second visit must open from the stored value and leave it as it was, without counting
    // the visit as another video.
    visit();
    EXPECT_TRUE(open()) << "on the next visit";
    EXPECT_EQ(store().getInt(key, -1), c.storedAfter) << "on the next visit";
  }
}
