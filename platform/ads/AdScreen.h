#pragma once
// What a simulated ad network shows: a full-screen card above everything (network, kind, unit id,
// "TEST AD", a close button, and for rewarded videos a countdown and a skip), and banner strips.
// While a card is up it takes every pointer and back-key event and the game's audio is paused.
// Headless runs close a card by themselves after "ads.sim.autoCloseSeconds" (2; 0 or less: never). The simulated
// clients also run their events through `later`, so each arrives on a later frame.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdPosition.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"

namespace nook {

struct AdCard {
  std::string network;  // "AdMob", "AppLovin", "Chartboost", "Video network"
  std::string kind;     // "Interstitial", "Rewarded video", ...
  std::string unitId;
  bool rewarded = false;
};

// How a card went away.
enum class AdCardEnd {
  Closed,     // an interstitial closed
  Skipped,    // a rewarded video closed or skipped before its countdown ended
  Completed,  // a rewarded video watched to the end
};

struct AdBannerStrip {
  int id = 0;
  std::string label;
  AdPosition position = AdPosition::Top;
  bool fullWidth = false;
  bool visible = false;
};

// A rectangle in canvas units: centre (origin at the canvas centre, y up) and size.
struct AdRect {
  glm::vec2 centre{0.0f};
  glm::vec2 size{0.0f};
  bool contains(glm::vec2 p) const {
    return std::abs(p.x - centre.x) <= size.x * 0.5f && std::abs(p.y - centre.y) <= size.y * 0.5f;
  }
};

class AdScreen : public EngineSystem, public InputCapture {
 public:
  static constexpr const char* kAutoCloseSetting = "ads.sim.autoCloseSeconds";
  static constexpr const char* kRewardedSecondsSetting = "ads.sim.rewardedSeconds";
  static constexpr const char* kTestAdText = "TEST AD";

  explicit AdScreen(Engine& engine);
  static AdScreen& current();  // of the running engine

  // Runs `f` on the main thread `delaySeconds` (unscaled) from now, never before the next frame.
  // Calls due in the same frame run in the order they were made.
  void later(double delaySeconds, std::function<void()> f);

  // Shows a card; `onEnd` runs when it goes. `headlessEnd` is how a card closed by itself ends.
  // False (and nothing shown) while another card is up.
  bool present(AdCard card, AdCardEnd headlessEnd, std::function<void(AdCardEnd)> onEnd);
  const AdCard* card() const { return shown_ ? &shown_->card : nullptr; }
  // Seconds left before a rewarded card's reward (0 once earned, and for other cards).
  double secondsLeft() const;
  // The close button (also the back key): a rewarded card closed early counts as skipped.
  void close();
  // The skip button of a rewarded card.
  void skip();
  static AdRect closeButton();
  static AdRect skipButton();

  // Banner strips, drawn at their position while visible.
  int addBanner(std::string label, AdPosition position, bool fullWidth);
  void setBannerVisible(int id, bool visible);
  void removeBanner(int id);
  const std::vector<AdBannerStrip>& banners() const { return banners_; }
  static AdRect bannerRect(const AdBannerStrip& b);

  int order() const override { return -90; }  // after the device's worker results
  void inputSnapshot() override;

  // InputCapture
  bool capturing() const override { return shown_.has_value(); }
  void capturedPress(glm::vec2 canvasPoint) override;
  void capturedRelease() override;
  void capturedKey(const std::string& key) override;

 private:
  struct Shown {
    AdCard card;
    double shownAt = 0.0;
    double countdown = 0.0;
    AdCardEnd headlessEnd = AdCardEnd::Closed;
    std::function<void(AdCardEnd)> onEnd;
  };
  struct Later {
    double due;
    uint64_t frame;
    uint64_t seq;
    std::function<void()> f;
  };
  void end(AdCardEnd how);
  double now() const;

  Engine& engine_;
  std::optional<Shown> shown_;
  bool audioWasPaused_ = false;
  std::optional<glm::vec2> press_;
  std::vector<Later> later_;
  uint64_t seq_ = 0;
  std::vector<AdBannerStrip> banners_;
  int nextBanner_ = 1;
};

}  // namespace nook
