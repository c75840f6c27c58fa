#pragma once
// Sprite textures cached by file and drawn size for the renderer's life, so scene loads do not
// rasterise SVGs again. Sprites' textures and backgrounds' (rasters of a quarter of the screen or
// more) are each kept within a budget of their own, least recently drawn going first.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/render/PictureScan.h"
#include "platform/sdl/render/Rasters.h"

namespace nook {

class RasterDiskCache;
class Textures;
struct SpriteAsset;
using SpriteRef = std::shared_ptr<const SpriteAsset>;

class RasterCache {
 public:
  RasterCache(SDL_Renderer* renderer, Textures& textures) : renderer_(renderer), textures_(textures) {}
  ~RasterCache();
  RasterCache(const RasterCache&) = delete;
  RasterCache& operator=(const RasterCache&) = delete;

  void beginFrame(uint64_t frame) { frame_ = frame; }
  // An image file's texture (an SVG rasterised at its native size), null when unreadable
  // (reported once).
  SDL_Texture* texture(const std::string& path);
  // The same for a sprite; a new sprite object for a file that changed on disk loads it again.
  SDL_Texture* texture(const SpriteRef& sprite);
  // An SVG sprite rasterised at `w` x `h` output pixels (others at their native size). A size is
  // rasterised once it is asked for in two frames running (or when the file has no raster yet);
  // meanwhile the nearest raster of the file stands in, so a size that keeps changing costs none.
  SDL_Texture* texture(const SpriteRef& sprite, int w, int h);

  // A scene's frame: its first new raster brings along the rest the frame will make, made side by
  // side. The planner names them, through plan().
  using Planner = std::function<void(std::vector<RasterKey>& out)>;
  void setPlanner(Planner planner) { planner_ = std::move(planner); }
  void openBatch() { batchOpen_ = true, batchMade_ = false; }
  // Adds to `out` the raster texture(sprite, w, h) would make this frame, if any and not yet made.
  void plan(const SpriteRef& sprite, int w, int h, std::vector<RasterKey>& out) const;
  // The scene's frame is drawn: what was made and not drawn goes, and the budgets are kept.
  void afterScene();

  size_t cached() const { return entries_.size(); }
  // How many rasters the last batch made side by side.
  size_t lastBatch() const { return lastBatch_; }
  size_t loads() const { return loads_; }
  size_t bytes() const { return bytes_; }
  size_t backgroundBytes() const { return largeBytes_; }
  void setSpriteBudget(size_t bytes) { spriteBudget_ = bytes; }
  void setBackgroundBudget(size_t bytes) { backgroundBudget_ = bytes; }
  // SVG rasters kept on disk too, in `dir` within `boundBytes` ("": none).
  void useDiskCache(const std::string& dir, uintmax_t boundBytes);
  RasterDiskCache* diskCache() const { return disk_.get(); }
  // Every raster in the cache, by file and size.
  std::vector<RasterKey> keys() const {
    std::vector<RasterKey> out;
    for (auto& [key, e] : entries_) out.push_back(key);
    return out;
  }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<const SpriteAsset> asset;  // the sprite last drawn with it
    int64_t mtime = 0;
    uintmax_t size = 0;
    size_t bytes = 0;
    uint64_t lastUsed = 0;
    bool large = false;  // a background
  };
  SDL_Texture* load(const RasterKey& key, Entry& c);
  SDL_Texture* cachedOf(const SpriteRef& sprite, const RasterKeyView& key);
  SDL_Texture* pixelTexture(const SpriteRef& sprite);  // a sprite that carries its own pixels
  bool willLoad(const SpriteRef& sprite, int w, int h, RasterKey& key) const;
  const RasterKey* nearestRaster(const SpriteRef& sprite, int w, int h) const;
  void makeBatch(const RasterKey& loading);
  void decode(const std::vector<RasterKey>& keys);  // into made_
  void trimBudgets();
  void trimSizes(const std::string& path, bool large);
  void forget(Entry& c);  // frees its texture and bytes

  SDL_Renderer* renderer_;
  Textures& textures_;
  uint64_t frame_ = 0;
  std::map<RasterKey, Entry, RasterKeyLess> entries_;
  std::map<RasterKey, uint64_t, RasterKeyLess> askedSizes_;  // sizes without a raster: the frame last asked
  std::map<const SpriteAsset*, Entry> pixelTextures_;
  Planner planner_;
  bool batchOpen_ = false, batchMade_ = false;
  std::vector<RasterKey> toPrepare_;
  std::vector<SDL_Surface*> made_;
  std::vector<PictureLook> looks_;  // of made_
  std::vector<RasterKey> one_;
  std::vector<std::string> damaged_;
  std::unique_ptr<RasterDiskCache> disk_;
  struct Prepared {
    SDL_Surface* pixels;
    PictureLook look;
  };
  std::map<RasterKey, Prepared, RasterKeyLess> prepared_;
  size_t loads_ = 0;
  size_t lastBatch_ = 0;
  size_t bytes_ = 0;
  size_t largeBytes_ = 0;  // of bytes_, backgrounds'
  size_t spriteBudget_ = size_t{48} << 20;
  size_t backgroundBudget_ = size_t{48} << 20;
};

}  // namespace nook
