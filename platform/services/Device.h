#pragma once
// The device services of one run, made on first use: data files, the key-value store, HTTP,
// reachability, ping, remote configuration, app services and random numbers. Results that arrive
// on worker threads are handed to the main thread at the start of each frame. The remote
// configuration's fetch starts at the first frame when its address is set.
#include <functional>
#include <memory>

#include "platform/scene/Engine.h"

namespace nook {

class DataDirectory;
class KeyValueStore;
class HttpClient;
class Reachability;
class Pinger;
class RemoteConfig;
class AppServices;
class Random;
class ShareSheet;
struct ShareRequest;

class Device : public EngineSystem {
 public:
  explicit Device(Engine& engine);
  ~Device() override;

  // The running engine's services (installed with every engine).
  static Device& current();

  DataDirectory& data();
  KeyValueStore& store();
  HttpClient& http();
  Reachability& reachability();
  Pinger& pinger();
  RemoteConfig& remoteConfig();
  AppServices& app();
  Random& random();
  // The share sheet (recording when headless or "services.recordShares"); tests may replace it.
  ShareSheet& shareSheet();
  void setShareSheet(std::unique_ptr<ShareSheet> sheet);
  // Shares through the parental gate; false when nothing will be shared (the gate refused to ask,
  // or the sheet failed when the gate is off). `done` runs with the outcome once decided.
  bool share(ShareRequest request, std::function<void(bool shared)> done = {});

  int order() const override { return -100; }
  void inputSnapshot() override;

 private:
  Engine& engine_;
  std::unique_ptr<DataDirectory> data_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<Reachability> reachability_;
  std::unique_ptr<Pinger> pinger_;
  std::unique_ptr<RemoteConfig> remote_;
  std::unique_ptr<AppServices> app_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<ShareSheet> shareSheet_;
  bool remoteFetchStarted_ = false;
};

}  // namespace nook
