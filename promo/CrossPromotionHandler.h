#pragma once
// What the three promotion handlers share: the descriptor, its cache in the data folder, the start-up
// decision, the once-per-run update check, the version rule and the image downloads.
//
// A handler class D derives from CrossPromotionHandler<D> and declares, in its own field order,
// `SplashLoadCrossPromotion`, `logOn`, `configFileUrl`, `_currentDesc`, `randomNumberofApps`, `id`
// and the run-wide `_updatesChecked`; it gives its cache (`files`), its message prefixes, the ad
// configuration's address field (`addressField`, `readsAddressAtEachDownload`), the picture formats it
// shows (`kPictureFormats`), `hidePromoImage()`,
// `adsOff()`, its update routine as `runUpdate(json)` and its display pass `updateUI(forceReplace)`,
// which starts with `co_await cachePass(forceReplace)`.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>

#include "ads/AssignAdIds_KQ.h"
#include "platform/base/Log.h"
#include "platform/media/ImageCheck.h"
#include "platform/media/ImageLoading.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/scene/Routine.h"
#include "platform/services/AppServices.h"
#include "platform/services/Device.h"
#include "platform/services/Random.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/Button.h"
#include "platform/store/DataDirectory.h"
#include "promo/CrossPromoDescriptor.h"
#include "promo/PromoCacheFiles.h"
#include "promo/StoreLink.h"

namespace nook {

template <class D>
class CrossPromotionHandler : public Component {
 public:
  static constexpr const char* KEY_VERSION = "Version";
  static constexpr const char* KEY_APPLIST = "AppsList";
  static constexpr const char* KEY_IOS = "-iOS";  // another platform's list; not read
  static constexpr const char* KEY_ANDROID = "-Android";

  // Bounds on what a promotion server can make the game fetch and keep: the entries read from a
  // descriptor, the bytes of one handler's cached pictures, and the retries of a failing picture
  // (after 30 s, then twice as long each time up to 8 minutes; none more after 4 failures in a run).
  static constexpr size_t kMaxApps = 50;
  static constexpr uint64_t kMaxCacheBytes = uint64_t{32} << 20;
  static constexpr double kFirstRetrySeconds = 30.0;
  static constexpr double kLongestRetrySeconds = 480.0;
  static constexpr int kFailuresBeforeGivingUp = 4;

  void start() override {
    // Like every promotion operation, a failure here ends it quietly.
    try {
      startUp();
    } catch (...) {}
  }

  static CrossPromoDescriptorRef parseResponse(std::string json) {
    std::string error;
    size_t listed = 0;
    auto desc = readPromoDescriptor(json, std::string(KEY_APPLIST) + KEY_ANDROID,
                                    Device::current().app().identifier(), error, kMaxApps, &listed);
    if (!desc) log::error(std::string(D::kParsePrefix) + "Json parse error");
    if (desc && listed > kMaxApps)
      log::warn(std::string(D::kPrefix) + "the descriptor lists " + std::to_string(listed) + " apps; only the first " +
                std::to_string(kMaxApps) + " are read");
    return desc;
  }
  static AppItem parseItem(const nlohmann::json& node) { return readPromoItem(node); }

  void loadConfig() {
    std::string text, error;
    if (!Device::current().data().read(D::files.descriptorFile, text, &error))
      log::error(std::string(D::kPrefix) + error);
    self()._currentDesc = parseResponse(text);
  }

  void checkForUpdates() {
    D::_updatesChecked = true;
    startCoroutine(DownloadJsonDescriptor(), "DownloadJsonDescriptor");
  }

  // The update check: one GET of the descriptor, then the update routine.
  Routine DownloadJsonDescriptor() {
    if (!networkReachable()) co_return;
    Pending<HttpResult> request = Device::current().http().get(descriptorAddress());
    HttpResult result = co_await request;
    if (!result.ok) {
      log::error(std::string(D::kDownloadPrefix) + "WWW error: " + result.error);
      co_return;
    }
    if (self().logOn) log::info(std::string(D::kDownloadPrefix) + "Descriptor downloaded");
    co_await self().runUpdate(result.body);
  }

  // Downloads the image of entry `index` into its cache file; `succeeded` tells the caller how it went.
  // Only a PNG or GIF within the picture limits is kept; anything else leaves the old file.
  Routine downloadImage(int index, std::shared_ptr<bool> succeeded) {
    *succeeded = false;
    if (!networkReachable()) co_return;
    CrossPromoDescriptorRef asked = self()._currentDesc;
    if (!asked || index < 0 || static_cast<size_t>(index) >= asked->Items.size()) co_return;
    std::optional<std::string> url = asked->Items[static_cast<size_t>(index)].IconUrl;
    Pending<HttpResult> request = Device::current().http().get(url.value_or(""));
    HttpResult result = co_await request;
    if (!result.ok) {
      log::error(std::string(D::kPrefix) + "WWW error: " + result.error);
      pictureFailed(url.value_or(""));
      co_return;
    }
    // Kept only once it decodes whole (every frame of a GIF), on the image worker.
    Pending<LoadedImageRef> decoding = ImageLoading::current().decodeAsync(result.body, D::kPictureFormats, result.url);
    LoadedImageRef decoded = co_await decoding;
    if (!decoded->ok) {
      log::error(std::string(D::kPrefix) + "refused the picture from " + result.url + ": " + decoded->error);
      pictureFailed(url.value_or(""));
      co_return;
    }
    if (uint64_t others = cachedPictureBytes(index); others + result.body.size() > kMaxCacheBytes) {
      log::error(std::string(D::kPrefix) + "the picture from " + result.url + " would take the cache past " +
                 std::to_string(kMaxCacheBytes >> 20) + " MiB; not kept");
      pictureFailed(url.value_or(""));
      co_return;
    }
    // The list may have changed while the download ran: keep the picture only for the entry it was
    // asked for.
    const CrossPromoDescriptorRef& now = self()._currentDesc;
    if (!now || static_cast<size_t>(index) >= now->Items.size() ||
        now->Items[static_cast<size_t>(index)].IconUrl != url)
      co_return;
    std::string error;
    if (!Device::current().data().write(D::files.imageFile(index), result.body, &error)) {
      log::error(std::string(D::kPrefix) + error);
      co_return;
    }
    retries_->erase(url.value_or(""));
    *succeeded = true;
  }

  // The cached picture of entry `index`, decoded on the image worker; none when there is no file or
  // it does not decode (then it is dropped, so that a later pass fetches it again).
  Routine loadCachedPicture(int index, std::shared_ptr<LoadedImageRef> picture) {
    *picture = nullptr;
    if (!D::files.imageExists(index)) co_return;
    Pending<LoadedImageRef> loading = ImageLoading::current().loadAsync(D::files.imagePath(index), D::kPictureFormats);
    LoadedImageRef loaded = co_await loading;
    if (!loaded->ok) {
      dropCachedPicture(index, loaded->message());
      co_return;
    }
    *picture = loaded;
  }

  // A cached picture that does not decode is removed: one bad download must not break every start.
  void dropCachedPicture(int index, const std::string& why) {
    log::error(std::string(D::kPrefix) + why + "; removed from the cache");
    std::string error;
    if (D::files.imageExists(index) && !Device::current().data().remove(D::files.imageFile(index), &error))
      log::error(std::string(D::kPrefix) + error);
  }

  // Opens the store page of `id` (an inert action when `id` is not a plain application id).
  std::function<void()> getBtnAction(std::optional<std::string> appId) { return promoStoreAction(appId); }

 protected:
  D& self() { return static_cast<D&>(*this); }

  // A picture address that failed: when it may be asked for again (engine time), and how often it
  // failed. Run-wide, per handler class.
  struct Retry {
    int failures = 0;
    double at = 0.0;
  };
  static inline RunStatic<std::map<std::string, Retry>> retries_{};

  static double now() { return Engine::current().time().unscaledTime; }
  static bool pictureDue(const std::string& url) {
    auto it = retries_->find(url);
    return it == retries_->end() || (it->second.failures < kFailuresBeforeGivingUp && now() >= it->second.at);
  }
  static void pictureFailed(const std::string& url) {
    Retry& r = retries_.get()[url];
    if (++r.failures >= kFailuresBeforeGivingUp) {
      log::error(std::string(D::kPrefix) + "the picture from " + url + " failed " + std::to_string(r.failures) +
                 " times; not asked for again in this run");
      return;
    }
    const double wait = std::min(kLongestRetrySeconds, kFirstRetrySeconds * double(1 << (r.failures - 1)));
    r.at = now() + wait;
    log::info(std::string(D::kPrefix) + "the picture from " + url + " is asked for again in " +
              std::to_string(static_cast<int>(wait)) + " s");
  }
  // The bytes of the handler's cached pictures other than `except`'s.
  uint64_t cachedPictureBytes(int except) {
    uint64_t total = 0;
    const CrossPromoDescriptorRef& desc = self()._currentDesc;
    const size_t count = desc ? desc->Items.size() : 0;
    for (size_t i = 0; i < count; ++i) {
      std::error_code ec;
      if (static_cast<int>(i) == except || !D::files.imageExists(static_cast<int>(i))) continue;
      const auto size = std::filesystem::file_size(D::files.imagePath(static_cast<int>(i)), ec);
      if (!ec) total += size;
    }
    return total;
  }

  static bool networkReachable() { return Device::current().reachability().reachable(); }

  std::string descriptorAddress() {
    if (D::readsAddressAtEachDownload)
      if (AssignAdIds_KQ* config = AssignAdIds_KQ::instance.get().get()) return config->*D::addressField;
    return self().configFileUrl;
  }

  void startUp() {
    D& d = self();
    if (!d.SplashLoadCrossPromotion) d.hidePromoImage();
    AssignAdIds_KQ* config = AssignAdIds_KQ::instance.get().get();
    bool testing = config && config->TestingInEditor;
    if (!Device::current().remoteConfig().getBool("showAds", false) && !testing) {
      d.adsOff();
      return;
    }
    if (config) d.configFileUrl = config->*D::addressField;
    if (D::files.descriptorExists()) {
      loadConfig();
      startCoroutine(d.updateUI(false), "updateUI");
    } else if (networkReachable()) {
      checkForUpdates();
    }
    if (d.logOn) log::info(std::string(D::kPrefix) + "data path: " + D::files.descriptorPath());
  }

  // The update routine: a downloaded descriptor replaces the cache on first load or when its version
  // is higher; the display pass then runs again (every image downloaded anew after a replacement).
  Routine updateCache(std::string responseJson) {
    D& d = self();
    CrossPromoDescriptorRef desc = parseResponse(responseJson);
    if (!desc) {
      log::error(std::string(D::kPrefix) + "Error parsing downloaded descriptor file");
      co_return;
    }
    bool forceReplace = false;
    CrossPromoDescriptorRef previous = d._currentDesc;
    // What the cache holds now, also when another instance wrote it after this one started.
    CrossPromoDescriptorRef replaced = previous ? nullptr : cachedDescriptorQuietly();
    if (D::files.descriptorExists()) {
      // Another instance may have written the file after this one started without it: with nothing to
      // compare, the download replaces it.
      if (previous && previous->Version >= desc->Version) {
        if (d.logOn) log::info(std::string(D::kPrefix) + "Downloaded version is not new.");
        co_return;
      }
      forceReplace = true;
    } else {
      if (d.logOn) log::info(std::string(D::kPrefix) + "First time file load");
    }
    std::string error;
    if (!Device::current().data().write(D::files.descriptorFile, responseJson, &error)) {
      log::error(std::string(D::kPrefix) + error);
      co_return;
    }
    d._currentDesc = desc;
    // Images past the new count belong to no entry any more, and an image whose entry now names
    // another app is that other app's picture: a failed download must not show it under this one.
    // Removed once the new descriptor is safely written, so a failed write loses nothing.
    if (forceReplace && previous) {
      for (int32_t i = desc->AppsCount; i < previous->AppsCount; ++i)
        if (D::files.imageExists(i)) Device::current().data().remove(D::files.imageFile(i));
    }
    if (const CrossPromoDescriptorRef& before = previous ? previous : replaced; forceReplace && before) {
      for (size_t i = 0; i < before->Items.size(); ++i) {
        const int index = static_cast<int>(i);
        const bool sameApp = i < desc->Items.size() && desc->Items[i].Id == before->Items[i].Id;
        if (!sameApp && D::files.imageExists(index)) Device::current().data().remove(D::files.imageFile(index));
      }
    }
    co_await d.updateUI(forceReplace);
  }

  static CrossPromoDescriptorRef cachedDescriptorQuietly() {
    std::string text, error;
    if (!Device::current().data().read(D::files.descriptorFile, text, &error)) return nullptr;
    return readPromoDescriptor(text, std::string(KEY_APPLIST) + KEY_ANDROID, Device::current().app().identifier(),
                               error, kMaxApps);
  }

  // The cache part of a display pass: every missing image (every image when forcing) is downloaded.
  // The list is read afresh after each download, since an update may replace it meanwhile.
  Routine cachePass(bool forceReplace) {
    D& d = self();
    if (!d._currentDesc) {
      log::error(std::string(D::kPrefix) + "desciptor is NULL");
      co_return;
    }
    for (size_t i = 0; d._currentDesc && i < d._currentDesc->Items.size(); ++i) {
      int index = static_cast<int>(i);
      if (D::files.imageExists(index) && !forceReplace) continue;
      // A picture that failed waits its turn (and after a few failures is not asked for again).
      if (!pictureDue(d._currentDesc->Items[i].IconUrl.value_or(""))) continue;
      auto succeeded = std::make_shared<bool>(false);
      co_await downloadImage(index, succeeded);
      if (!*succeeded) log::error(std::string(D::kPrefix) + "Failded to load image");
    }
  }

  // After the cache part: picks the entry to show (false when there is none to show).
  bool chooseEntry() {
    D& d = self();
    if (!d._currentDesc || d._currentDesc->Items.empty()) return false;
    int count = static_cast<int>(d._currentDesc->Items.size());
    d.randomNumberofApps = Device::current().random().Range(0, count);
    d.id = d._currentDesc->Items[static_cast<size_t>(d.randomNumberofApps)].Id.value_or("");
    return true;
  }

  // The banners' display pass: after the cache part, one chosen app at a time (`D::showChosen()`),
  // every `D::kRotationSeconds`, then `D::endTurn()` and again from image 0, for as long as the
  // component lives. After a replacement every picture is fetched again once, not at every turn.
  Routine rotate(bool forceReplace) {
    D& d = self();
    for (;;) {
      co_await cachePass(forceReplace);
      const bool replacing = std::exchange(forceReplace, false);
      if (!d._currentDesc || d.SplashLoadCrossPromotion) co_return;
      if (!chooseEntry()) co_return;  // no other app: the banner stays hidden
      co_await d.showChosen();
      if (!replacing && !D::_updatesChecked) checkForUpdates();
      co_await WaitForSeconds{D::kRotationSeconds};
      d.endTurn();
    }
  }

  // Binds the button to the chosen app's store page alone, or (`to` false) to nothing.
  void bindPlayButton(bool to) {
    if (Button* button = self().PlayBtn.get()) {
      button->removeAllListeners();
      if (to) button->addListener(getBtnAction(self().id), this);
    }
  }

  // The fields both banners declare, in their order, and their update routine.
  static void describeBannerFields(TypeBuilder<D>& t) {
    t.field("SplashLoadCrossPromotion", &D::SplashLoadCrossPromotion)
        .field("logOn", &D::logOn)
        .field("configFileUrl", &D::configFileUrl)
        .field("PromoImage", &D::PromoImage)
        .field("PlayBtn", &D::PlayBtn)
        .field("randomNumberofApps", &D::randomNumberofApps)
        .field("id", &D::id);
  }

  // The shared part of every handler's description: the operations by name.
  static void describeShared(TypeBuilder<D>& t) {
    t.op("loadConfig", static_cast<void (D::*)()>(&D::loadConfig))
        .op("checkForUpdates", static_cast<void (D::*)()>(&D::checkForUpdates))
        .routine("DownloadJsonDescriptor", static_cast<Routine (D::*)()>(&D::DownloadJsonDescriptor))
        .routine("updateUI", &D::updateUI);
  }
};

}  // namespace nook
