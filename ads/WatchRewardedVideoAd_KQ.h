#pragma once
// The rewarded video dispatcher: on request it checks that ads are allowed and the network answers,
// picks the network order from the rewarded sequence index and shows the first video that is
// ready. The requester, named as the callback object, hears "VideoWatches" when a video paid out
// and "RewardedVideoFailed" when none could be played.
#include <cstdint>

#include "platform/ads/VideoNetworkClient.h"
#include "platform/net/Pinger.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace nook {

template <class T>
class TypeBuilder;

class WatchRewardedVideoAd_KQ : public Component {
 public:
  static constexpr const char* kRewardedPlacement = "rewardedVideo";
  // What the callback object hears; whichever of its components has the operation answers, so these
  // go by name.
  static constexpr const char* kVideoWatches = "VideoWatches";
  static constexpr const char* kRewardedVideoFailed = "RewardedVideoFailed";

  static RunStatic<ObjectRef> callBackObject;
  static RunStatic<Handle<WatchRewardedVideoAd_KQ>> instance;
  int32_t rewardedAdsSequence = 0;

  void start() override;

  void CallRewardedAd();
  void InternetResponce(bool resp, PingResult p);
  void CallToRewardedAd();
  void CallRewardedAdPerAdmobe();
  void CallRewardedAdPerVideoNetwork();
  void CallRewardedAdPerLovin();
  void CallRewardedAdIronSource();
  void AdCallbackhanler(ShowResult result);

  // Sends `message` to the callback object, if it is still there.
  static void tellCallBackObject(const char* message);
  // Whether this run can ever offer a rewarded video (ads on, or testing in the editor).
  static bool videosOffered();

  static void describe(TypeBuilder<WatchRewardedVideoAd_KQ>& t);

 private:
  bool noNetwork();
  void fail();
  void showVideoNetwork();
};

}  // namespace nook
