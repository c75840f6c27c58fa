#include "platform/sdl/render/RasterCache.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/sdl/render/RasterDiskCache.h"
#include "platform/sdl/render/Textures.h"

namespace nook {

namespace {
bool fileStamp(const std::string& path, int64_t& mtime, uintmax_t& size) {
  std::error_code ec;
  auto t = std::filesystem::last_write_time(path, ec);
  if (ec) return false;
  size = std::filesystem::file_size(path, ec);
  if (ec) return false;
  mtime = static_cast<int64_t>(t.time_since_epoch().count());
  return true;
}
// Whether (w, h) names a raster size of its own for the sprite (else its native size is drawn).
bool ownSize(const SpriteAsset& sprite, int w, int h) {
  return isSvgPath(sprite.path) && w > 0 && h > 0 && w <= 4096 && h <= 4096 &&
         !(w == sprite.width && h == sprite.height);
}
}  // namespace

RasterCache::~RasterCache() {
  for (auto& [key, p] : prepared_) SDL_FreeSurface(p.pixels);
  for (auto& [key, t] : entries_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : pixelTextures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

SDL_Texture* RasterCache::texture(const std::string& path) {
  auto it = entries_.find(RasterKeyView{path, 0, 0});
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  it = entries_.emplace(RasterKey{path, 0, 0}, Entry{}).first;
  return load(it->first, it->second);
}

SDL_Texture* RasterCache::pixelTexture(const SpriteRef& sprite) {
  // Keyed by the sprite object; the weak pointer tells a new sprite at a reused address apart.
  Entry& c = pixelTextures_[sprite.get()];
  c.lastUsed = frame_;
  if (c.asset.lock() == sprite) return c.texture;
  textures_.destroy(c.texture);
  bytes_ -= c.bytes;
  c = Entry{};
  c.asset = sprite;
  c.lastUsed = frame_;
  const PixelImage& px = *sprite->pixels;
  if (px.width <= 0 || px.height <= 0 || px.rgba.size() != static_cast<size_t>(px.width) * px.height * 4)
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.rgba.data()), px.width, px.height, 32,
                                                      px.width * 4, SDL_PIXELFORMAT_RGBA32);
  c.texture = s ? textures_.make(s, true) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (!c.texture) {
    log::error("cannot draw the picture " + sprite->path + ": " + SDL_GetError());
    return nullptr;
  }
  c.bytes = px.rgba.size();
  bytes_ += c.bytes;
  ++loads_;
  return c.texture;
}

SDL_Texture* RasterCache::texture(const SpriteRef& sprite) {
  if (!sprite) return nullptr;
  if (sprite->pixels) return pixelTexture(sprite);
  return cachedOf(sprite, RasterKeyView{sprite->path, 0, 0});
}

// The raster of the file nearest in area to w x h, or null when it has none.
const RasterKey* RasterCache::nearestRaster(const SpriteRef& sprite, int w, int h) const {
  const std::string& path = sprite->path;
  const RasterKey* nearest = nullptr;
  long best = 0;
  for (auto it = entries_.lower_bound(RasterKeyView{path, 0, 0}); it != entries_.end() && it->first.path == path;
       ++it) {
    if (!it->second.texture) continue;
    int kw = it->first.w ? it->first.w : sprite->width, kh = it->first.h ? it->first.h : sprite->height;
    long d = std::labs(static_cast<long>(kw) * kh - static_cast<long>(w) * h);
    if (!nearest || d < best) nearest = &it->first, best = d;
  }
  return nearest;
}

SDL_Texture* RasterCache::texture(const SpriteRef& sprite, int w, int h) {
  if (!sprite) return nullptr;
  if (sprite->pixels) return pixelTexture(sprite);
  if (!ownSize(*sprite, w, h)) return texture(sprite);
  const std::string& path = sprite->path;
  const RasterKeyView key{path, w, h};
  if (entries_.count(key)) return cachedOf(sprite, key);
  // The nearest raster of the file stands in until the size has held for two frames.
  const RasterKey* nearest = nearestRaster(sprite, w, h);
  auto asked = askedSizes_.find(key);
  bool held = asked != askedSizes_.end() && asked->second + 1 == frame_;
  if (nearest && !held) {
    if (asked == askedSizes_.end())
      askedSizes_.emplace(RasterKey{path, w, h}, frame_);
    else
      asked->second = frame_;
    RasterKey stand = *nearest;  // `cachedOf` may reload and move entries
    return cachedOf(sprite, RasterKeyView{stand.path, stand.w, stand.h});
  }
  if (asked != askedSizes_.end()) askedSizes_.erase(asked);
  SDL_Texture* t = cachedOf(sprite, key);
  auto made = entries_.find(key);
  trimSizes(path, made != entries_.end() && made->second.large);
  return t;
}

SDL_Texture* RasterCache::cachedOf(const SpriteRef& sprite, const RasterKeyView& key) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    Entry& c = it->second;
    c.lastUsed = frame_;
    if (c.asset.lock() == sprite) return c.texture;
    // Another sprite object for this file (an image downloaded again): reload when the file changed.
    c.asset = sprite;
    int64_t mtime = 0;
    uintmax_t size = 0;
    if (!fileStamp(sprite->path, mtime, size) || (mtime == c.mtime && size == c.size)) return c.texture;
    forget(c);
    c = Entry{};
    c.asset = sprite;
    return load(it->first, c);
  }
  it = entries_.emplace(RasterKey{std::string(key.path), key.w, key.h}, Entry{}).first;
  it->second.asset = sprite;
  return load(it->first, it->second);
}

// A file's rasters beyond a few sizes go, least recently drawn first (never one this frame drew);
// a background keeps one: a window resized or a room that shows it smaller makes a new one.
void RasterCache::trimSizes(const std::string& path, bool large) {
  const int sizesPerFile = large ? 1 : 4;
  for (;;) {
    int count = 0;
    auto oldest = entries_.end();
    for (auto it = entries_.lower_bound(RasterKeyView{path, 0, 0}); it != entries_.end() && it->first.path == path;
         ++it) {
      ++count;
      if (it->second.lastUsed < frame_ && (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    }
    if (count <= sizesPerFile || oldest == entries_.end()) return;
    forget(oldest->second);
    entries_.erase(oldest);
  }
}

void RasterCache::forget(Entry& c) {
  textures_.destroy(c.texture);
  bytes_ -= c.bytes;
  if (c.large) largeBytes_ -= c.bytes;
  c.texture = nullptr;
  c.bytes = 0;
}

// What texture(sprite, w, h) will rasterise this frame, if anything.
bool RasterCache::willLoad(const SpriteRef& sprite, int w, int h, RasterKey& key) const {
  const std::string& path = sprite->path;
  if (!ownSize(*sprite, w, h)) w = h = 0;
  if (entries_.count(RasterKeyView{path, w, h})) return false;
  if (w > 0) {
    // A file with a raster already waits two frames for a new size (see texture()).
    auto first = entries_.lower_bound(RasterKeyView{path, 0, 0});
    bool any = first != entries_.end() && first->first.path == path;
    auto asked = askedSizes_.find(RasterKeyView{path, w, h});
    if (any && (asked == askedSizes_.end() || asked->second + 1 != frame_)) return false;
  }
  key = RasterKey{path, w, h};
  return true;
}

void RasterCache::plan(const SpriteRef& sprite, int w, int h, std::vector<RasterKey>& out) const {
  RasterKey key;
  if (willLoad(sprite, w, h, key) && !prepared_.count(key) && std::find(out.begin(), out.end(), key) == out.end())
    out.push_back(std::move(key));
}

// The raster being loaded comes first: it is in the cache already, so the planner does not name it.
void RasterCache::makeBatch(const RasterKey& loading) {
  toPrepare_.clear();
  toPrepare_.push_back(loading);
  if (planner_) planner_(toPrepare_);
  if (toPrepare_.size() < 4) return;  // not worth the threads: load() makes them as they come
  lastBatch_ = toPrepare_.size();
  decode(toPrepare_);
  for (size_t i = 0; i < made_.size(); ++i)
    if (made_[i]) prepared_.emplace(toPrepare_[i], Prepared{made_[i], looks_[i]});
}

void RasterCache::decode(const std::vector<RasterKey>& keys) {
  damaged_.clear();
  decodeSideBySide(keys, made_, textures_.nativeFormat(), disk_.get(), &damaged_, &looks_);
  for (const std::string& path : damaged_)
    log::warn("the raster cache's file of " + path + " was damaged: made again");
}

void RasterCache::useDiskCache(const std::string& dir, uintmax_t boundBytes) {
  disk_ = dir.empty() ? nullptr : std::make_unique<RasterDiskCache>(dir, boundBytes);
}

SDL_Texture* RasterCache::load(const RasterKey& key, Entry& c) {
  ++loads_;
  c.lastUsed = frame_;
  fileStamp(key.path, c.mtime, c.size);
  if (batchOpen_ && !batchMade_) {
    batchMade_ = true;
    makeBatch(key);
  }
  SDL_Surface* s = nullptr;
  PictureLook look;
  if (auto it = prepared_.find(key); it != prepared_.end()) {
    s = it->second.pixels;
    look = it->second.look;
    prepared_.erase(it);
  } else {
    one_.assign(1, key);
    decode(one_);
    s = made_[0];
    look = looks_[0];
  }
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) ow = oh = 0;
  if (s) {
    c.texture = textures_.make(s, look);
    c.bytes = static_cast<size_t>(s->w) * s->h * 4;
    // A quarter of the screen or more: a background, kept in a budget of its own.
    c.large = static_cast<size_t>(s->w) * s->h * 4 >= static_cast<size_t>(ow) * oh;
    SDL_FreeSurface(s);
  }
  if (!c.texture) {
    c.bytes = 0;
    c.large = false;
    log::error("cannot load the image " + key.path + ": " + SDL_GetError());
  }
  bytes_ += c.bytes;
  if (c.large) largeBytes_ += c.bytes;
  return c.texture;
}

void RasterCache::trimBudgets() {
  // Sprites and backgrounds each within their budget, so that a room of many sprites does not push
  // out the backgrounds other rooms share, nor a few backgrounds every sprite. Least recently drawn
  // first; what this frame drew stays.
  for (bool large : {false, true}) {
    auto used = [&] { return large ? largeBytes_ : bytes_ - largeBytes_; };
    const size_t budget = large ? backgroundBudget_ : spriteBudget_;
    if (used() <= budget) continue;
    std::vector<std::pair<uint64_t, RasterKey>> byAge;
    for (auto& [key, c] : entries_)
      if (c.texture && c.large == large && c.lastUsed < frame_) byAge.emplace_back(c.lastUsed, key);
    std::sort(byAge.begin(), byAge.end());
    for (auto& [age, key] : byAge) {
      if (used() <= budget) break;
      auto it = entries_.find(key);
      forget(it->second);
      entries_.erase(it);
    }
  }
}

void RasterCache::afterScene() {
  batchOpen_ = false;
  for (auto& [key, p] : prepared_) SDL_FreeSurface(p.pixels);  // not drawn after all
  prepared_.clear();
  trimBudgets();
  // Textures of run-time pictures go with their sprites (a GIF replaced by the next one).
  for (auto it = pixelTextures_.begin(); it != pixelTextures_.end();) {
    if (it->second.asset.expired()) {
      textures_.destroy(it->second.texture);
      bytes_ -= it->second.bytes;
      it = pixelTextures_.erase(it);
    } else {
      ++it;
    }
  }
  // Sizes asked for once and not again are forgotten.
  for (auto it = askedSizes_.begin(); it != askedSizes_.end();)
    it = frame_ - it->second > 2 ? askedSizes_.erase(it) : std::next(it);
}

}  // namespace nook
