#pragma once
// Turning checked image bytes into pixels. The engine never decodes by hand: the front end installs
// a decoder built on well-kept libraries (platform/sdl/SdlImageDecoder: libpng through SDL_image,
// and giflib) on the run's ImageLoading, and everything else goes through this interface, so the
// engine stays free of SDL.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/media/ImageCheck.h"

namespace nook {

struct DecodedImage {
  std::vector<std::shared_ptr<const PixelImage>> frames;  // a still picture has one
  std::vector<int> delaysMs;                              // per frame, as stored in the file
};

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // Decodes `bytes`, which checkImage found to be `info`, as that format only. False with `error`
  // when the decoder fails. Called from one thread at a time (the loader serialises the calls), on
  // any thread.
  virtual bool decode(std::string_view bytes, const ImageInfo& info, DecodedImage& out, std::string& error) = 0;
  // Called on the image worker thread after each decode there: what the library keeps per thread
  // is let go, since the worker may outlive the library.
  virtual void releaseThread() {}
};

}  // namespace nook
