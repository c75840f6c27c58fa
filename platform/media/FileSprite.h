#pragma once
// Sprites made at run time from picture files outside the content: a PNG (or a GIF's first frame)
// in the data folder, such as a downloaded promotion picture. The file is checked before it is
// decoded (ImageCheck.h) and its pixels are copied into the sprite, so the file may be replaced or
// deleted afterwards. A missing, foreign, oversized or broken file gives no sprite and an error that
// names the file; the caller keeps the picture it had.
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Assets.h"

namespace nook {

// A sprite over decoded pixels; its native size is the pixels' size. `name` and `path` only name it.
SpriteRef spriteFromPixels(std::shared_ptr<const PixelImage> pixels, std::string name, std::string path = {});

// Main thread, with a running engine (its picture decoder). On failure: null and `error`
// ("cannot use the picture PATH: not a PNG or GIF file (it starts with \"<html>\")").
SpriteRef loadFileSprite(const std::string& path, std::string& error);
// The same for a name in the running engine's data folder (checked like every data-folder name).
SpriteRef loadDataSprite(std::string_view name, std::string& error);

}  // namespace nook
