/*
 * Makes sprites from picture files: a data-folder name is resolved to a path, the engine's image
 * loading reads and decodes the file, and the first frame becomes a SpriteAsset that shares
 * ownership of the decoded pixels.
 */
#include "platform/media/FileSprite.h"

#include <filesystem>

#include "platform/media/ImageLoading.h"
#include "platform/services/Device.h"
#include "platform/store/DataDirectory.h"

namespace nook {

SpriteRef spriteFromPixels(std::shared_ptr<const PixelImage> pixels, std::string name, std::string path) {
  if (!pixels) return nullptr;
  auto s = std::make_shared<SpriteAsset>();
  s->name = std::move(name);
  s->path = std::move(path);
  s->width = pixels->width;
  s->height = pixels->height;
  s->pixels = std::move(pixels);
  return s;
}

SpriteRef loadFileSprite(const std::string& path, std::string& error) {
  LoadedImageRef loaded = ImageLoading::current().load(path, image_formats::png | image_formats::gif);
  if (!loaded->ok) {
    error = loaded->message();
    return nullptr;
  }
  // A result marked ok holds at least one frame, since ImageLoading::run fails an empty list, so
  // front() needs no test. "promo/sale.gif" gets the name "sale".
  return spriteFromPixels(loaded->image.frames.front(), std::filesystem::path(path).stem().string(), path);
}

SpriteRef loadDataSprite(std::string_view name, std::string& error) {
  if (std::string why = DataDirectory::checkName(name); !why.empty()) {
    error = "cannot use the picture \"" + std::string(name) + "\": " + why;
    return nullptr;
  }
  return loadFileSprite(Device::current().data().pathOf(name), error);
}

}  // namespace nook
