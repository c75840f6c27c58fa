/*
 * Makes textures in one pixel format and remembers a serial and look for each. Destroying one
 * forgets its record at once, but during a recorded frame the texture itself waits in a list that
 * afterPresent() empties, so the commands naming it can still be carried out.
 */
#include "platform/sdl/render/Textures.h"

#include "platform/sdl/render/RecordedFrame.h"

namespace nook {

Textures::~Textures() {
  for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
}

SDL_Texture* Textures::make(SDL_Surface* s, bool scan) {
  PictureLook none;
  // Marked as already scanned, the look skips lookOf() and its defaults stand.
  none.scanned = !scan;
  return make(s, none);
}

SDL_Texture* Textures::make(SDL_Surface* s, const PictureLook& known) {
  SDL_Surface* native = s->format->format == nativeFormat_ ? s : SDL_ConvertSurfaceFormat(s, nativeFormat_, 0);
  if (!native) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, native);
  // Opaque pictures are copied without blending, round ones upright at any angle.
  const PictureLook look = t && !known.scanned ? lookOf(native) : known;
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    info_[t] = {nextSerial_++, look.opaque, look.round, native->w, native->h};
  }
  // Only the converted copy is freed; the surface passed in stays the caller's.
  if (native != s) SDL_FreeSurface(native);
  return t;
}

void Textures::destroy(SDL_Texture* t) {
  if (!t) return;
  info_.erase(t);
  // The frame being recorded may still name it.
  if (frame_.inFrame()) retired_.push_back(t);
  else SDL_DestroyTexture(t);
}

void Textures::afterPresent() {
  for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
  retired_.clear();
}

TextureInfo Textures::info(SDL_Texture* t) const {
  if (!t) return {};
  auto it = info_.find(t);
  return it != info_.end() ? it->second : TextureInfo{};
}

}  // namespace nook
