/*
 * Simulates three kinds of AdMob ad without any network. Each call is noted on the client, the
 * load outcome is read at once, and the result is applied and announced after the load delay.
 * Showing hands a card or strip to AdScreen, and a card's closing callback raises the last events.
 * Banners and interstitials belong to the caller and are held here only weakly, while the single
 * rewarded video belongs to the client.
 */
#include "platform/ads/SimulatedAdMob.h"

namespace nook {

namespace {

// Everything an ad object does goes through its client, unless the client is gone.
class Part {
 public:
  Part(SimulatedAdMob& client) : client_(&client), alive_(client.aliveToken()) {}
  // The token expires together with the client, so it is tested before the raw pointer is handed
  // out; callers must handle null.
  SimulatedAdMob* client() const { return alive_.expired() ? nullptr : client_; }

 private:
  SimulatedAdMob* client_;
  std::weak_ptr<bool> alive_;
};

class Banner : public AdMobBannerView, public std::enable_shared_from_this<Banner> {
 public:
  Banner(SimulatedAdMob& client, std::string unit, AdSize size, AdPosition position)
      : part_(client), unit_(std::move(unit)), size_(size), position_(position) {}

  void LoadAd(const AdRequest&) override {
    SimulatedAdMob* c = part_.client();
    if (!c || destroyed_) return;
    c->note("banner.load " + unit_);
    // Weak, so a pending load does not keep a released banner alive; it works because CreateBanner
    // makes the object with make_shared.
    std::weak_ptr<Banner> self = weak_from_this();
    // Outcome and message are fixed at the call; changing behaviour() during the delay affects
    // later loads only.
    bool fill = c->fill();
    std::string failure = c->failure();
    c->after(c->delay(), [self, fill, failure] {
      auto b = self.lock();
      if (!b || b->destroyed_) return;
      if (!fill) {
        b->OnAdFailedToLoad.raise("OnAdFailedToLoad", failure);
        return;
      }
      // A reload keeps the strip it already has, so a banner never owns two.
      if (!b->strip_)
        b->strip_ = AdScreen::current().addBanner("AdMob banner " + b->unit_ + "  " + AdScreen::kTestAdText,
                                                  b->position_, b->size_ == AdSize::SmartBanner);
      // Hide() may have come before the fill, so the remembered visibility is applied before
      // handlers hear of the load.
      AdScreen::current().setBannerVisible(b->strip_, b->visible_);
      b->OnAdLoaded.raise("OnAdLoaded");
    });
  }
  void Show() override { setVisible(true, "banner.show"); }
  void Hide() override { setVisible(false, "banner.hide"); }
  void Destroy() override {
    SimulatedAdMob* c = part_.client();
    if (!c || destroyed_) return;
    c->note("banner.destroy");
    // From here on load, show, hide and a second destroy return before note(), so they leave no
    // record, and a pending load raises nothing.
    destroyed_ = true;
    if (strip_) AdScreen::current().removeBanner(strip_);
    strip_ = 0;
  }
  bool destroyed() const override { return destroyed_; }

 private:
  void setVisible(bool v, const char* call) {
    SimulatedAdMob* c = part_.client();
    if (!c || destroyed_) return;
    c->note(call);
    visible_ = v;
    if (strip_) AdScreen::current().setBannerVisible(strip_, v);
  }

  Part part_;
  std::string unit_;
  AdSize size_;
  AdPosition position_;
  bool visible_ = true;  // a banner shows as soon as it has loaded
  bool destroyed_ = false;
  // The strip's id on AdScreen; 0 means none, before the first fill and after Destroy().
  int strip_ = 0;
};

class Interstitial : public AdMobInterstitialAd, public std::enable_shared_from_this<Interstitial> {
 public:
  Interstitial(SimulatedAdMob& client, std::string unit) : part_(client), unit_(std::move(unit)) {}

  void LoadAd(const AdRequest&) override {
    SimulatedAdMob* c = part_.client();
    if (!c) return;
    c->note("interstitial.load " + unit_);
    std::weak_ptr<Interstitial> self = weak_from_this();
    bool fill = c->fill();
    std::string failure = c->failure();
    c->after(c->delay(), [self, fill, failure] {
      auto i = self.lock();
      if (!i) return;
      if (!fill) {
        i->OnAdFailedToLoad.raise("OnAdFailedToLoad", failure);
        return;
      }
      i->loaded_ = true;
      i->OnAdLoaded.raise("OnAdLoaded");
    });
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    SimulatedAdMob* c = part_.client();
    if (!c) return;
    c->note("interstitial.show");
    if (!loaded_) return;
    std::weak_ptr<Interstitial> self = weak_from_this();
    // When present() returns false the ad stays loaded and can be shown again; otherwise this show
    // uses it up.
    if (!AdScreen::current().present({"AdMob", "Interstitial", unit_, false}, AdCardEnd::Closed,
                                     [self](AdCardEnd) {
                                       if (auto i = self.lock()) i->OnAdClosed.raise("OnAdClosed");
                                     }))
      return;
    loaded_ = false;
    // Zero delay still means a later frame, so OnAdOpening comes after Show() has returned.
    c->after(0.0, [self] {
      if (auto i = self.lock()) i->OnAdOpening.raise("OnAdOpening");
    });
  }
  void setLoaded(bool v) { loaded_ = v; }

 private:
  Part part_;
  std::string unit_;
  bool loaded_ = false;
};

}  // namespace

// Owned by the client, hence the plain reference and the captured this in after(), which drops its
// function once the client is gone.
class SimulatedAdMob::Rewarded : public AdMobRewardedVideo {
 public:
  explicit Rewarded(SimulatedAdMob& client) : client_(client) {}

  void LoadAd(const AdRequest&, const std::string& unit) override {
    client_.note("rewarded.load " + unit);
    unit_ = unit;
    bool fill = client_.fill();
    std::string failure = client_.failure();
    client_.after(client_.delay(), [this, fill, failure] {
      if (!fill) {
        OnAdFailedToLoad.raise("OnAdFailedToLoad", failure);
        return;
      }
      loaded_ = true;
      OnAdLoaded.raise("OnAdLoaded");
    });
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    client_.note("rewarded.show");
    if (!loaded_) return;
    // The card callback does not pass through after(), so it has to test the token itself.
    std::weak_ptr<bool> alive = client_.aliveToken();
    if (!AdScreen::current().present({"AdMob", "Rewarded video", unit_, true}, client_.rewardedEnd(),
                                     [this, alive](AdCardEnd how) {
                                       if (alive.expired()) return;
                                       // A completed card raises the reward of 10 coins and then
                                       // the close; a skipped one raises the close alone.
                                       if (how == AdCardEnd::Completed)
                                         OnAdRewarded.raise("OnAdRewarded", "coins", 10.0);
                                       OnAdClosed.raise("OnAdClosed");
                                     }))
      return;
    loaded_ = false;
    client_.after(0.0, [this] {
      OnAdOpening.raise("OnAdOpening");
      OnAdStarted.raise("OnAdStarted");
    });
  }
  bool loaded_ = false;

 private:
  SimulatedAdMob& client_;
  std::string unit_;
};

SimulatedAdMob::SimulatedAdMob() : SimulatedClient("admob"), rewarded_(std::make_unique<Rewarded>(*this)) {}
// Defined here, where Rewarded is complete, as unique_ptr needs that to delete it.
SimulatedAdMob::~SimulatedAdMob() = default;

std::shared_ptr<AdMobBannerView> SimulatedAdMob::CreateBanner(const std::string& unit, AdSize size,
                                                              AdPosition position) {
  record("banner.create " + unit + (size == AdSize::SmartBanner ? " smart " : " standard ") +
         std::to_string(static_cast<int>(position)));
  auto b = std::make_shared<Banner>(*this, unit, size, position);
  banners_.push_back(b);
  bannerInfo_.push_back({unit, size, position});
  return b;
}

std::shared_ptr<AdMobInterstitialAd> SimulatedAdMob::CreateInterstitial(const std::string& unit) {
  record("interstitial.create " + unit);
  auto i = std::make_shared<Interstitial>(*this, unit);
  interstitials_.push_back(i);
  return i;
}

AdMobRewardedVideo& SimulatedAdMob::RewardBasedVideo() { return *rewarded_; }

void SimulatedAdMob::setRewardedLoaded(bool loaded) { rewarded_->loaded_ = loaded; }

void SimulatedAdMob::setInterstitialLoaded(bool loaded) {
  // Newest first, passing over released ones; with none left nothing changes. The cast holds
  // because CreateInterstitial is the only place that adds entries.
  for (auto it = interstitials_.rbegin(); it != interstitials_.rend(); ++it)
    if (auto i = it->lock()) {
      static_cast<Interstitial*>(i.get())->setLoaded(loaded);
      return;
    }
}

}  // namespace nook
