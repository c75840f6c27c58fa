#pragma once
// The interstitial caller: enabling its (inactive) object is the trigger. After the first occasion
// of the run, with "showAds" on and a network, it asks the connectivity check and then tries the
// networks in the order of its occasion's sequence index.
#include <array>
#include <cstdint>

#include "platform/net/Pinger.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

enum class Adspref { Menu = 0, Selection = 1, GameEnd = 2, GamePause = 3 };
constexpr std::array<Adspref, 4> enumValues(Adspref) {
  return {Adspref::Menu, Adspref::Selection, Adspref::GameEnd, Adspref::GamePause};
}

class AdsCaller_KQ : public Component {
 public:
  static constexpr const char* kChartboostLocation = "MainMenuEnd";

  Adspref AdsType = Adspref::Menu;
  bool isSplash = false;

  void onEnable() override;

  void CallingAdsThroughAssignIds();
  void InternetResponce(bool resp, PingResult p);
  void CallingToAds();
  void CallAds();
  void CallAdsForMainMenu(int sequenceIndex);
  void CallAdsForSelection(int sequenceIndex);
  void CallAdsForGameEnd(int sequenceIndex);
  void CallAdsForGamePause(int sequenceIndex);
  void AdmobAd();
  void VideoNetworkAd();
  void LovinAd();
  void IronSourceAd();

  static void describe(TypeBuilder<AdsCaller_KQ>& t);

 private:
  void askConnectivity();
  void runChain(int sequenceIndex);
};

}  // namespace nook
