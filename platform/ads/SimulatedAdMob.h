#pragma once
// Desktop stand-in for the AdMob client: loads fill after a delay, shows test cards and banner
// strips on the ad screen, raises the client's events in its order, records every call
// ("banner.load ID", "interstitial.show", "rewarded.load ID", ...).
#include <memory>

#include "platform/ads/AdMobClient.h"
#include "platform/ads/SimulatedClient.h"

namespace nook {

class SimulatedAdMob : public AdMobClient, public SimulatedClient {
 public:
  SimulatedAdMob();
  ~SimulatedAdMob() override;

  const AdAudience& audience() const override { return audienceOf(); }
  std::shared_ptr<AdMobBannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                AdPosition position) override;
  std::shared_ptr<AdMobInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  AdMobRewardedVideo& RewardBasedVideo() override;

  // --- test API: what was made, in order
  const std::vector<std::weak_ptr<AdMobBannerView>>& banners() const { return banners_; }
  const std::vector<std::weak_ptr<AdMobInterstitialAd>>& interstitials() const { return interstitials_; }
  struct BannerInfo {
    std::string unitId;
    AdSize size;
    AdPosition position;
  };
  const std::vector<BannerInfo>& bannerRequests() const { return bannerInfo_; }
  // Makes the rewarded video (or the newest interstitial) loaded or not, at once, without events.
  void setRewardedLoaded(bool loaded);
  void setInterstitialLoaded(bool loaded);

  // Used by the ad objects.
  void note(std::string call) { record(std::move(call)); }
  void after(double delay, std::function<void()> f) { later(delay, std::move(f)); }
  double delay() const { return loadDelay(); }
  bool fill() const { return fills(); }
  std::string failure() const { return loadFailure(); }
  AdCardEnd rewardedEnd() const { return headlessRewardedEnd(); }

 private:
  class Rewarded;
  std::unique_ptr<Rewarded> rewarded_;
  std::vector<std::weak_ptr<AdMobBannerView>> banners_;
  std::vector<std::weak_ptr<AdMobInterstitialAd>> interstitials_;
  std::vector<BannerInfo> bannerInfo_;
};

}  // namespace nook
