/*
 * Shows one promoted app's GIF per turn on the banner's player. The inherited rotation picks an
 * entry and calls showChosen, which hands the load to a separate ViewCoroutine; that coroutine
 * reveals the banner once the picture has loaded, and endTurn hides it again. The rotation and
 * LoadGifImage share m_mutex, so one load runs at a time.
 */
#include "promo/GifCrossPromotionHandler_KQ.h"

#include "platform/base/Log.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

RunStatic<bool> GifCrossPromotionHandler_KQ::_updatesChecked{false};

void GifCrossPromotionHandler_KQ::hidePromoImage() {
  if (PromoImage) PromoImage->setActive(false);
}

void GifCrossPromotionHandler_KQ::adsOff() {
  if (PromoImage && PromoImage->parent()) PromoImage->parent()->setActive(false);
}

Routine GifCrossPromotionHandler_KQ::updateNativeAds(std::string responseJson) {
  co_await updateCache(std::move(responseJson));
}

Routine GifCrossPromotionHandler_KQ::updateUI(bool forceReplace) { return rotate(forceReplace); }

Routine GifCrossPromotionHandler_KQ::showChosen() {
  showGif(GifCrossPromotionUtils_KQ::GetGifImagePath(randomNumberofApps), randomNumberofApps);
  bindPlayButton(true);
  co_return;
}

void GifCrossPromotionHandler_KQ::endTurn() { hidePromoImage(); }

void GifCrossPromotionHandler_KQ::LoadGifImage(std::string imagePath) { showGif(std::move(imagePath), -1); }

void GifCrossPromotionHandler_KQ::showGif(std::string imagePath, int index) {
  log::info("Image Path " + imagePath);
  // A request made during a load is dropped, not queued; the rotation simply picks again on its
  // next turn.
  if (m_mutex || !m_uniGifImage || imagePath.empty()) return;
  m_mutex = true;
  startCoroutine(ViewCoroutine(std::move(imagePath), index), "ViewCoroutine");
}

Routine GifCrossPromotionHandler_KQ::ViewCoroutine(std::string imagePath, int index) {
  bool ready = false;
  if (GifPlayer* player = m_uniGifImage.get()) {
    // The player may sit on the hidden banner image: the load runs here, on the handler.
    Routine load = player->LoadGif(imagePath, true);
    co_await std::move(load);
    // Looked up again because the player may have gone while the load was suspended.
    player = m_uniGifImage.get();
    ready = player && player->loadError().empty() && player->loadedPath() == imagePath;
    // Only a cache file that reported a load error is dropped; the next cache pass then finds it
    // missing and can download it again. Index -1, from LoadGifImage, never deletes anything.
    if (player && !ready && index >= 0 && imagePath == files.imagePath(index) && files.imageExists(index) &&
        !player->loadError().empty())
      dropCachedPicture(index, player->loadError());
  }
  // Shown only with its own picture: a banner that failed stays away, as with nothing to show, and
  // its (transparent) button opens nothing.
  if (PromoImage && ready) PromoImage->setActive(true);
  if (!ready && m_uniGifImage) bindPlayButton(false);
  m_mutex = false;
}

void GifCrossPromotionHandler_KQ::describe(TypeBuilder<GifCrossPromotionHandler_KQ>& t) {
  using H = GifCrossPromotionHandler_KQ;
  // Fields are described in the order the class declares them, with the shared banner fields
  // between these two.
  t.field("m_uniGifImage", &H::m_uniGifImage);
  describeBannerFields(t);
  t.field("m_mutex", &H::m_mutex)
      .op("LoadGifImage", &H::LoadGifImage)
      .routine("updateNativeAds", &H::updateNativeAds);
  describeShared(t);
}

}  // namespace nook
