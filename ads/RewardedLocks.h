#pragma once
// Items locked until the child watches a rewarded video, a plain watch-a-video button, and the
// confirmation popup either can show first. Each requester names its own object as the rewarded
// dispatcher's callback object and hears "VideoWatches" or "RewardedVideoFailed" by name.
#include <array>
#include <cstdint>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Text;
class WatchRewardedVideoAd_KQ;

enum class RewardedVideoType { TempUnlock = 0, PremanentUnlock = 1, VideoCountUnlock = 2 };
constexpr std::array<RewardedVideoType, 3> enumValues(RewardedVideoType) {
  return {RewardedVideoType::TempUnlock, RewardedVideoType::PremanentUnlock,
          RewardedVideoType::VideoCountUnlock};
}

// A lock: a child of the locked item. While locked the item's collider (or button) is off; the
// count of paid-out videos is stored under the lock object's name.
class DestroyableRewardedAdCaller_KQ : public Component {
 public:
  bool showPopup = false;
  ObjectRef confirmationPopup;
  RewardedVideoType rewardedVideoType = RewardedVideoType::TempUnlock;
  int32_t unLockOnVideoCount = 1;
  Handle<Text> textToShowCount;

  void onEnable() override;

  void CallRewardedVideo();
  void VideoWatches();
  void RewardedVideoFailed();

  static void describe(TypeBuilder<DestroyableRewardedAdCaller_KQ>& t);

 private:
  void lockItem();
  void openItem();
  void showCount(int value);
  int storedCount() const;
  const std::string& key() const;
};

// A watch-a-video button with no lock: a payout only closes its popup.
class RewardVideoAdCaller_KQ : public Component {
 public:
  bool showPopup = false;
  ObjectRef confirmationPopup;
  int32_t RewardInteger = 0;

  void CallRewardedVideo();
  void VideoWatches();
  void RewardedVideoFailed();

  static void describe(TypeBuilder<RewardVideoAdCaller_KQ>& t);
};

// Asks before the video: hidden when it starts, shown by a requester, its watch button starts it.
class RewardedVideoConfirmationPopup_KQ : public Component {
 public:
  Handle<WatchRewardedVideoAd_KQ> watchVideoScript;

  void start() override;
  void ShowRewardedAd();
  // The popup's own close button.
  void HidePopup();

  static void describe(TypeBuilder<RewardedVideoConfirmationPopup_KQ>& t);
};

}  // namespace nook
