/*
 * Keeps readiness per placement. The first initialize starts loads for the two standard
 * placements; a show clears the flag once its card is accepted, and closing the card starts the
 * next load. Results reach the callback directly when a card closes, and on a later frame when
 * nothing was shown.
 */
#include "platform/ads/SimulatedVideoNetwork.h"

namespace nook {

SimulatedVideoNetwork::SimulatedVideoNetwork() : SimulatedClient("video") {}

std::string SimulatedVideoNetwork::name(const std::string& placement) {
  return placement.empty() ? kDefaultPlacement : placement;
}

void SimulatedVideoNetwork::initialize(const std::string& gameKey) {
  record("initialize " + gameKey);
  initializations_.push_back(gameKey);
  gameKey_ = gameKey;
  bool first = !initialized_;
  initialized_ = true;
  // Repeated calls only record and replace the key. Loading needs an AdScreen, since later() runs
  // through it.
  if (first && Engine::currentOrNull() && Engine::current().system<AdScreen>()) {
    load(kDefaultPlacement);
    load(kRewardedPlacement);
  }
}

void SimulatedVideoNetwork::load(const std::string& placement) {
  if (!fills()) return;  // no fill: the placement stays not ready
  later(loadDelay(), [this, placement] { ready_[placement] = true; });
}

bool SimulatedVideoNetwork::isReady(const std::string& placement) const {
  auto it = ready_.find(name(placement));
  // A placement made ready by setReady() before initialize therefore stays hidden until then.
  return initialized_ && it != ready_.end() && it->second;
}

void SimulatedVideoNetwork::setReady(const std::string& placement, bool ready) {
  ready_[name(placement)] = ready;
}

void SimulatedVideoNetwork::show(const std::string& placement, ResultCallback result) {
  std::string p = name(placement);
  record("show " + p);
  auto report = [this, result](ShowResult r) {
    if (result) later(0.0, [result, r] { result(r); });
  };
  if (!isReady(p)) {
    report(ShowResult::Failed);
    return;
  }
  bool rewarded = p == kRewardedPlacement;
  // A configured failure consumes the ad and starts a reload, without showing a card.
  if (rewarded && behaviour_.rewardedResult == ShowResult::Failed) {
    ready_[p] = false;
    report(ShowResult::Failed);
    load(p);
    return;
  }
  std::weak_ptr<bool> alive = aliveToken();
  bool shown = AdScreen::current().present(
      {"Video network", rewarded ? "Rewarded video" : "Video", p, rewarded},
      rewarded ? headlessRewardedEnd() : AdCardEnd::Closed, [this, alive, result, p](AdCardEnd how) {
        if (alive.expired()) return;
        // The reload is queued before the callback runs. Closed and Completed both become
        // Finished.
        load(p);
        if (result) result(how == AdCardEnd::Skipped ? ShowResult::Skipped : ShowResult::Finished);
      });
  if (!shown) {
    report(ShowResult::Failed);
    return;
  }
  ready_[p] = false;
}

}  // namespace nook
