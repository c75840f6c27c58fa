#pragma once
// Makes sure the network really answers before an ad is requested: one ICMP echo to the ping target,
// polled every 0.05 s against a budget of frame time; a slow or missing answer counts as no.
#include <functional>
#include <string>

#include "platform/base/Pending.h"
#include "platform/net/Pinger.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace nook {

class Routine;
template <class T>
class TypeBuilder;

class CheckInternetConnectivity_KQ : public Component {
 public:
  using Callback = std::function<void(bool connected, PingResult ping)>;
  using PingFunction = std::function<Pending<PingResult>(const std::string& address)>;

  // Setting holding the address the check pings.
  static constexpr const char* kPingTargetSetting = "net.pingTarget";
  static constexpr float kPollSeconds = 0.05f;
  static constexpr int kMaxRoundTripMs = 119;

  static RunStatic<Handle<CheckInternetConnectivity_KQ>> _instance;
  // Replaces the device's pinger for this run (tests stage round-trip times with it).
  static RunStatic<PingFunction> pingFunction;

  float timeOut = 1.0f;
  float tempTime = 0.0f;
  bool busy = false;

  void awake() override;
  void onDisable() override;

  void CheckInternetConnection(Callback action);
  void CheckPing(std::string ip, Callback action);
  Routine StartPing(std::string ip, Callback action);
  void PingFinished(PingResult p, Callback action);

  static std::string pingTarget();

  static void describe(TypeBuilder<CheckInternetConnectivity_KQ>& t);

 private:
  bool beginPing(std::string ip, Callback action);
  bool claimBusy_ = false;
};

}  // namespace nook
