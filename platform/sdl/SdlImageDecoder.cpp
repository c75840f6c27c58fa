/*
 * Decodes image bytes into RGBA frames: GIFs go to decodeGif, PNGs through SDL_image and toRgba,
 * and other formats are refused. The output is emptied first, and a PNG's frame is added only once
 * it is fully converted.
 */
#include "platform/sdl/SdlImageDecoder.h"

#include "platform/sdl/GifDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace nook {

namespace {

// Frees only its own converted copy; `surface` stays with the caller.
std::shared_ptr<const PixelImage> toRgba(SDL_Surface* surface, std::string& error) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    error = std::string("cannot convert a frame: ") + SDL_GetError();
    return nullptr;
  }
  auto out = std::make_shared<PixelImage>();
  out->width = rgba->w;
  out->height = rgba->h;
  // Rows are copied one by one because SDL may pad them: `pitch` can be larger than width times 4.
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  out->rgba.resize(row * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out->rgba.data() + row * static_cast<size_t>(y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y, row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace

SdlImageDecoder::SdlImageDecoder() { IMG_Init(IMG_INIT_PNG); }

// Frees what SDL keeps for the calling thread, so it must be called on the thread that is done
// decoding.
void SdlImageDecoder::releaseThread() { SDL_TLSCleanup(); }

bool SdlImageDecoder::decode(std::string_view bytes, const ImageInfo& info, DecodedImage& out, std::string& error) {
  out = {};
  // Never SDL_image's animation loader: it falls over on broken LZW data and sizes memory by frames.
  if (info.format == ImageFormat::Gif) return decodeGif(bytes, info, out, error);
  // SDL reads the bytes in place, so they must stay valid until the close.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = std::string("cannot read the bytes: ") + SDL_GetError();
    return false;
  }
  if (info.format == ImageFormat::Png) {
    SDL_Surface* s = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!s) {
      error = std::string("cannot decode the PNG: ") + IMG_GetError();
      return false;
    }
    auto frame = toRgba(s, error);
    SDL_FreeSurface(s);
    if (!frame) return false;
    out.frames.push_back(std::move(frame));
    // A still picture has no delay, but the entry keeps both lists the same length.
    out.delaysMs.push_back(0);
    return true;
  }
  SDL_RWclose(rw);
  error = "no decoder for this format";
  return false;
}

}  // namespace nook
