/*
 * Tracks which locations hold an interstitial in a set: a filled load adds the location, an
 * accepted show removes it. Delegate events carry the location and are raised from deferred calls,
 * except for the two closing events, which come from the card's callback.
 */
#include "platform/ads/SimulatedChartboost.h"

namespace nook {

SimulatedChartboost::SimulatedChartboost() : SimulatedClient("chartboost") {}

void SimulatedChartboost::setCached(const std::string& location, bool cached) {
  if (cached)
    cached_.insert(location);
  else
    cached_.erase(location);
}

void SimulatedChartboost::cacheInterstitial(const std::string& location) {
  record("cacheInterstitial " + location);
  bool fill = fills();
  // Used only when the load does not fill; NoFill gives NO_AD_FOUND.
  std::string error = behaviour_.fill == AdFill::Error ? "INTERNAL" : "NO_AD_FOUND";
  later(loadDelay(), [this, location, fill, error] {
    if (!fill) {
      didFailToLoadInterstitial.raise("didFailToLoadInterstitial", location, error);
      return;
    }
    cached_.insert(location);
    didCacheInterstitial.raise("didCacheInterstitial", location);
  });
}

void SimulatedChartboost::showInterstitial(const std::string& location) {
  record("showInterstitial " + location);
  if (!hasInterstitial(location)) {
    later(0.0, [this, location] {
      didFailToLoadInterstitial.raise("didFailToLoadInterstitial", location, "NO_AD_FOUND");
    });
    return;
  }
  // An unset delegate allows the show; a refusal keeps the ad cached and raises nothing.
  if (shouldDisplayInterstitial && !shouldDisplayInterstitial(location)) return;
  std::weak_ptr<bool> alive = aliveToken();
  if (!AdScreen::current().present({"Chartboost", "Interstitial", location, false}, AdCardEnd::Closed,
                                   [this, alive, location](AdCardEnd) {
                                     if (alive.expired()) return;
                                     didCloseInterstitial.raise("didCloseInterstitial", location);
                                     didDismissInterstitial.raise("didDismissInterstitial", location);
                                   }))
    return;
  // Loads do not add up: two fills for one location still allow one show.
  cached_.erase(location);
  later(0.0, [this, location] { didDisplayInterstitial.raise("didDisplayInterstitial", location); });
}

}  // namespace nook
