/*
 * Turns what the Chartboost and AppLovin clients report into log lines, audio pauses, reloads and
 * reward messages. The Chartboost listener subscribes when enabled and notes each token with a
 * running index; when disabled it walks those pairs to unsubscribe, so the index order in both
 * places must agree. Its interstitial handlers share one audio flag, which disabling also
 * consults. The AppLovin part hands the client its key and object name, then reads the client's
 * text events: an approved reward goes on to the rewarded dispatcher's callback object, and a
 * hidden or failed ad is loaded again.
 */
#include "ads/NetworkListeners.h"

#include <charconv>
#include <cmath>

#include "ads/AssignAdIds_KQ.h"
#include "ads/WatchRewardedVideoAd_KQ.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AppLovinClient.h"
#include "platform/ads/ChartboostClient.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

namespace {
void say(const std::string& text) { log::info(text); }
// "{0} at location {1}" style texts.
std::string two(const std::string& before, const std::string& first, const std::string& middle,
                const std::string& second) {
  // With error "NoFill" and location "Home" the interstitial failure reads
  // "didFailToLoadInterstitial: NoFill at location Home". The failure handlers receive the
  // location first but pass the error first.
  return before + first + middle + second;
}
}  // namespace

// ------------------------------------------------------------------------------------ Chartboost

void ChartBoostListeners_KQ::onEnable() {
  ChartboostClient& cb = AdNetworks::current().chartboost();
  Handle<ChartBoostListeners_KQ> self(this);
  using L = ChartBoostListeners_KQ;
  // Numbers the subscriptions in the order made below, 0 to 22. onDisable picks the event by this
  // number, so adding, removing or moving a subscription means renumbering its cases, or a token
  // would reach the wrong event.
  int index = 0;
  // Each handler is reached through a handle, so a listener that is gone hears nothing.
  auto one = [&](AdEvent<std::string>& ev, void (L::*f)(const std::string&)) {
    // Braces evaluate left to right, so the pair holds the index before its increment and the
    // token of the same event. The inner lambda copies self and f, because it runs after onEnable
    // and its locals are gone.
    subscriptions_.push_back({index++, ev.subscribe([self, f](std::string a) {
                                if (auto* l = self.get()) (l->*f)(a);
                              })});
  };
  // The same for events that carry a second text: the handler gets the location, then the error.
  auto pair = [&](AdEvent<std::string, std::string>& ev,
                  void (L::*f)(const std::string&, const std::string&)) {
    subscriptions_.push_back({index++, ev.subscribe([self, f](std::string a, std::string b) {
                                if (auto* l = self.get()) (l->*f)(a, b);
                              })});
  };
  pair(cb.didFailToLoadInterstitial, &L::didFailToLoadInterstitial);
  one(cb.didDismissInterstitial, &L::didDismissInterstitial);
  one(cb.didCloseInterstitial, &L::didCloseInterstitial);
  one(cb.didClickInterstitial, &L::didClickInterstitial);
  one(cb.didCacheInterstitial, &L::didCacheInterstitial);
  one(cb.didDisplayInterstitial, &L::didDisplayInterstitial);
  pair(cb.didFailToLoadMoreApps, &L::didFailToLoadMoreApps);
  one(cb.didDismissMoreApps, &L::didDismissMoreApps);
  one(cb.didCloseMoreApps, &L::didCloseMoreApps);
  one(cb.didClickMoreApps, &L::didClickMoreApps);
  one(cb.didCacheMoreApps, &L::didCacheMoreApps);
  one(cb.didDisplayMoreApps, &L::didDisplayMoreApps);
  pair(cb.didFailToRecordClick, &L::didFailToRecordClick);
  pair(cb.didFailToLoadRewardedVideo, &L::didFailToLoadRewardedVideo);
  one(cb.didDismissRewardedVideo, &L::didDismissRewardedVideo);
  one(cb.didCloseRewardedVideo, &L::didCloseRewardedVideo);
  one(cb.didClickRewardedVideo, &L::didClickRewardedVideo);
  one(cb.didCacheRewardedVideo, &L::didCacheRewardedVideo);
  // This event carries a text and a whole number, which fits neither helper, but it still takes
  // the next index, 18.
  subscriptions_.push_back(
      {index++, cb.didCompleteRewardedVideo.subscribe([self](std::string location, int reward) {
         if (auto* l = self.get()) l->didCompleteRewardedVideo(location, reward);
       })});
  one(cb.didDisplayRewardedVideo, &L::didDisplayRewardedVideo);
  one(cb.didCacheInPlay, &L::didCacheInPlay);
  pair(cb.didFailToLoadInPlay, &L::didFailToLoadInPlay);
  subscriptions_.push_back({index++, cb.didPauseClickForConfirmation.subscribe([self] {
                              if (auto* l = self.get()) l->didPauseClickForConfirmation();
                            })});
  // A question needs an answer, so each has a single slot on the client instead of an entry in
  // subscriptions_. With the listener gone the answer is yes, the same as its own handlers give.
  auto ask = [self](bool (L::*f)(const std::string&)) {
    return [self, f](const std::string& location) {
      auto* l = self.get();
      return l ? (l->*f)(location) : true;
    };
  };
  cb.shouldDisplayInterstitial = ask(&L::shouldDisplayInterstitial);
  cb.shouldDisplayMoreApps = ask(&L::shouldDisplayMoreApps);
  cb.shouldDisplayRewardedVideo = ask(&L::shouldDisplayRewardedVideo);
}

void ChartBoostListeners_KQ::onDisable() {
  // With no current engine the method stops before it reaches the client or the audio system, and
  // subscriptions_ stays as it was.
  if (!Engine::currentOrNull()) return;
  ChartboostClient& cb = AdNetworks::current().chartboost();
  // The token alone does not tell which event issued it, so the stored index chooses the event.
  // Index 5, for example, is the sixth subscription of onEnable, didDisplayInterstitial.
  for (auto [index, token] : subscriptions_) {
    switch (index) {
      case 0:
        cb.didFailToLoadInterstitial.unsubscribe(token);
        break;
      case 1:
        cb.didDismissInterstitial.unsubscribe(token);
        break;
      case 2:
        cb.didCloseInterstitial.unsubscribe(token);
        break;
      case 3:
        cb.didClickInterstitial.unsubscribe(token);
        break;
      case 4:
        cb.didCacheInterstitial.unsubscribe(token);
        break;
      case 5:
        cb.didDisplayInterstitial.unsubscribe(token);
        break;
      case 6:
        cb.didFailToLoadMoreApps.unsubscribe(token);
        break;
      case 7:
        cb.didDismissMoreApps.unsubscribe(token);
        break;
      case 8:
        cb.didCloseMoreApps.unsubscribe(token);
        break;
      case 9:
        cb.didClickMoreApps.unsubscribe(token);
        break;
      case 10:
        cb.didCacheMoreApps.unsubscribe(token);
        break;
      case 11:
        cb.didDisplayMoreApps.unsubscribe(token);
        break;
      case 12:
        cb.didFailToRecordClick.unsubscribe(token);
        break;
      case 13:
        cb.didFailToLoadRewardedVideo.unsubscribe(token);
        break;
      case 14:
        cb.didDismissRewardedVideo.unsubscribe(token);
        break;
      case 15:
        cb.didCloseRewardedVideo.unsubscribe(token);
        break;
      case 16:
        cb.didClickRewardedVideo.unsubscribe(token);
        break;
      case 17:
        cb.didCacheRewardedVideo.unsubscribe(token);
        break;
      case 18:
        cb.didCompleteRewardedVideo.unsubscribe(token);
        break;
      case 19:
        cb.didDisplayRewardedVideo.unsubscribe(token);
        break;
      case 20:
        cb.didCacheInPlay.unsubscribe(token);
        break;
      case 21:
        cb.didFailToLoadInPlay.unsubscribe(token);
        break;
      case 22:
        cb.didPauseClickForConfirmation.unsubscribe(token);
        break;
      default:
        break;
    }
  }
  // The next onEnable counts from 0 again, so the list must start empty; otherwise old tokens
  // would be given back a second time.
  subscriptions_.clear();
  // The questions were assigned, not subscribed, so they have no token and their slots are emptied
  // directly.
  cb.shouldDisplayInterstitial = nullptr;
  cb.shouldDisplayMoreApps = nullptr;
  cb.shouldDisplayRewardedVideo = nullptr;
  // Disabled while its interstitial held the audio: nobody would give it back.
  if (pausedAudio_) pauseAudio(false);
}

// Keeps the flag in step with the request to the audio system. The flag is set even when no audio
// system is found, and onDisable reads it to tell whether a pause is still open.
void ChartBoostListeners_KQ::pauseAudio(bool paused) {
  pausedAudio_ = paused;
  if (auto* audio = Engine::current().system<AudioSystem>()) audio->setPaused(paused);
}

void ChartBoostListeners_KQ::didFailToLoadInterstitial(const std::string& location,
                                                       const std::string& error) {
  say(two("didFailToLoadInterstitial: ", error, " at location ", location));
}
// Resumes the audio just as didCloseInterstitial does, so the pause ends with whichever of the two
// arrives first.
void ChartBoostListeners_KQ::didDismissInterstitial(const std::string& location) {
  pauseAudio(false);
  say("didDismissInterstitial: " + location);
}
void ChartBoostListeners_KQ::didCloseInterstitial(const std::string& location) {
  pauseAudio(false);
  say("didCloseInterstitial: " + location);
}
void ChartBoostListeners_KQ::didClickInterstitial(const std::string& location) {
  say("didClickInterstitial: " + location);
}
void ChartBoostListeners_KQ::didCacheInterstitial(const std::string& location) {
  say("didCacheInterstitial: " + location);
}
// Vetoes nothing: the answer is yes whatever the location, as with the other two should-display
// questions.
bool ChartBoostListeners_KQ::shouldDisplayInterstitial(const std::string& location) {
  say("shouldDisplayInterstitial: " + location);
  return true;
}
// The pause begins on display and not in shouldDisplayInterstitial, so an interstitial that is
// allowed but not shown leaves the sound on.
void ChartBoostListeners_KQ::didDisplayInterstitial(const std::string& location) {
  pauseAudio(true);
  say("didDisplayInterstitial: " + location);
}
// The remaining Chartboost handlers leave the audio alone; only an interstitial's display,
// dismissal or closing changes it, besides onDisable.
void ChartBoostListeners_KQ::didFailToLoadMoreApps(const std::string& location, const std::string& error) {
  say(two("didFailToLoadMoreApps: ", error, " at location: ", location));
}
void ChartBoostListeners_KQ::didDismissMoreApps(const std::string& location) {
  say("didDismissMoreApps at location: " + location);
}
void ChartBoostListeners_KQ::didCloseMoreApps(const std::string& location) {
  say("didCloseMoreApps at location: " + location);
}
void ChartBoostListeners_KQ::didClickMoreApps(const std::string& location) {
  say("didClickMoreApps at location: " + location);
}
void ChartBoostListeners_KQ::didCacheMoreApps(const std::string& location) {
  say("didCacheMoreApps at location: " + location);
}
bool ChartBoostListeners_KQ::shouldDisplayMoreApps(const std::string& location) {
  say("shouldDisplayMoreApps at location: " + location);
  return true;
}
void ChartBoostListeners_KQ::didDisplayMoreApps(const std::string& location) {
  say("didDisplayMoreApps: " + location);
}
void ChartBoostListeners_KQ::didFailToRecordClick(const std::string& location, const std::string& error) {
  say(two("didFailToRecordClick: ", error, " at location: ", location));
}
void ChartBoostListeners_KQ::didFailToLoadRewardedVideo(const std::string& location,
                                                        const std::string& error) {
  say(two("didFailToLoadRewardedVideo: ", error, " at location ", location));
}
void ChartBoostListeners_KQ::didDismissRewardedVideo(const std::string& location) {
  say("didDismissRewardedVideo: " + location);
}
void ChartBoostListeners_KQ::didCloseRewardedVideo(const std::string& location) {
  say("didCloseRewardedVideo: " + location);
}
void ChartBoostListeners_KQ::didClickRewardedVideo(const std::string& location) {
  say("didClickRewardedVideo: " + location);
}
void ChartBoostListeners_KQ::didCacheRewardedVideo(const std::string& location) {
  say("didCacheRewardedVideo: " + location);
}
bool ChartBoostListeners_KQ::shouldDisplayRewardedVideo(const std::string& location) {
  say("shouldDisplayRewardedVideo: " + location);
  return true;
}
void ChartBoostListeners_KQ::didCompleteRewardedVideo(const std::string& location, int reward) {
  // A Chartboost completion pays nothing: rewarded videos come from the dispatcher's networks.
  say(two("didCompleteRewardedVideo: reward ", std::to_string(reward), " at location ", location));
}
void ChartBoostListeners_KQ::didDisplayRewardedVideo(const std::string& location) {
  say("didDisplayRewardedVideo: " + location);
}
void ChartBoostListeners_KQ::didCacheInPlay(const std::string& location) {
  say("didCacheInPlay called: " + location);
}
void ChartBoostListeners_KQ::didFailToLoadInPlay(const std::string& location, const std::string& error) {
  say(two("didFailToLoadInPlay: ", error, " at location: ", location));
}
void ChartBoostListeners_KQ::didPauseClickForConfirmation() { say("didPauseClickForConfirmation called"); }

// -------------------------------------------------------------------------------------- AppLovin

void IntiizeLovin_KQ::start() {
  setUp_.poll([this] { setUpClient(); });
}

void IntiizeLovin_KQ::update() {
  // Hands over the same callback as start, so ads switched on later in the run still get the
  // client set up.
  setUp_.poll([this] { setUpClient(); });
}

void IntiizeLovin_KQ::setUpClient() {
  AppLovinClient& lovin = AdNetworks::current().appLovin();
  // The key goes in before InitializeSdk, which starts the SDK with it.
  lovin.SetSdkKey(AssignAdIds_KQ::_lovinid.get());
  lovin.InitializeSdk();
  lovin.LoadRewardedInterstitial();
  // Text events are addressed to an object by name, so the object must keep the name it has at
  // this moment to go on hearing them.
  lovin.SetUnityAdListener(object().name());
  lovin.PreloadInterstitial();
}

namespace {
// A whole field that reads as a finite number ("10", "2.5").
bool isNumber(const std::string& s) {
  if (s.empty()) return false;
  double v = 0;
  // from_chars stops at the first character it cannot use, so the end pointer must reach the end
  // of the text: "10x" stops after 10 and is refused. A leading blank or plus sign is refused too,
  // and isfinite turns away "inf" and "nan", which from_chars does read.
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}
std::vector<std::string> split(const std::string& s, char sep) {
  // Starts with one empty field, so out.back() is valid from the first character. Empty fields are
  // kept: "a||b" gives "a", "" and "b", and an empty text gives one empty field.
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == sep)
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}
}  // namespace

void IntiizeLovin_KQ::onAppLovinEventReceived(std::string ev) {
  // Anything thrown while an event is handled ends that event quietly, including its remaining
  // tests.
  try {
    AppLovinClient& lovin = AdNetworks::current().appLovin();
    if (ev.find("REWARDAPPROVEDINFO") != std::string::npos) {
      // "REWARDAPPROVEDINFO|10|Coins" splits into three fields with "10" second, so it pays;
      // "REWARDAPPROVEDINFO|10" has only two and does not.
      auto fields = split(ev, '|');
      // The amount must be a number and the currency must follow; otherwise this event pays
      // nothing and the tests below are skipped, as a failed read would.
      if (fields.size() < 3 || !isNumber(fields[1])) return;
      // The watched video is used up, so the next one is requested before the payout; a receiver
      // that throws cannot keep it from loading.
      lovin.LoadRewardedInterstitial();
      // The amount is checked but not passed on: the callback object gets the bare message and
      // decides itself what a watched video is worth.
      WatchRewardedVideoAd_KQ::tellCallBackObject(WatchRewardedVideoAd_KQ::kVideoWatches);
    }
    // The hidden-interstitial mark may sit anywhere in the text, while LOADFAILED must be the
    // whole text; a longer message that contains it does not start a reload.
    if (ev.find("HIDDENINTER") != std::string::npos) lovin.PreloadInterstitial();
    if (ev == "LOADFAILED") lovin.LoadRewardedInterstitial();
  } catch (...) {}
}

void IntiizeLovin_KQ::describe(TypeBuilder<IntiizeLovin_KQ>& t) {
  // Registers the handler under its text name, which is how an event sent by name finds it.
  t.op("onAppLovinEventReceived", &IntiizeLovin_KQ::onAppLovinEventReceived);
}

// --------------------------------------------------------------------------------- loading panel

void LoadScreenWithNativeAd_KQ::start() { object().setActive(false); }

}  // namespace nook
