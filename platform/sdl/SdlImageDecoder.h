#pragma once
// The picture decoder of the front end: SDL_image's PNG loader, and giflib for GIF animations
// (GifDecoder.h: frames composed on the GIF's screen, with their delays), each asked only for the
// format the bytes were checked to be.
#include "platform/media/ImageDecoder.h"

namespace nook {

class SdlImageDecoder : public ImageDecoder {
 public:
  SdlImageDecoder();  // main thread: readies the PNG loader before any worker uses it
  bool decode(std::string_view bytes, const ImageInfo& info, DecodedImage& out, std::string& error) override;
  // SDL's per-thread error buffer of the worker (SDL_TLSCleanup).
  void releaseThread() override;
};

}  // namespace nook
