#pragma once
// The renderer's textures: made in its own format (copies convert no pixel), each with what the
// quads need to know of it, and freed only after the frame that may still name it.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/render/PictureScan.h"

namespace nook {

class RecordedFrame;

struct TextureInfo {
  uint64_t serial = 0;
  bool opaque = false;
  bool round = false;  // the same picture at any angle about its centre
  int w = 0, h = 0;
};

class Textures {
 public:
  Textures(SDL_Renderer* renderer, const RecordedFrame& frame) : renderer_(renderer), frame_(frame) {}
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  void setNativeFormat(Uint32 format) { nativeFormat_ = format; }
  Uint32 nativeFormat() const { return nativeFormat_; }
  // A texture of the surface; with `scan`, its pixels are looked at for opacity and roundness.
  SDL_Texture* make(SDL_Surface* s, bool scan);
  // The same with what a scan found already (scanned where the pixels were made); scanned here
  // when not known.
  SDL_Texture* make(SDL_Surface* s, const PictureLook& look);
  void destroy(SDL_Texture* t);
  // Frees what was destroyed during the frame just presented.
  void afterPresent();
  // What is known of a texture (a default for one not made here).
  TextureInfo info(SDL_Texture* t) const;
  uint64_t serial(SDL_Texture* t) const { return info(t).serial; }

 private:
  SDL_Renderer* renderer_;
  const RecordedFrame& frame_;
  Uint32 nativeFormat_ = SDL_PIXELFORMAT_ARGB8888;
  uint64_t nextSerial_ = 1;
  std::unordered_map<SDL_Texture*, TextureInfo> info_;
  std::vector<SDL_Texture*> retired_;
};

}  // namespace nook
