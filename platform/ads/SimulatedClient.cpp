/*
 * Reads the simulated behaviour once at construction, logs calls as text and defers functions
 * through AdScreen. The shared alive_ flag ties these together: deferred functions and card
 * callbacks hold weak tokens to it, which expire when the client is destroyed.
 */
#include "platform/ads/SimulatedClient.h"

#include "platform/base/Settings.h"
#include "platform/scene/Engine.h"

namespace nook {

namespace {
std::string pick(const Settings& s, const std::string& network, const std::string& key,
                 const std::string& fallback) {
  // With "ads.sim.fill" = "error" and "ads.sim.admob.fill" = "nofill", admob gets "nofill" and
  // networks without their own key get "error".
  return s.getString("ads.sim." + network + "." + key, s.getString("ads.sim." + key, fallback));
}
}  // namespace

SimulatedAdBehaviour SimulatedAdBehaviour::fromSettings(const Settings& s, const std::string& network) {
  SimulatedAdBehaviour b;
  std::string fill = pick(s, network, "fill", "fill");
  // Unknown text keeps the default, Fill.
  if (fill == "nofill") b.fill = AdFill::NoFill;
  if (fill == "error") b.fill = AdFill::Error;
  double delay = s.getDouble("ads.sim." + network + ".loadDelay", s.getDouble("ads.sim.loadDelay", 1.0));
  // 0 to 600 is accepted, both ends included; -1, 601 or NaN becomes 1.0.
  b.loadDelay = delay >= 0.0 && delay <= 600.0 ? delay : 1.0;
  std::string result = pick(s, network, "rewardedResult", "finished");
  if (result == "skipped") b.rewardedResult = ShowResult::Skipped;
  if (result == "failed") b.rewardedResult = ShowResult::Failed;
  return b;
}

SimulatedClient::SimulatedClient(std::string network)
    : network_(std::move(network)), alive_(std::make_shared<bool>(true)) {
  if (Engine* e = Engine::currentOrNull())
    behaviour_ = SimulatedAdBehaviour::fromSettings(e->settings(), network_);
}

SimulatedClient::~SimulatedClient() = default;

int SimulatedClient::count(const std::string& prefix) const {
  int n = 0;
  // rfind from position 0 can match only at the start; an empty prefix counts every call.
  for (const auto& c : calls_)
    if (c.rfind(prefix, 0) == 0) ++n;
  return n;
}

void SimulatedClient::record(std::string call) { calls_.push_back(std::move(call)); }

void SimulatedClient::later(double delaySeconds, std::function<void()> f) {
  std::weak_ptr<bool> alive = alive_;
  AdScreen::current().later(delaySeconds, [alive, f = std::move(f)] {
    if (!alive.expired()) f();
  });
}

std::string SimulatedClient::loadFailure() const {
  return behaviour_.fill == AdFill::Error ? "Internal error (simulated)" : "No fill (simulated)";
}

AdCardEnd SimulatedClient::headlessRewardedEnd() const {
  // Failed counts as Skipped here, so callers that treat it differently must test it before
  // presenting.
  return behaviour_.rewardedResult == ShowResult::Finished ? AdCardEnd::Completed : AdCardEnd::Skipped;
}

}  // namespace nook
