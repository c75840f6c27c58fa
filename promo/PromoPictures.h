#pragma once
// Still pictures of the promotion cache: a checked file decoded into pixels (the "texture") and a
// sprite over its own copy of them, drawn in the rect of the image that shows it.
#include <memory>
#include <string>

#include "platform/assets/Assets.h"

namespace nook {

// Null when the file is missing; null and an error line (prefix + what is wrong, naming the file)
// when it is not a PNG or GIF within the picture limits or does not decode.
std::shared_ptr<const PixelImage> loadPromoPicture(const std::string& filePath, const char* prefix);
SpriteRef promoSpriteFrom(const std::shared_ptr<const PixelImage>& texture, const std::string& path = {});

}  // namespace nook
