#include "ads/CheckInternetConnectivity_KQ.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"

namespace nook {

RunStatic<Handle<CheckInternetConnectivity_KQ>> CheckInternetConnectivity_KQ::_instance;
RunStatic<CheckInternetConnectivity_KQ::PingFunction> CheckInternetConnectivity_KQ::pingFunction;

namespace {
constexpr const char* kStartPing = "StartPing";

Pending<PingResult> sendPing(const std::string& ip) {
  if (ip.empty()) {  // no target configured: nothing is sent, and the answer is no
    Pending<PingResult> none;
    PingResult r;
    r.error = std::string("no ping target set (") + CheckInternetConnectivity_KQ::kPingTargetSetting + ")";
    none.resolve(r);
    return none;
  }
  if (const auto& f = CheckInternetConnectivity_KQ::pingFunction.get()) return f(ip);
  return Device::current().pinger().ping(ip);
}
}  // namespace

void CheckInternetConnectivity_KQ::awake() {
  // The earliest live one serves; a newer one takes over only once it is gone.
  if (!_instance.get()) _instance = Handle<CheckInternetConnectivity_KQ>(this);
}

void CheckInternetConnectivity_KQ::onDisable() {
  // Deactivating the object ends the running check without its callback; don't let `busy` drop
  // every later request.
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    stopCoroutine(kStartPing);
    busy = false;
    tempTime = 0.0f;
  }
}

void CheckInternetConnectivity_KQ::CheckInternetConnection(Callback action) {
  if (busy) return;
  busy = true;
  claimBusy_ = true;  // the routine started next holds `busy`
  bool started = beginPing(pingTarget(), std::move(action));
  claimBusy_ = false;
  if (!started) busy = false;
}

void CheckInternetConnectivity_KQ::CheckPing(std::string ip, Callback action) {
  beginPing(std::move(ip), std::move(action));
}

bool CheckInternetConnectivity_KQ::beginPing(std::string ip, Callback action) {
  return static_cast<bool>(startCoroutine(StartPing(std::move(ip), std::move(action)), kStartPing));
}

namespace {
// Ends a check that never reaches PingFinished (its routine stopped, its object deactivated or
// destroyed, its component disabled first and the object later): `busy` must not stay set for good.
struct AbandonedCheck {
  Handle<CheckInternetConnectivity_KQ> owner;
  bool armed;
  ~AbandonedCheck() {
    if (!armed) return;
    if (auto* c = owner.get()) {
      c->busy = false;
      c->tempTime = 0.0f;
    }
  }
};
}  // namespace

Routine CheckInternetConnectivity_KQ::StartPing(std::string ip, Callback action) {
  AbandonedCheck abandoned{Handle<CheckInternetConnectivity_KQ>(this), std::exchange(claimBusy_, false)};
  Pending<PingResult> ping = sendPing(ip);
  while (!ping.ready() && tempTime < timeOut) {
    tempTime += Time::deltaTime();
    co_await WaitForSeconds{kPollSeconds};
  }
  PingResult result;
  if (ping.ready()) {
    result = ping.value();
  } else {
    result.address = ip;
    result.error = "no reply to ping " + ip + " within the time budget";
  }
  abandoned.armed = false;  // the callback may start the next check at once
  PingFinished(std::move(result), std::move(action));
}

void CheckInternetConnectivity_KQ::PingFinished(PingResult p, Callback action) {
  busy = false;
  // A failed ping reports time -1: only an answer that arrived counts.
  bool result = tempTime < timeOut && p.ok && p.time >= 0 && p.time <= kMaxRoundTripMs;
  tempTime = 0.0f;
  if (action) action(result, std::move(p));
}

std::string CheckInternetConnectivity_KQ::pingTarget() {
  return Engine::current().settings().getString(kPingTargetSetting, "");
}

void CheckInternetConnectivity_KQ::describe(TypeBuilder<CheckInternetConnectivity_KQ>& t) {
  t.field("timeOut", &CheckInternetConnectivity_KQ::timeOut)
      .field("tempTime", &CheckInternetConnectivity_KQ::tempTime)
      .field("busy", &CheckInternetConnectivity_KQ::busy);
}

}  // namespace nook
