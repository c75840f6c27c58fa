/*
 * Turns strings into textures and keeps them between frames. A lookup that misses gets a font for
 * the size, renders the string in white, hands the surface to Textures and stores the result,
 * failed or not. Each request stamps the entry with its frame number, by which trimming later
 * picks what to drop.
 */
#include "platform/sdl/render/TextCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/sdl/render/Textures.h"

namespace nook {

TextCache::~TextCache() {
  for (auto& [key, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

std::string TextCache::fontPath() {
  // A path from the environment is returned without checking that it exists, so a wrong one shows
  // up when the font is opened.
  if (const char* env = std::getenv("NOOK_FONT"); env && *env) return env;
  const char* candidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                              "/usr/share/fonts/TTF/DejaVuSans.ttf",
                              "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
  for (auto* c : candidates)
    if (std::filesystem::exists(c)) return c;
  // Ask fontconfig, when it is there.
  if (FILE* p = popen("fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null", "r")) {
    char buf[1024] = {0};
    size_t n = fread(buf, 1, sizeof buf - 1, p);
    pclose(p);
    std::string found(buf, n);
    if (!found.empty() && std::filesystem::exists(found)) return found;
  }
  return {};
}

TTF_Font* TextCache::font(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 400);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  std::string path = fontPath();
  if (!path.empty()) f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f && !fontMissingReported_) {
    fontMissingReported_ = true;
    log::error(path.empty() ? "no UI font found: install fonts-dejavu-core (DejaVuSans.ttf) or set NOOK_FONT"
                            : "cannot open the UI font " + path + ": " + TTF_GetError());
  }
  // A null is stored too, so a size that failed is not searched for again.
  fonts_[pixelSize] = f;
  return f;
}

TextCache::Entry* TextCache::text(const std::string& text, int pixelSize, int wrapWidth, uint64_t frame) {
  auto it = texts_.find(KeyView{text, pixelSize, wrapWidth});
  if (it == texts_.end()) {
    Entry tt;
    if (TTF_Font* f = font(pixelSize)) {
      SDL_Surface* s = wrapWidth > 0
                           ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255}, wrapWidth)
                           : TTF_RenderUTF8_Blended(f, text.c_str(), {255, 255, 255, 255});
      if (s) {
        tt.texture = textures_.make(s, false);
        tt.w = s->w;
        tt.h = s->h;
        SDL_FreeSurface(s);
      }
    }
    // A failed rendering is stored with a null texture, so callers must check it. The returned
    // pointer stays valid until trim() erases the entry, since map nodes do not move.
    it = texts_.emplace(Key{text, pixelSize, wrapWidth}, tt).first;
  }
  it->second.lastUsed = frame;
  return &it->second;
}

void TextCache::trim(uint64_t frame) {
  for (auto it = texts_.begin(); it != texts_.end();) {
    // With lastUsed 100 the text is kept at frame 700 and goes at 701. Frame numbers must not run
    // backwards: the subtraction is unsigned and would wrap to a huge age.
    if (frame - it->second.lastUsed > 600) {
      textures_.destroy(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace nook
