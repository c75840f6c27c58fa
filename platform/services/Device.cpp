/*
 * Holds the device services of one engine and builds them on first use, from the engine's options
 * and settings, so a service nobody asks for costs nothing. Some accessors call others: the remote
 * configuration brings up the data folder and the HTTP client. inputSnapshot() polls the services
 * that exist and passes a quit request on to the engine. Addresses and shares go through the
 * parental gate when the engine has one.
 */
#include "platform/services/Device.h"

#include <fstream>

#include <filesystem>
#include <stdexcept>

#include "platform/net/HttpClient.h"
#include "platform/net/Pinger.h"
#include "platform/net/Reachability.h"
#include "platform/base/Log.h"
#include "platform/services/AppServices.h"
#include "platform/services/FamilySettings.h"
#include "platform/services/ParentalGate.h"
#include "platform/services/Random.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ShareSheet.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/KeyValueStore.h"

namespace nook {

Device::Device(Engine& engine) : engine_(engine) {}

// The remote configuration goes first because it was built on the HTTP client and the data folder.
Device::~Device() {
  // Workers stop before the services they serve go away.
  if (remote_) remote_.reset();
  if (http_) http_->shutdown();
  if (pinger_) pinger_->shutdown();
}

Device& Device::current() {
  auto* d = Engine::current().system<Device>();
  if (!d) throw std::logic_error("the engine has no device services");
  return *d;
}

DataDirectory& Device::data() {
  if (!data_) {
    std::string root =
        engine_.options().dataDir.empty() ? DataDirectory::defaultRoot() : engine_.options().dataDir;
    data_ = std::make_unique<DataDirectory>(root);
    // Opened once a run, before this run writes anything: what a crash cut off goes now.
    if (std::size_t n = data_->clearStaleTemporaries())
      log::info("data folder: removed " + std::to_string(n) + " temporary file" + (n == 1 ? "" : "s") +
                " left by an interrupted save");
  }
  return *data_;
}

KeyValueStore& Device::store() {
  if (!store_) store_ = std::make_unique<KeyValueStore>(data(), engine_.settings());
  return *store_;
}

HttpClient& Device::http() {
  if (!http_) http_ = std::make_unique<HttpClient>(HttpOptions::fromSettings(engine_.settings()));
  return *http_;
}

Reachability& Device::reachability() {
  if (!reachability_) reachability_ = std::make_unique<Reachability>(engine_.settings());
  return *reachability_;
}

Pinger& Device::pinger() {
  if (!pinger_) pinger_ = std::make_unique<Pinger>(PingOptions::fromSettings(engine_.settings()));
  return *pinger_;
}

RemoteConfig& Device::remoteConfig() {
  if (!remote_) {
    remote_ = std::make_unique<RemoteConfig>(data(), http(), engine_.settings());
    // "remoteConfig.localFile": a file under content/ answered in place of a server (no traffic).
    std::string local = engine_.settings().getString("remoteConfig.localFile", "");
    if (!local.empty()) {
      std::filesystem::path rel(local);
      std::string path = (std::filesystem::path(engine_.contentDir()) / rel).string();
      std::ifstream in(path, std::ios::binary);
      std::string text;
      // An absolute path would replace the content folder when joined, and ".." could climb out of
      // it. The test looks for the two dots anywhere, so "a..b.json" is refused too.
      if (rel.is_absolute() || local.find("..") != std::string::npos) {
        log::warn("remote config: the local answer must be a file under content/: " + local);
      } else if (!in || !std::getline(in, text, '\0')) {
        log::warn("remote config: cannot read the local answer " + path);
      } else {
        remote_->applyLocal(text, path);
      }
    }
  }
  return *remote_;
}

AppServices& Device::app() {
  if (!app_) {
    app_ = std::make_unique<AppServices>(engine_.settings(), engine_.options().headless);
    // Both callbacks look things up at the moment they are called, so a changed kiosk setting or a
    // gate added later counts without rebuilding the service.
    Engine* engine = &engine_;
    app_->setStayOpen([engine] { return engine->settings().getBool(family::kKiosk, false); });
    app_->setGate([engine](const std::string& what, std::function<void()> pass) {
      auto* gate = engine->system<ParentalGate>();
      if (!gate) {
        pass();
        return true;
      }
      return gate->ask(what, std::move(pass));
    });
  }
  return *app_;
}

ShareSheet& Device::shareSheet() {
  if (!shareSheet_) {
    if (engine_.options().headless || engine_.settings().getBool("services.recordShares", false))
      shareSheet_ = std::make_unique<RecordingShareSheet>();
    else
      shareSheet_ = makeDeviceShareSheet(engine_.settings());
  }
  return *shareSheet_;
}

// Replaces the sheet in use, ending references to the old one; after a null, shareSheet() builds
// the default again.
void Device::setShareSheet(std::unique_ptr<ShareSheet> sheet) { shareSheet_ = std::move(sheet); }

// The result says whether the share was sent on or the question was asked, not whether sharing
// worked; that comes through done, which gets false at once when the gate refuses to ask. The
// request and done are copied into the callback, since the gate may call it after this method has
// returned.
bool Device::share(ShareRequest request, std::function<void(bool)> done) {
  auto send = [this, request, done] {
    std::string error;
    const bool ok = shareSheet().share(request, error);
    if (!ok) log::warn("share: " + error);
    if (done) done(ok);
  };
  auto* gate = engine_.system<ParentalGate>();
  if (!gate) {
    send();
    return true;
  }
  std::string what = "share";
  for (auto& f : request.files) what += " " + f;
  const bool asked = gate->ask(what, send);
  if (!asked && done) done(false);
  return asked;
}

Random& Device::random() {
  if (!random_) {
    // A seed of 0 counts as not given, and the settings decide.
    if (engine_.options().seed != 0)
      random_ = std::make_unique<Random>(engine_.options().seed);
    else
      random_ = std::make_unique<Random>(Random::fromSettings(engine_.settings()));
  }
  return *random_;
}

void Device::inputSnapshot() {
  // The remote configuration is fetched once per run, in the background from the first frame on, so
  // its readers find the answer in force a few seconds later. No address, no traffic.
  if (!remoteFetchStarted_) {
    // Set even when no address is configured, so one filled in later is not fetched from here.
    remoteFetchStarted_ = true;
    if (!engine_.settings().getString("remoteConfig.url", "").empty()) remoteConfig().fetch();
  }
  // The members are tested directly, as calling the accessors here would create the services.
  if (http_) http_->pollMainThread();
  if (remote_) remote_->pollMainThread();
  if (app_ && app_->quitRequested()) engine_.requestQuit();
}

}  // namespace nook
