/*
 * Carries a rewarded video request from a tap to its payout and keeps the locks that such payouts
 * open. A requester makes itself the callback object, then either shows its popup, whose watch
 * button asks the dispatcher, or asks the dispatcher directly. The outcome comes back later as a
 * message sent by name. A lock decides from its stored count, when enabled, whether to switch its
 * parent's collider or button off or to open at once. Opening switches it back on and destroys the
 * lock object.
 */
#include "ads/RewardedLocks.h"

#include "ads/WatchRewardedVideoAd_KQ.h"
#include "platform/base/Log.h"
#include "platform/net/Reachability.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/Toasts.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace nook {

namespace {

// The shared first steps of a video request: no network, a toast; otherwise the requester becomes
// the callback object and either shows its popup or asks the dispatcher.
void requestVideo(Component& requester, bool showPopup, const ObjectRef& popup) {
  if (!Device::current().reachability().reachable()) {
    Toasts::current().show("No, Network Available", true);
    return;
  }
  // Set before the popup or the dispatcher comes into play, because the outcome is sent to
  // whatever object is named here. The popup names none itself, so without this line its video
  // would pay an earlier requester or nobody.
  WatchRewardedVideoAd_KQ::callBackObject = requester.objectRef();
  if (showPopup) {
    if (SceneObject* p = popup.get()) p->setActive(true);
    // The dispatcher is not asked yet: the popup's ShowRewardedAd does that once the child agrees.
    return;
  }
  // The dispatcher registers itself in its start, so there may be none yet; the tap then does
  // nothing more.
  if (auto* dispatcher = WatchRewardedVideoAd_KQ::instance->get()) dispatcher->CallRewardedAd();
}

void hidePopup(bool showPopup, const ObjectRef& popup) {
  if (!showPopup) return;
  if (SceneObject* p = popup.get()) p->setActive(false);
}

// Accepts a null object, so callers can pass parent->parent() even when the parent has no holder.
BoxCollider2D* box2d(SceneObject* o) { return o ? o->getComponent<BoxCollider2D>() : nullptr; }

// A requester that asks first but names no popup to ask with does nothing at all when tapped.
void checkPopup(bool showPopup, const ObjectRef& popup, ComponentCheck& check) {
  if (!showPopup) return;
  SceneObject* p = popup.get();
  if (!p)
    check.problem("confirmationPopup", "showPopup is set but no confirmation popup is named: a tap would do nothing");
  else if (!p->getComponent<RewardedVideoConfirmationPopup_KQ>())
    check.problem("confirmationPopup", "\"" + p->name() + "\" is no confirmation popup (it has no "
                                       "RewardedVideoConfirmationPopup_KQ): a tap would do nothing");
}

}  // namespace

// ------------------------------------------------------------------------------------------ lock

const std::string& DestroyableRewardedAdCaller_KQ::key() const { return object().name(); }

void DestroyableRewardedAdCaller_KQ::onEnable() {
  try {
    // With ads off no video can ever pay out: a lock would shut the child out of the prop for good.
    if (!WatchRewardedVideoAd_KQ::videosOffered()) {
      openItem();
      return;
    }
    // A count of 0 locks whatever the type. For VideoCountUnlock with a goal of 3, a stored 2
    // shows "2/3" and locks, and a stored 3 opens.
    int v = storedCount();
    if (v == 0) {
      lockItem();
      showCount(0);
    } else if (rewardedVideoType == RewardedVideoType::VideoCountUnlock) {
      showCount(v);
      // Open already: it opens without counting another video.
      if (v >= unLockOnVideoCount)
        openItem();
      else
        lockItem();
    } else {
      // A permanent lock that was paid for comes through here: the payout runs again, writes the
      // same 1 and opens. A TempUnlock payout stores nothing, so it does not carry over to the
      // next visit.
      VideoWatches();
    }
  } catch (...) {}
}

// A damaged count (negative, or not a number) counts as no video watched.
int DestroyableRewardedAdCaller_KQ::storedCount() const {
  int v = Device::current().store().getInt(key(), 0);
  return v < 0 ? 0 : v;
}

void DestroyableRewardedAdCaller_KQ::showCount(int value) {
  // A count of 1 with a goal of 3 reads "1/3". The text is optional.
  if (Text* t = textToShowCount.get())
    t->setText(std::to_string(value) + "/" + std::to_string(unLockOnVideoCount));
}

// Switches off the first kind found on the parent: 2D collider, then 3D collider, then button.
// Only the 2D case also reaches the parent's own holder. openItem must search in the same order,
// or something switched off here would stay off.
void DestroyableRewardedAdCaller_KQ::lockItem() {
  SceneObject* parent = object().parent();
  if (!parent) return;
  if (BoxCollider2D* c = box2d(parent)) {
    c->setEnabled(false);
    if (BoxCollider2D* g = box2d(parent->parent())) g->setEnabled(false);
  } else if (auto* c3 = parent->getComponent<BoxCollider3D>()) {
    c3->setEnabled(false);
  } else if (auto* b = parent->getComponent<Button>()) {
    b->setEnabled(false);
  }
}

void DestroyableRewardedAdCaller_KQ::openItem() {
  SceneObject* parent = object().parent();
  if (parent) {
    if (BoxCollider2D* c = box2d(parent)) {
      c->setEnabled(true);
      // Locking took the holder's collider too: every kind of opening gives it back.
      if (BoxCollider2D* g = box2d(parent->parent())) g->setEnabled(true);
    } else if (auto* c3 = parent->getComponent<BoxCollider3D>()) {
      c3->setEnabled(true);
    } else if (auto* b = parent->getComponent<Button>()) {
      b->setEnabled(true);
    }
  }
  // The lock goes even when it has no parent to open.
  object().destroy();
}

void DestroyableRewardedAdCaller_KQ::CallRewardedVideo() {
  try {
    requestVideo(*this, showPopup, confirmationPopup);
  } catch (...) {}
}

void DestroyableRewardedAdCaller_KQ::VideoWatches() {
  try {
    log::info("Rewarded Ad Showed Give Reward");
    KeyValueStore& store = Device::current().store();
    switch (rewardedVideoType) {
      case RewardedVideoType::TempUnlock:
        openItem();
        break;
      case RewardedVideoType::PremanentUnlock:
        // Any stored value above 0 opens this type in onEnable. It is written before openItem,
        // while the object whose name is the key still stands.
        store.setInt(key(), 1);
        openItem();
        break;
      case RewardedVideoType::VideoCountUnlock: {
        int v = storedCount();
        // The count stays at the largest 32-bit value instead of overflowing. With a goal of 3, a
        // stored 1 becomes 2 and shows "2/3"; a stored 2 becomes 3 and opens.
        v = v < 2147483647 ? v + 1 : v;
        store.setInt(key(), v);
        if (v >= unLockOnVideoCount)
          openItem();
        else
          showCount(v);
        break;
      }
    }
    hidePopup(showPopup, confirmationPopup);
  } catch (...) {}
}

// The lock, its count and its popup stay as they are, so the child can try again.
void DestroyableRewardedAdCaller_KQ::RewardedVideoFailed() {
  try {
    Toasts::current().show("Rewarded Video Ad Failed", true);
  } catch (...) {}
}

void DestroyableRewardedAdCaller_KQ::describe(TypeBuilder<DestroyableRewardedAdCaller_KQ>& t) {
  // The op names below are what the dispatcher's messages are matched against, so they must stay
  // equal to the message texts.
  t.notKept();  // an ad occasion or lock is set up afresh on every visit of a kept room
  using D = DestroyableRewardedAdCaller_KQ;
  t.field("showPopup", &D::showPopup)
      .field("confirmationPopup", &D::confirmationPopup)
      .field("rewardedVideoType", &D::rewardedVideoType)
      .field("unLockOnVideoCount", &D::unLockOnVideoCount)
      .field("textToShowCount", &D::textToShowCount)
      .op("CallRewardedVideo", &D::CallRewardedVideo)
      .op("VideoWatches", &D::VideoWatches)
      .op("RewardedVideoFailed", &D::RewardedVideoFailed)
      .check([](const D& d, ComponentCheck& c) { checkPopup(d.showPopup, d.confirmationPopup, c); });
}

// ---------------------------------------------------------------------------------------- button

void RewardVideoAdCaller_KQ::CallRewardedVideo() {
  try {
    requestVideo(*this, showPopup, confirmationPopup);
  } catch (...) {}
}

void RewardVideoAdCaller_KQ::VideoWatches() {
  try {
    hidePopup(showPopup, confirmationPopup);
  } catch (...) {}
}

// Nothing is locked or counted here, so a failure changes nothing; the dispatcher shows its own
// toast.
void RewardVideoAdCaller_KQ::RewardedVideoFailed() {}

void RewardVideoAdCaller_KQ::describe(TypeBuilder<RewardVideoAdCaller_KQ>& t) {
  using R = RewardVideoAdCaller_KQ;
  t.field("showPopup", &R::showPopup)
      .field("confirmationPopup", &R::confirmationPopup)
      .field("RewardInteger", &R::RewardInteger)
      .op("CallRewardedVideo", &R::CallRewardedVideo)
      .op("VideoWatches", &R::VideoWatches)
      .op("RewardedVideoFailed", &R::RewardedVideoFailed)
      .check([](const R& r, ComponentCheck& c) { checkPopup(r.showPopup, r.confirmationPopup, c); });
}

// ----------------------------------------------------------------------------------------- popup

void RewardedVideoConfirmationPopup_KQ::start() {
  log::info("Going to Deactive Object");
  object().setActive(false);
}

void RewardedVideoConfirmationPopup_KQ::ShowRewardedAd() {
  try {
    // Looks the dispatcher up only when the handle is empty and keeps the result for later taps.
    if (!watchVideoScript)
      watchVideoScript =
          Handle<WatchRewardedVideoAd_KQ>(Engine::current().findObjectOfType<WatchRewardedVideoAd_KQ>());
    if (auto* w = watchVideoScript.get()) w->CallRewardedAd();
  } catch (...) {}
}

// Asks for no video and leaves the callback object as the requester set it.
void RewardedVideoConfirmationPopup_KQ::HidePopup() { object().setActive(false); }

void RewardedVideoConfirmationPopup_KQ::describe(TypeBuilder<RewardedVideoConfirmationPopup_KQ>& t) {
  t.notKept();  // an ad occasion or lock is set up afresh on every visit of a kept room
  using P = RewardedVideoConfirmationPopup_KQ;
  t.field("watchVideoScript", &P::watchVideoScript)
      .op("ShowRewardedAd", &P::ShowRewardedAd)
      .op("HidePopup", &P::HidePopup);
}

}  // namespace nook
