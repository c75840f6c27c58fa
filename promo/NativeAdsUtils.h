#pragma once
// The still banner's cache: "Tavrin_NativeAds.json" and "NativeAds_<i>.png".
#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/media/FileSprite.h"
#include "platform/media/ImageLoading.h"
#include "promo/PromoCacheFiles.h"

namespace nook {

class NativeAdsUtils {
 public:
  static constexpr const char* MORE_APPS_FILENAME = "Tavrin_NativeAds.json";
  static constexpr PromoCacheFiles files{MORE_APPS_FILENAME, "NativeAds_", ".png"};

  static std::string GetSettingsFilePath() { return files.descriptorPath(); }
  static bool ConfigFileExists() { return files.descriptorExists(); }
  static std::string GetImagePath(int index) { return files.imagePath(index); }

  // The decoded picture of a file (checked first: PNG, or a GIF's first frame, within the picture
  // limits); none when the file is missing, and none with an error naming it when it is bad.
  static std::shared_ptr<const PixelImage> LoadPNG(const std::string& filePath) {
    if (!std::filesystem::exists(filePath)) return nullptr;
    LoadedImageRef loaded = ImageLoading::current().load(filePath, image_formats::png | image_formats::gif);
    if (!loaded->ok) {
      log::error(std::string("NativeAds: ") + loaded->message());
      return nullptr;
    }
    return loaded->image.frames.front();
  }
  // A sprite over the whole picture (its native size is the picture's); the pixels are never changed
  // once decoded, so the sprite shares them.
  static SpriteRef SpriteFromTex2d(std::shared_ptr<const PixelImage> tex) {
    return spriteFromPixels(std::move(tex), "NativeAds");
  }
  static SpriteRef GetSprite(int index) {
    std::shared_ptr<const PixelImage> tex = LoadPNG(GetImagePath(index));
    if (!tex) return nullptr;
    return spriteFromPixels(std::move(tex), files.imageFile(index), GetImagePath(index));
  }
};

}  // namespace nook
