/*
 * Keeps one ready flag for each of two ad kinds and turns loads and shows into text events for a
 * scene object found by name. Loads that fill set the flag after the delay; shows need it, hand a
 * card to AdScreen and clear it once the card is accepted. Announcements made during a show go
 * through send() to a later frame, while load results and card endings are delivered directly.
 */
#include "platform/ads/SimulatedAppLovin.h"

#include "platform/scene/SceneObject.h"

namespace nook {

SimulatedAppLovin::SimulatedAppLovin() : SimulatedClient("applovin") {}

void SimulatedAppLovin::SetSdkKey(const std::string& key) {
  record("SetSdkKey " + key);
  sdkKey_ = key;
}

void SimulatedAppLovin::InitializeSdk() { record("InitializeSdk"); }

void SimulatedAppLovin::SetUnityAdListener(const std::string& objectName) {
  record("SetUnityAdListener " + objectName);
  listener_ = objectName;
}

// Every event is logged, even when no listener is set or no object has that name; the name is
// looked up anew for each delivery.
void SimulatedAppLovin::deliver(const std::string& event) {
  sent_.push_back(event);
  if (listener_.empty()) return;
  if (SceneObject* o = Engine::current().find(listener_)) o->sendMessage(kEventOperation, Arg{event});
}

void SimulatedAppLovin::send(std::string event) {
  later(0.0, [this, event] { deliver(event); });
}

void SimulatedAppLovin::PreloadInterstitial() {
  record("PreloadInterstitial");
  bool fill = fills();
  later(loadDelay(), [this, fill] {
    // Set before the event, so a listener can show the ad from its handler. A failed load leaves
    // an earlier ready ad in place.
    if (fill) interstitialReady_ = true;
    deliver(fill ? "LOADEDINTER" : "LOADINTERFAILED");
  });
}

void SimulatedAppLovin::ShowInterstitial() {
  record("ShowInterstitial");
  if (!interstitialReady_) return;
  std::weak_ptr<bool> alive = aliveToken();
  if (!AdScreen::current().present({"AppLovin", "Interstitial", sdkKey_, false}, AdCardEnd::Closed,
                                   [this, alive](AdCardEnd) {
                                     if (!alive.expired()) deliver("HIDDENINTER");
                                   }))
    return;
  interstitialReady_ = false;
  send("DISPLAYEDINTER");
}

void SimulatedAppLovin::LoadRewardedInterstitial() {
  record("LoadRewardedInterstitial");
  bool fill = fills();
  later(loadDelay(), [this, fill] {
    if (fill) rewardedReady_ = true;
    deliver(fill ? "LOADEDREWARDED" : "LOADFAILED");
  });
}

void SimulatedAppLovin::ShowRewardedInterstitial() {
  record("ShowRewardedInterstitial");
  if (!rewardedReady_) return;
  // A configured failure uses up the ad without presenting a card.
  if (behaviour_.rewardedResult == ShowResult::Failed) {
    rewardedReady_ = false;
    send("DISPLAYFAILEDREWARDED");
    return;
  }
  std::weak_ptr<bool> alive = aliveToken();
  if (!AdScreen::current().present({"AppLovin", "Rewarded interstitial", sdkKey_, true},
                                   headlessRewardedEnd(), [this, alive](AdCardEnd how) {
                                     if (alive.expired()) return;
                                     // A completed card sends VIDEOSTOPPED, REWARDAPPROVEDINFO,
                                     // HIDDENREWARDED; any other ending puts USERCLOSEDEARLY in
                                     // the middle.
                                     deliver("VIDEOSTOPPED");
                                     if (how == AdCardEnd::Completed)
                                       deliver("REWARDAPPROVEDINFO|10|coins");
                                     else
                                       deliver("USERCLOSEDEARLY");
                                     deliver("HIDDENREWARDED");
                                   }))
    return;
  rewardedReady_ = false;
  send("DISPLAYEDREWARDED");
  send("VIDEOBEGAN");
}

}  // namespace nook
