#include "promo/PromoPictures.h"

#include <filesystem>

#include "platform/base/Log.h"
#include "platform/media/FileSprite.h"
#include "platform/media/ImageLoading.h"

namespace nook {

std::shared_ptr<const PixelImage> loadPromoPicture(const std::string& filePath, const char* prefix) {
  std::error_code ec;
  if (filePath.empty() || !std::filesystem::exists(filePath, ec)) return nullptr;
  LoadedImageRef loaded = ImageLoading::current().load(filePath, image_formats::any);
  if (!loaded->ok || loaded->image.frames.empty()) {
    log::error(std::string(prefix) + loaded->message());
    return nullptr;
  }
  return loaded->image.frames.front();
}

SpriteRef promoSpriteFrom(const std::shared_ptr<const PixelImage>& texture, const std::string& path) {
  if (!texture) return nullptr;
  // The sprite keeps a copy of its own, so the cache file may be replaced while it is shown.
  auto copy = std::make_shared<PixelImage>(*texture);
  std::string name = path.empty() ? "promotion picture" : std::filesystem::path(path).filename().string();
  return spriteFromPixels(std::move(copy), std::move(name), path);
}

}  // namespace nook
