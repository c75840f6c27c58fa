#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>
#include <typeindex>

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/scene/DrawOrder.h"
#include "platform/scene/Engine.h"
#include "platform/services/LineDrawing.h"
#include "platform/services/Screen.h"
#include "platform/services/Toasts.h"
#include "platform/ads/AdScreen.h"

namespace nook {

namespace {
constexpr int kCanvasW = static_cast<int>(kCanvasWidth);
constexpr int kCanvasH = static_cast<int>(kCanvasHeight);

SDL_Color toSdl(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}
}  // namespace

SdlRenderer::~SdlRenderer() {
  for (auto& [key, surface] : prepared_) SDL_FreeSurface(surface);
  for (auto& [key, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : pixelTextures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
  if (dot_) SDL_DestroyTexture(dot_);
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, std::string& error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) {
    error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) {
    error = std::string("cannot make the software renderer: ") + SDL_GetError();
    return nullptr;
  }
  r->init();
  return r;
}

bool SdlRenderer::wantsGpu(const std::string& driver) {
  if (driver == "gpu") return true;
  if (driver == "software") return false;
#ifdef __linux__
  // Without a graphics device GL falls back to a CPU rasteriser (llvmpipe), which costs some
  // 90 MB and a tenth of a second to start and draws no faster than SDL's own renderer.
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/dev/dri", ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
#else
  return true;
#endif
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool gpu, std::string& error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->window_ = window;
  if (gpu) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r->renderer_) {
    // The window's own surface: without this SDL would probe GL to present it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->renderer_) {
    error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  r->init();
  return r;
}

void SdlRenderer::init() {
  registerDrawers();
  SDL_RenderSetLogicalSize(renderer_, kCanvasW, kCanvasH);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Textures in the renderer's own format copy without converting every pixel.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
      if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) && !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i])) {
        nativeFormat_ = info.texture_formats[i];
        break;
      }
  if (surface_) nativeFormat_ = surface_->format->format;  // the offscreen target's own
}

void SdlRenderer::outputSize(int& w, int& h) const {
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
}

glm::vec2 SdlRenderer::worldToCanvas(const glm::vec3& world) {
  return Camera::canvasToScreen(Camera::main().worldToCanvas(glm::vec2(world)));
}

void SdlRenderer::beginFrame() {
  ++frame_;
  list_.clear();
  carriedOut_ = 0;
  inFrame_ = true;
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  scale_ = sx > 0.0f ? sx : 1.0f;
  Command c;
  c.kind = Command::Kind::Clear;
  c.r = c.g = c.b = 0;
  record(c);
}

// ---------------------------------------------------------------- the recorded frame

namespace {
SDL_BlendMode blendMode(uint8_t b) {
  return b == 0 ? SDL_BLENDMODE_NONE : b == 2 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}
// Within this much of the shown frame a still frame counts as the same: bodies resting on the
// ground move by far less, and would otherwise redraw the room every step.
constexpr float kStillPixels = 0.25f;
constexpr float kStillDegrees = 0.1f;
bool near(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }
bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return near(a.position.x, b.position.x, kStillPixels) && near(a.position.y, b.position.y, kStillPixels) &&
         a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}
}  // namespace

bool SdlRenderer::sameCommand(const Command& a, const Command& b) {
  if (a.kind != b.kind || a.blend != b.blend || a.flip != b.flip || a.r != b.r || a.g != b.g || a.b != b.b ||
      a.a != b.a || a.texture != b.texture || a.serial != b.serial || a.firstVertex != b.firstVertex ||
      a.vertices != b.vertices || a.firstIndex != b.firstIndex || a.indices != b.indices ||
      !near(a.angle, b.angle, kStillDegrees))
    return false;
  for (int i = 0; i < 4; ++i)
    if (a.src[i] != b.src[i] || !near(a.dst[i], b.dst[i], kStillPixels)) return false;
  return true;
}

bool SdlRenderer::sameList(const FrameList& a, const FrameList& b) {
  return std::equal(a.commands.begin(), a.commands.end(), b.commands.begin(), b.commands.end(), sameCommand) &&
         a.indices == b.indices &&
         std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(), sameVertex);
}

bool SdlRenderer::unchanged() const { return shownValid_ && carriedOut_ == 0 && sameList(list_, shown_); }

void SdlRenderer::carryOut(size_t upTo) {
  for (; carriedOut_ < upTo; ++carriedOut_) {
    const Command& c = list_.commands[carriedOut_];
    switch (c.kind) {
      case Command::Kind::Clear:
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
        break;
      case Command::Kind::Clip: {
        SDL_Rect r{static_cast<int>(c.dst[0]), static_cast<int>(c.dst[1]), static_cast<int>(c.dst[2]),
                   static_cast<int>(c.dst[3])};
        SDL_RenderSetClipRect(renderer_, &r);
        break;
      }
      case Command::Kind::NoClip:
        SDL_RenderSetClipRect(renderer_, nullptr);
        break;
      case Command::Kind::Copy: {
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_SetTextureBlendMode(c.texture, blendMode(c.blend));
        SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
        SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
        if (c.angle == 0.0f && c.flip == 0) {
          SDL_RenderCopyF(renderer_, c.texture, c.src[2] ? &src : nullptr, &dst);
        } else if (software_ && scale_ != 1.0f) {
          // SDL's software renderer adds the letterbox offset to a turned or flipped copy before
          // scaling it, which moves the copy; in output pixels at a scale of one it lands right.
          SDL_FRect out{dst.x * scale_, dst.y * scale_, dst.w * scale_, dst.h * scale_};
          SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
          SDL_RenderCopyExF(renderer_, c.texture, c.src[2] ? &src : nullptr, &out, c.angle, nullptr,
                            static_cast<SDL_RendererFlip>(c.flip));
          SDL_RenderSetScale(renderer_, scale_, scale_);
        } else {
          SDL_RenderCopyExF(renderer_, c.texture, c.src[2] ? &src : nullptr, &dst, c.angle, nullptr,
                            static_cast<SDL_RendererFlip>(c.flip));
        }
        break;
      }
      case Command::Kind::Fill: {
        SDL_SetRenderDrawBlendMode(renderer_, blendMode(c.blend));
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
        SDL_RenderFillRectF(renderer_, &dst);
        break;
      }
      case Command::Kind::Geometry:
        if (c.texture) {
          SDL_SetTextureColorMod(c.texture, 255, 255, 255);
          SDL_SetTextureAlphaMod(c.texture, 255);
          SDL_SetTextureBlendMode(c.texture, blendMode(c.blend));
        }
        SDL_SetRenderDrawBlendMode(renderer_, blendMode(c.blend));
        SDL_RenderGeometry(renderer_, c.texture, list_.vertices.data() + c.firstVertex, c.vertices,
                           list_.indices.data() + c.firstIndex, c.indices);
        break;
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::geometry(SDL_Texture* texture, const SDL_Vertex* v, int nv, const int* idx, int ni,
                           uint8_t blend) {
  if (nv <= 0 || ni <= 0) return;
  Command c;
  c.kind = Command::Kind::Geometry;
  c.blend = blend;
  c.texture = texture;
  if (texture) c.serial = textureInfo_[texture].serial;
  c.firstVertex = static_cast<int>(list_.vertices.size());
  c.vertices = nv;
  c.firstIndex = static_cast<int>(list_.indices.size());
  c.indices = ni;
  list_.vertices.insert(list_.vertices.end(), v, v + nv);
  list_.indices.insert(list_.indices.end(), idx, idx + ni);
  record(c);
}

void SdlRenderer::record(const Command& c) {
  list_.commands.push_back(c);
  if (inFrame_) return;
  // Outside a frame drawing goes straight to the target, which no longer shows the recorded frame.
  carryOut(list_.commands.size());
  list_.clear();
  carriedOut_ = 0;
  shownValid_ = false;
}

namespace {
constexpr float kUprightTolerance = 0.25f;  // canvas pixels a corner may be off and still count as upright
bool isUpright(glm::vec2 u, glm::vec2 v) {
  return std::abs(u.y) <= kUprightTolerance && std::abs(v.x) <= kUprightTolerance;
}
bool isRectangle(glm::vec2 u, glm::vec2 v) {
  float lu = glm::length(u), lv = glm::length(v);
  return lu > 1e-6f && lv > 1e-6f && std::abs(glm::dot(u, v)) <= 1e-4f * lu * lv;
}
}  // namespace

bool SdlRenderer::pixelSize(const std::array<glm::vec2, 4>& c, int& w, int& h) const {
  glm::vec2 u = c[1] - c[0], v = c[3] - c[0];
  if (isUpright(u, v)) {
    w = static_cast<int>(std::lround(std::max(c[0].x, c[1].x) * scale_) - std::lround(std::min(c[0].x, c[1].x) * scale_));
    h = static_cast<int>(std::lround(std::max(c[0].y, c[3].y) * scale_) - std::lround(std::min(c[0].y, c[3].y) * scale_));
    return w > 0 && h > 0;
  }
  if (!isRectangle(u, v)) return false;
  w = static_cast<int>(std::lround(glm::length(u) * scale_));
  h = static_cast<int>(std::lround(glm::length(v) * scale_));
  return w > 0 && h > 0;
}

void SdlRenderer::quad(const std::array<glm::vec2, 4>& corners, SDL_Texture* texture, Color color,
                       const std::array<float, 4>& uv) {
  SDL_Color col = toSdl(color);
  if (col.a == 0) return;
  for (auto& p : corners)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  TextureInfo info;
  if (texture) {
    auto it = textureInfo_.find(texture);
    if (it != textureInfo_.end()) info = it->second;
  }
  Command c;
  c.r = col.r;
  c.g = col.g;
  c.b = col.b;
  c.a = col.a;
  c.texture = texture;
  c.serial = info.serial;
  if (texture && !cropTo(c, info, uv)) return;
  const glm::vec2 u = corners[1] - corners[0], v = corners[3] - corners[0];
  if (isUpright(u, v) && !meshesOnly_) return uprightQuad(c, corners, info, u, v);
  // A round picture drawn square is the same turned or not: an upright copy, without the cost of
  // turning it (SDL's software renderer maps a large one at some 45 ns a pixel).
  if (texture && info.round && !meshesOnly_ && isRectangle(u, v) && !c.src[2] &&
      std::abs(glm::length(u) - glm::length(v)) * scale_ <= 0.5f) {
    const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const float h = (glm::length(u) + glm::length(v)) * 0.25f;
    const std::array<glm::vec2, 4> square = {centre + glm::vec2(-h, -h), centre + glm::vec2(h, -h),
                                             centre + glm::vec2(h, h), centre + glm::vec2(-h, h)};
    return uprightQuad(c, square, info, square[1] - square[0], square[3] - square[0]);
  }
  // SDL's software renderer turns a copy by rotating the whole picture into a new one first, which
  // costs more than mapping it as a mesh once a sprite is large.
  constexpr float kLargestSoftwareTurn = 128.0f * 128.0f;  // output pixels
  if (texture && isRectangle(u, v) && !meshesOnly_ &&
      (!software_ || glm::length(u) * glm::length(v) * scale_ * scale_ <= kLargestSoftwareTurn)) {
    return turnedQuad(c, corners, u, v);
  }
  // Anything else (a sheared rectangle, a plain turned quad) is a mesh.
  c.src[2] = c.src[3] = 0;
  SDL_Vertex vx[4];
  const float us[4] = {uv[0], uv[2], uv[2], uv[0]};
  const float vs[4] = {uv[1], uv[1], uv[3], uv[3]};
  for (int i = 0; i < 4; ++i) vx[i] = {{corners[i].x, corners[i].y}, col, {us[i], vs[i]}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  geometry(texture, vx, 4, idx, 6, 1);
}

// Only part of the texture (uv not the whole of it): the source rectangle; false when it is empty.
bool SdlRenderer::cropTo(Command& c, const TextureInfo& info, const std::array<float, 4>& uv) {
  if (uv[0] == 0.0f && uv[1] == 0.0f && uv[2] == 1.0f && uv[3] == 1.0f) return true;
  const int tw = info.w, th = info.h;
  int x0 = static_cast<int>(std::lround(uv[0] * tw)), y0 = static_cast<int>(std::lround(uv[1] * th));
  c.src[0] = x0;
  c.src[1] = y0;
  c.src[2] = static_cast<int>(std::lround(uv[2] * tw)) - x0;
  c.src[3] = static_cast<int>(std::lround(uv[3] * th)) - y0;
  return c.src[2] > 0 && c.src[3] > 0;
}

void SdlRenderer::uprightQuad(Command& c, const std::array<glm::vec2, 4>& corners, const TextureInfo& info,
                              glm::vec2 u, glm::vec2 v) {
  // On whole output pixels: a plain copy (or fill) at the texture's size wherever it can be.
  const float s = scale_;
  float x0 = std::round(std::min(corners[0].x, corners[1].x) * s),
        x1 = std::round(std::max(corners[0].x, corners[1].x) * s),
        y0 = std::round(std::min(corners[0].y, corners[3].y) * s),
        y1 = std::round(std::max(corners[0].y, corners[3].y) * s);
  if (x1 <= x0 || y1 <= y0) return;
  if (c.texture) {
    // Within a pixel of the picture's own size: exactly it, so the copy needs no scaling.
    const float pw = static_cast<float>(c.src[2] ? c.src[2] : info.w),
                ph = static_cast<float>(c.src[3] ? c.src[3] : info.h);
    if (std::abs(x1 - x0 - pw) <= 1.0f) x1 = x0 + pw;
    if (std::abs(y1 - y0 - ph) <= 1.0f) y1 = y0 + ph;
  }
  // Off a scale of one, a little inside the pixel, as SDL may cut the fraction off.
  const float in = s == 1.0f ? 0.0f : 0.2f;
  c.dst[0] = (x0 + in) / s;
  c.dst[1] = (y0 + in) / s;
  c.dst[2] = (x1 - x0 + in) / s;
  c.dst[3] = (y1 - y0 + in) / s;
  c.flip =
      static_cast<uint8_t>((u.x < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (v.y < 0.0f ? SDL_FLIP_VERTICAL : 0));
  if (c.texture) {
    c.kind = Command::Kind::Copy;
    c.blend = info.opaque && c.a == 255 && c.flip == 0 ? 0 : 1;
  } else {
    c.kind = Command::Kind::Fill;
    c.blend = c.a == 255 ? 0 : 1;
  }
  record(c);
}

void SdlRenderer::turnedQuad(Command& c, const std::array<glm::vec2, 4>& corners, glm::vec2 u, glm::vec2 v) {
  // A turned rectangle: one turned copy about its centre (mirrored ones flipped first).
  glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
  float w = glm::length(u), h = glm::length(v);
  bool mirrored = u.x * v.y - u.y * v.x < 0.0f;
  glm::vec2 right = mirrored ? -u : u;
  float angle = glm::degrees(std::atan2(right.y, right.x));
  c.kind = Command::Kind::Copy;
  c.angle = angle;
  c.flip = mirrored ? SDL_FLIP_HORIZONTAL : 0;
  c.blend = 1;
  c.dst[0] = centre.x - w * 0.5f;
  c.dst[1] = centre.y - h * 0.5f;
  c.dst[2] = w;
  c.dst[3] = h;
  record(c);
}

void SdlRenderer::present() {
  if (unchanged()) {
    lastPresentDrew_ = false;  // the screen shows this frame already
  } else {
    carryOut(list_.commands.size());
    SDL_RenderPresent(renderer_);
    std::swap(shown_, list_);
    shownValid_ = true;
    lastPresentDrew_ = true;
    ++framesDrawn_;
  }
  list_.clear();
  carriedOut_ = 0;
  inFrame_ = false;
  for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
  retired_.clear();
}

namespace {
// Whether a square picture looks the same turned to any angle about its centre (a glow of rings, a
// plain disc): nothing outside the inscribed circle, and every pixel like the pixels at its
// distance from the centre, within what turning it would move. Premultiplied, so clear pixels agree.
bool isRound(const SDL_Surface* s) {
  const int n = s->w;
  if (n != s->h || n < 64 || s->format->BytesPerPixel != 4 || !s->format->Amask) return false;
  const SDL_PixelFormat& f = *s->format;
  auto row = [&](int y) { return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch); };
  auto premultiplied = [&](Uint32 p, int out[4]) {
    const int a = static_cast<int>((p & f.Amask) >> f.Ashift);
    out[0] = static_cast<int>((p & f.Rmask) >> f.Rshift) * a / 255;
    out[1] = static_cast<int>((p & f.Gmask) >> f.Gshift) * a / 255;
    out[2] = static_cast<int>((p & f.Bmask) >> f.Bshift) * a / 255;
    out[3] = a;
  };
  constexpr int kTolerance = 12;  // of 255: about what one bilinear turn moves an edge pixel
  // Most pictures fail at once: a quarter turn on the pixel grid must leave them about the same
  // (loosely: the rasteriser smooths rows and columns differently).
  for (int y = 0; y < n; y += 3)
    for (int x = 0; x < n; x += 3) {
      int p[4], q[4];
      premultiplied(row(y)[x], p);
      premultiplied(row(x)[n - 1 - y], q);
      for (int k = 0; k < 4; ++k)
        if (std::abs(p[k] - q[k]) > 4 * kTolerance) return false;
    }
  // The mean by distance from the centre, in quarter pixels; the soft edge of an outline on the
  // circle reaches a pixel past it, and past that nothing may show, as a corner would while turning.
  const float c = n * 0.5f, edge = c + 1.0f;
  const int bins = static_cast<int>(edge * 4.0f) + 2;
  // Every pixel with its distance from the centre, until `visit` says no.
  auto everyPixel = [&](auto&& visit) {
    for (int y = 0; y < n; ++y) {
      const float dy = y + 0.5f - c;
      const Uint32* line = row(y);
      for (int x = 0; x < n; ++x) {
        const float dx = x + 0.5f - c;
        int p[4];
        premultiplied(line[x], p);
        if (!visit(std::sqrt(dx * dx + dy * dy), p)) return false;
      }
    }
    return true;
  };
  std::vector<std::array<float, 5>> ring(static_cast<size_t>(bins), {0, 0, 0, 0, 0});
  const bool clearOutside = everyPixel([&](float r, const int* p) {
    if (r >= edge) return p[3] <= kTolerance;
    auto& b = ring[static_cast<size_t>(r * 4.0f)];
    for (int k = 0; k < 4; ++k) b[k] += static_cast<float>(p[k]);
    b[4] += 1.0f;
    return true;
  });
  if (!clearOutside) return false;
  // Means; a bin no pixel fell in takes its lower neighbour's.
  for (size_t i = 0; i < ring.size(); ++i) {
    auto& b = ring[i];
    if (b[4] > 0)
      for (int k = 0; k < 4; ++k) b[k] /= b[4];
    else if (i > 0)
      b = ring[i - 1];
  }
  // Every pixel within the means found up to half a pixel nearer or farther (as far as turning
  // moves an edge), give or take the tolerance.
  std::vector<std::array<float, 8>> span(static_cast<size_t>(bins));  // least and most per channel
  for (int i = 0; i < bins; ++i)
    for (int k = 0; k < 4; ++k) {
      float least = ring[static_cast<size_t>(i)][k], most = least;
      for (int j = std::max(0, i - 2); j <= std::min(bins - 1, i + 2); ++j) {
        least = std::min(least, ring[static_cast<size_t>(j)][k]);
        most = std::max(most, ring[static_cast<size_t>(j)][k]);
      }
      span[static_cast<size_t>(i)][k] = least - kTolerance;
      span[static_cast<size_t>(i)][k + 4] = most + kTolerance;
    }
  return everyPixel([&](float r, const int* p) {
    if (r >= edge) return true;
    const auto& b = span[static_cast<size_t>(r * 4.0f)];
    for (int k = 0; k < 4; ++k)
      if (p[k] < b[k] || p[k] > b[k + 4]) return false;
    return true;
  });
}
}  // namespace

SDL_Texture* SdlRenderer::makeTexture(SDL_Surface* s, bool scanOpaque) {
  SDL_Surface* native = s->format->format == nativeFormat_ ? s : SDL_ConvertSurfaceFormat(s, nativeFormat_, 0);
  if (!native) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, native);
  bool opaque = false;
  if (t && scanOpaque) {
    // Opaque pictures are copied without blending.
    opaque = true;
    const Uint32 amask = native->format->Amask;
    SDL_LockSurface(native);
    for (int y = 0; y < native->h && opaque; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(native->pixels) + y * native->pitch);
      for (int x = 0; x < native->w; ++x)
        if ((row[x] & amask) != amask) {
          opaque = false;
          break;
        }
    }
    SDL_UnlockSurface(native);
  }
  bool round = false;
  if (t && scanOpaque && !opaque) {
    SDL_LockSurface(native);
    round = isRound(native);
    SDL_UnlockSurface(native);
  }
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textureInfo_[t] = {nextSerial_++, opaque, round, native->w, native->h};
  }
  if (native != s) SDL_FreeSurface(native);
  return t;
}

void SdlRenderer::destroyTexture(SDL_Texture* t) {
  if (!t) return;
  textureInfo_.erase(t);
  // The frame being recorded may still name it.
  if (inFrame_) retired_.push_back(t);
  else SDL_DestroyTexture(t);
}

void SdlRenderer::drawScene(Engine& engine) {
  auto* lines = engine.system<LineDrawing>();
  drawOrder(engine, entries_);
  clips_.clear();
  rastersPrepared_ = false;
  for (drawing_ = 0; drawing_ < entries_.size(); ++drawing_) {
    auto& e = entries_[drawing_];
    if (!beginClip(e.mask)) continue;  // clipped away entirely
    drawObject(engine, *e.object);
    if (lines) {
      for (auto& l : lines->lines())
        if (l.owner == e.object) {
          linePoints_.clear();
          for (auto& p : l.points) linePoints_.push_back(worldToCanvas(p));
          drawPolyline(linePoints_, l.color, l.width);
        }
      for (auto& a : lines->attached()) {
        Component* owner = a.owner.get();
        if (owner && owner->gameObject() == e.object && owner->isActiveAndEnabled())
          drawLineBuffer(*a.buffer, e.object->localToWorld());
      }
    }
    if (e.mask) {
      Command c;
      c.kind = Command::Kind::NoClip;
      record(c);
    }
  }
  if (lines)
    for (auto& l : lines->lines())
      if (!l.owner) {
        linePoints_.clear();
        for (auto& p : l.points) linePoints_.push_back(worldToCanvas(p));
        drawPolyline(linePoints_, l.color, l.width);
      }
  drawing_ = kNotDrawing;
  for (auto& [key, surface] : prepared_) SDL_FreeSurface(surface);  // not drawn after all
  prepared_.clear();
  trimTextures();
  // Textures of run-time pictures go with their sprites (a GIF replaced by the next one).
  for (auto it = pixelTextures_.begin(); it != pixelTextures_.end();) {
    if (it->second.asset.expired()) {
      destroyTexture(it->second.texture);
      bytes_ -= it->second.bytes;
      it = pixelTextures_.erase(it);
    } else {
      ++it;
    }
  }
  // Text textures not used for a while go.
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > 600) {
      destroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  // Sizes asked for once and not again are forgotten.
  for (auto it = askedSizes_.begin(); it != askedSizes_.end();)
    it = frame_ - it->second > 2 ? askedSizes_.erase(it) : std::next(it);
}

bool SdlRenderer::clipRectOf(const SceneObject* mask, SDL_Rect& out) {
  for (auto& c : clips_)
    if (c.mask == mask) {
      out = c.rect;
      return c.visible;
    }
  // The screen bounds of the mask's rect, cut by every mask above it.
  const glm::mat4 m = mask->localToWorld();
  glm::vec2 h = glm::abs(mask->size()) * 0.5f;
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (int i = 0; i < 4; ++i) {
    glm::vec2 p = worldToCanvas(glm::vec3(m * glm::vec4((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, 0, 1)));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bool visible = std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y);
  SDL_Rect r{0, 0, 0, 0};
  if (visible) {
    lo = glm::clamp(glm::floor(lo), glm::vec2(0.0f), glm::vec2(kCanvasWidth, kCanvasHeight));
    hi = glm::clamp(glm::ceil(hi), glm::vec2(0.0f), glm::vec2(kCanvasWidth, kCanvasHeight));
    r = {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x),
         static_cast<int>(hi.y - lo.y)};
  }
  if (SceneObject* outer = clippingAncestor(*mask)) {
    SDL_Rect o;
    if (!clipRectOf(outer, o) || !SDL_IntersectRect(&r, &o, &r)) visible = false;
  }
  visible = visible && r.w > 0 && r.h > 0;
  clips_.push_back({mask, r, visible});
  out = r;
  return visible;
}

bool SdlRenderer::beginClip(const SceneObject* mask) {
  if (!mask) return true;
  SDL_Rect r;
  if (!clipRectOf(mask, r)) return false;
  Command c;
  c.kind = Command::Kind::Clip;
  c.dst[0] = static_cast<float>(r.x);
  c.dst[1] = static_cast<float>(r.y);
  c.dst[2] = static_cast<float>(r.w);
  c.dst[3] = static_cast<float>(r.h);
  record(c);
  return true;
}

// What a component of an object draws, by its type. Each drawer is registered once; the first
// component of a concrete type finds its drawer (by cast, so derived types draw as their base) and
// the answer is kept, so a frame does one lookup per component.
template <class T>
void SdlRenderer::addDrawer(void (SdlRenderer::*draw)(const DrawnObject&, T&)) {
  drawers_.push_back({[](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
                      [this, draw](const DrawnObject& o, Component& c) { (this->*draw)(o, static_cast<T&>(c)); }});
}

void SdlRenderer::registerDrawers() {
  addDrawer<Image>(&SdlRenderer::drawImage);
  addDrawer<Text>(&SdlRenderer::drawTextComponent);
  addDrawer<ParticleSystem>(&SdlRenderer::drawParticles);
}

int SdlRenderer::drawerFor(Component& c) {
  std::type_index type(typeid(c));
  auto it = drawerOf_.find(type);
  if (it != drawerOf_.end()) return it->second;
  int found = -1;
  for (size_t i = 0; i < drawers_.size() && found < 0; ++i)
    if (drawers_[i].accepts(c)) found = static_cast<int>(i);
  drawerOf_.emplace(type, found);
  return found;
}

glm::vec2 SdlRenderer::DrawnObject::toCanvas(float x, float y) const {
  return worldToCanvas(glm::vec3(matrix * glm::vec4(x, y, 0.0f, 1.0f)));
}

std::array<glm::vec2, 4> SdlRenderer::DrawnObject::rectCorners() const {
  glm::vec2 h = object.size() * 0.5f;
  return {toCanvas(-h.x, h.y), toCanvas(h.x, h.y), toCanvas(h.x, -h.y), toCanvas(-h.x, -h.y)};
}

void SdlRenderer::drawObject(Engine&, SceneObject& object) {
  const DrawnObject drawn{object, object.localToWorld()};
  for (auto& c : object.components()) {
    if (c->isDestroyed() || !c->enabled()) continue;
    int d = drawerFor(*c);
    if (d >= 0) drawers_[static_cast<size_t>(d)].draw(drawn, *c);
  }
}

void SdlRenderer::drawImage(const DrawnObject& o, Image& image) {
  auto corners = o.rectCorners();
  SDL_Texture* t = nullptr;
  if (image.sprite) {
    int w = 0, h = 0;
    t = !meshesOnly_ && pixelSize(corners, w, h) ? texture(image.sprite, w, h) : texture(image.sprite);
    if (!t) return;  // unreadable file, reported once
  }
  quad(corners, t, image.color, {0, 0, 1, 1});
}

void SdlRenderer::drawTextComponent(const DrawnObject& o, Text& text) {
  auto box = o.rectCorners();
  float w = o.object.size().x;
  float pxPerUnit = w > 1e-6f ? glm::length(box[1] - box[0]) / w : 1.0f;
  int px = static_cast<int>(std::lround(text.fontSize * pxPerUnit));
  int align = text.alignment == TextAlignment::Left    ? -1
              : text.alignment == TextAlignment::Right ? 1
                                                       : 0;
  drawText(text.text, px, box, text.color, align, 0, true);
}

void SdlRenderer::drawParticles(const DrawnObject& o, ParticleSystem& ps) {
  if (ps.particles().empty()) return;
  SDL_Texture* t = ps.sprite ? texture(ps.sprite) : dot();
  if (!t) return;
  // Particles face the screen; their size follows the emitter's scale.
  glm::vec2 ax = o.toCanvas(1, 0) - o.toCanvas(0, 0);
  float pxPerUnit = glm::length(ax);
  for (auto& p : ps.particles()) {
    glm::vec2 centre = o.toCanvas(p.position.x, p.position.y);
    float half = p.size * pxPerUnit * 0.5f;
    if (half <= 0.0f) continue;
    drawQuad({centre + glm::vec2(-half, -half), centre + glm::vec2(half, -half), centre + glm::vec2(half, half),
              centre + glm::vec2(-half, half)},
             t, p.color);
  }
}

SDL_Texture* SdlRenderer::dot() {
  // A soft round dot for particles without a sprite.
  if (dot_) return dot_;
  const int n = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);
      px[y * (s->pitch / 4) + x] = (static_cast<Uint32>(a * 255.0f) << 24) | 0x00FFFFFFu;
    }
  dot_ = makeTexture(s, false);
  SDL_FreeSurface(s);
  return dot_;
}

void SdlRenderer::drawQuad(const std::array<glm::vec2, 4>& c, SDL_Texture* texture, Color color,
                           std::array<float, 4> uv) {
  quad(c, texture, color, uv);
}

void SdlRenderer::drawLineBuffer(const LineBuffer& b, const glm::mat4& toWorld) {
  if (b.lines() == 0 || b.pointsPerLine() < 2) return;
  auto stroke = [&](Color colour, float width) {
    SDL_Color col = toSdl(colour);
    if (col.a == 0 || width <= 0.0f) return;
    float half = std::max(width, 0.5f) * 0.5f;
    lineVerts_.clear();  // capacity stays: no allocation once the shape has been drawn
    lineIndices_.clear();
    for (int l = 0; l < b.lines(); ++l) {
      const glm::vec3* pts = b.line(l);
      glm::vec2 prev = worldToCanvas(b.local ? glm::vec3(toWorld * glm::vec4(pts[0], 1.0f)) : pts[0]);
      for (int k = 1; k < b.pointsPerLine(); ++k) {
        glm::vec2 next = worldToCanvas(b.local ? glm::vec3(toWorld * glm::vec4(pts[k], 1.0f)) : pts[k]);
        glm::vec2 d = next - prev;
        float len = glm::length(d);
        if (len > 1e-6f && std::isfinite(len)) {
          glm::vec2 n = glm::vec2(-d.y, d.x) / len * half;
          int base = static_cast<int>(lineVerts_.size());
          for (glm::vec2 c : {prev + n, next + n, next - n, prev - n})
            lineVerts_.push_back({{c.x, c.y}, col, {0.0f, 0.0f}});
          for (int i : {0, 1, 2, 0, 2, 3}) lineIndices_.push_back(base + i);
        }
        prev = next;
      }
    }
    if (lineIndices_.empty()) return;
    geometry(nullptr, lineVerts_.data(), static_cast<int>(lineVerts_.size()), lineIndices_.data(),
             static_cast<int>(lineIndices_.size()), b.additive ? 2 : 1);
  };
  stroke(b.glowColor, b.glowWidth);
  stroke(b.color, b.width);
}

void SdlRenderer::drawPolyline(const std::vector<glm::vec2>& pts, Color color, float width) {
  float half = std::max(width, 0.5f) * 0.5f;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    glm::vec2 d = pts[i + 1] - pts[i];
    float len = glm::length(d);
    if (len <= 1e-6f) continue;
    glm::vec2 n = glm::vec2(-d.y, d.x) / len * half;
    drawQuad({pts[i] + n, pts[i + 1] + n, pts[i + 1] - n, pts[i] - n}, nullptr, color);
  }
}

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
}  // namespace

SDL_Texture* SdlRenderer::texture(const std::string& path) {
  auto it = textures_.find(TextureKeyView{path, 0, 0});
  if (it != textures_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  it = textures_.emplace(TextureKey{path, 0, 0}, CachedTexture{}).first;
  return load(it->first, it->second);
}

SDL_Texture* SdlRenderer::pixelTexture(const SpriteRef& sprite) {
  // Keyed by the sprite object; the weak pointer tells a new sprite at a reused address apart.
  CachedTexture& c = pixelTextures_[sprite.get()];
  c.lastUsed = frame_;
  if (c.asset.lock() == sprite) return c.texture;
  destroyTexture(c.texture);
  bytes_ -= c.bytes;
  c = CachedTexture{};
  c.asset = sprite;
  c.lastUsed = frame_;
  const PixelImage& px = *sprite->pixels;
  if (px.width <= 0 || px.height <= 0 || px.rgba.size() != static_cast<size_t>(px.width) * px.height * 4)
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.rgba.data()), px.width, px.height, 32,
                                                      px.width * 4, SDL_PIXELFORMAT_RGBA32);
  c.texture = s ? makeTexture(s, true) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (!c.texture) {
    log::error("cannot draw the picture " + sprite->path + ": " + SDL_GetError());
    return nullptr;
  }
  c.bytes = px.rgba.size();
  bytes_ += c.bytes;
  ++textureLoads_;
  return c.texture;
}

SDL_Texture* SdlRenderer::texture(const SpriteRef& sprite) {
  if (!sprite) return nullptr;
  if (sprite->pixels) return pixelTexture(sprite);
  return cached(sprite, TextureKeyView{sprite->path, 0, 0});
}

SDL_Texture* SdlRenderer::texture(const SpriteRef& sprite, int w, int h) {
  if (!sprite) return nullptr;
  if (sprite->pixels) return pixelTexture(sprite);
  const std::string& path = sprite->path;
  bool svg = path.size() > 4 && (path.compare(path.size() - 4, 4, ".svg") == 0 || path.compare(path.size() - 4, 4, ".SVG") == 0);
  if (!svg || w <= 0 || h <= 0 || w > 4096 || h > 4096 || (w == sprite->width && h == sprite->height))
    return texture(sprite);
  const TextureKeyView key{path, w, h};
  if (textures_.count(key)) return cached(sprite, key);
  // The nearest raster of the file stands in until the size has held for two frames.
  auto first = textures_.lower_bound(TextureKeyView{path, 0, 0});
  const TextureKey* nearest = nullptr;
  long best = 0;
  for (auto it = first; it != textures_.end() && it->first.path == path; ++it) {
    if (!it->second.texture) continue;
    int kw = it->first.w ? it->first.w : sprite->width, kh = it->first.h ? it->first.h : sprite->height;
    long d = std::labs(static_cast<long>(kw) * kh - static_cast<long>(w) * h);
    if (!nearest || d < best) nearest = &it->first, best = d;
  }
  auto asked = askedSizes_.find(key);
  bool held = asked != askedSizes_.end() && asked->second + 1 == frame_;
  if (nearest && !held) {
    if (asked == askedSizes_.end())
      askedSizes_.emplace(TextureKey{path, w, h}, frame_);
    else
      asked->second = frame_;
    TextureKey stand = *nearest;  // `cached` may reload and move entries
    return cached(sprite, TextureKeyView{stand.path, stand.w, stand.h});
  }
  if (asked != askedSizes_.end()) askedSizes_.erase(asked);
  SDL_Texture* t = cached(sprite, key);
  auto made = textures_.find(key);
  trimSizes(path, made != textures_.end() && made->second.large);
  return t;
}

SDL_Texture* SdlRenderer::cached(const SpriteRef& sprite, const TextureKeyView& key) {
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    CachedTexture& c = it->second;
    c.lastUsed = frame_;
    if (c.asset.lock() == sprite) return c.texture;
    // Another sprite object for this file (an image downloaded again): reload when the file changed.
    c.asset = sprite;
    int64_t mtime = 0;
    uintmax_t size = 0;
    if (!fileStamp(sprite->path, mtime, size) || (mtime == c.mtime && size == c.size)) return c.texture;
    forget(c);
    c = CachedTexture{};
    c.asset = sprite;
    return load(it->first, c);
  }
  it = textures_.emplace(TextureKey{std::string(key.path), key.w, key.h}, CachedTexture{}).first;
  it->second.asset = sprite;
  return load(it->first, it->second);
}

// A file's rasters beyond a few sizes go, least recently drawn first (never one this frame drew);
// a background keeps one: a window resized or a room that shows it smaller makes a new one.
void SdlRenderer::trimSizes(const std::string& path, bool large) {
  const int sizesPerFile = large ? 1 : 4;
  for (;;) {
    int count = 0;
    std::map<TextureKey, CachedTexture>::iterator oldest = textures_.end();
    for (auto it = textures_.lower_bound(TextureKeyView{path, 0, 0}); it != textures_.end() && it->first.path == path; ++it) {
      ++count;
      if (it->second.lastUsed < frame_ && (oldest == textures_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    }
    if (count <= sizesPerFile || oldest == textures_.end()) return;
    forget(oldest->second);
    textures_.erase(oldest);
  }
}

void SdlRenderer::forget(CachedTexture& c) {
  destroyTexture(c.texture);
  bytes_ -= c.bytes;
  if (c.large) largeBytes_ -= c.bytes;
  c.texture = nullptr;
  c.bytes = 0;
}

// The SVG with its root's size set to w x h pixels and its picture stretched to fill them, so the
// rasteriser draws it at the drawn size in one go.
SDL_Surface* SdlRenderer::rasteriseSvg(const std::string& path, int w, int h) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t open = text.find("<svg");
  if (open == std::string::npos) return nullptr;
  size_t close = text.find('>', open);
  if (close == std::string::npos) return nullptr;
  std::string tag = text.substr(open, close - open);
  bool hasViewBox = false;
  // Blank out the attributes this replaces (a name the rasteriser does not know is skipped).
  for (const char* name : {"width", "height", "preserveAspectRatio", "viewBox"}) {
    const size_t n = std::strlen(name);
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
      if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
      size_t i = at + n;
      while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
      if (i >= tag.size() || tag[i] != '=') continue;
      if (std::strcmp(name, "viewBox") == 0) {
        hasViewBox = true;
        continue;
      }
      tag.replace(at, n, std::string(n, 'x'));
    }
  }
  int nw = 0, nh = 0;
  std::string error;
  if (!hasViewBox && !Assets::readImageSize(path, nw, nh, error)) return nullptr;
  std::string head = "<svg width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                     "\" preserveAspectRatio=\"none\"";
  if (!hasViewBox) head += " viewBox=\"0 0 " + std::to_string(nw) + " " + std::to_string(nh) + "\"";
  text = text.substr(0, open) + head + tag.substr(4) + text.substr(close);
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  if (s && (s->w != w || s->h != h)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

SDL_Surface* SdlRenderer::decode(const TextureKey& key) {
  SDL_Surface* s = key.w > 0 ? rasteriseSvg(key.path, key.w, key.h) : nullptr;
  if (!s) s = IMG_Load(key.path.c_str());  // also when the size could not be set: native, stretched
  return s;
}

// What texture(sprite, w, h) will rasterise this frame, if anything.
bool SdlRenderer::willLoad(const SpriteRef& sprite, int w, int h, TextureKey& key) const {
  const std::string& path = sprite->path;
  bool svg = path.size() > 4 && (path.compare(path.size() - 4, 4, ".svg") == 0 || path.compare(path.size() - 4, 4, ".SVG") == 0);
  if (!svg || w <= 0 || h <= 0 || w > 4096 || h > 4096 || (w == sprite->width && h == sprite->height)) w = h = 0;
  if (textures_.count(TextureKeyView{path, w, h})) return false;
  if (w > 0) {
    // A file with a raster already waits two frames for a new size (see texture()).
    auto first = textures_.lower_bound(TextureKeyView{path, 0, 0});
    bool any = first != textures_.end() && first->first.path == path;
    auto asked = askedSizes_.find(TextureKeyView{path, w, h});
    if (any && (asked == askedSizes_.end() || asked->second + 1 != frame_)) return false;
  }
  key = TextureKey{path, w, h};
  return true;
}

void SdlRenderer::prepareRasters() {
  toPrepare_.clear();
  for (size_t i = drawing_; i < entries_.size(); ++i) {
    const auto& e = entries_[i];
    SDL_Rect clip;
    if (e.mask && !clipRectOf(e.mask, clip)) continue;
    const DrawnObject drawn{*e.object, e.object->localToWorld()};
    for (auto& c : e.object->components()) {
      auto* image = dynamic_cast<Image*>(c.get());
      if (!image || c->isDestroyed() || !c->enabled() || !image->sprite || image->sprite->pixels) continue;
      int w = 0, h = 0;
      if (!pixelSize(drawn.rectCorners(), w, h)) w = h = 0;
      TextureKey key;
      if (willLoad(image->sprite, w, h, key) && !prepared_.count(key) &&
          std::find(toPrepare_.begin(), toPrepare_.end(), key) == toPrepare_.end())
        toPrepare_.push_back(std::move(key));
    }
  }
  if (toPrepare_.size() < 4) return;  // not worth the threads: load() makes them as they come
  std::vector<SDL_Surface*> made(toPrepare_.size(), nullptr);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < toPrepare_.size();) made[i] = decode(toPrepare_[i]);
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  for (size_t i = 0; i < made.size(); ++i)
    if (made[i]) prepared_.emplace(toPrepare_[i], made[i]);
}

SDL_Texture* SdlRenderer::load(const TextureKey& key, CachedTexture& c) {
  ++textureLoads_;
  c.lastUsed = frame_;
  fileStamp(key.path, c.mtime, c.size);
  // The first raster a scene's frame makes: the rest it will make are made at once, side by side.
  if (drawing_ != kNotDrawing && !rastersPrepared_ && !meshesOnly_) {
    rastersPrepared_ = true;
    prepareRasters();
  }
  SDL_Surface* s = nullptr;
  if (auto it = prepared_.find(key); it != prepared_.end()) {
    s = it->second;
    prepared_.erase(it);
  } else {
    s = decode(key);
  }
  int ow = 0, oh = 0;
  outputSize(ow, oh);
  if (s) {
    c.texture = makeTexture(s, true);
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

void SdlRenderer::trimTextures() {
  // Sprites and backgrounds each within their budget, so that a room of many sprites does not push
  // out the backgrounds other rooms share, nor a few backgrounds every sprite. Least recently drawn
  // first; what this frame drew stays.
  for (bool large : {false, true}) {
    auto used = [&] { return large ? largeBytes_ : bytes_ - largeBytes_; };
    const size_t budget = large ? backgroundBudget_ : textureBudget_;
    if (used() <= budget) continue;
    std::vector<std::pair<uint64_t, TextureKey>> byAge;
    for (auto& [key, c] : textures_)
      if (c.texture && c.large == large && c.lastUsed < frame_) byAge.emplace_back(c.lastUsed, key);
    std::sort(byAge.begin(), byAge.end());
    for (auto& [age, key] : byAge) {
      if (used() <= budget) break;
      auto it = textures_.find(key);
      forget(it->second);
      textures_.erase(it);
    }
  }
}

std::string SdlRenderer::fontPath() {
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

TTF_Font* SdlRenderer::font(int pixelSize) {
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
  fonts_[pixelSize] = f;
  return f;
}

SdlRenderer::TextTexture* SdlRenderer::textTexture(const std::string& text, int pixelSize, int wrapWidth) {
  auto it = texts_.find(TextKeyView{text, pixelSize, wrapWidth});
  if (it == texts_.end()) {
    TextTexture tt;
    if (TTF_Font* f = font(pixelSize)) {
      SDL_Surface* s = wrapWidth > 0
                           ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255}, wrapWidth)
                           : TTF_RenderUTF8_Blended(f, text.c_str(), {255, 255, 255, 255});
      if (s) {
        tt.texture = makeTexture(s, false);
        tt.w = s->w;
        tt.h = s->h;
        SDL_FreeSurface(s);
      }
    }
    it = texts_.emplace(TextKey{text, pixelSize, wrapWidth}, tt).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

void SdlRenderer::drawText(const std::string& text, int pixelSize, const std::array<glm::vec2, 4>& box,
                           Color color, int alignX, int alignY, bool wrap) {
  if (text.empty() || pixelSize <= 0) return;
  glm::vec2 ax = box[1] - box[0], ay = box[3] - box[0];
  float bw = glm::length(ax), bh = glm::length(ay);
  if (bw < 1e-3f || bh < 1e-3f) return;
  glm::vec2 ux = ax / bw, uy = ay / bh;
  TextTexture* t = textTexture(text, pixelSize, wrap ? std::max(1, static_cast<int>(bw)) : 0);
  if (!t || !t->texture) return;
  float w = static_cast<float>(t->w), h = static_cast<float>(t->h);
  float x0 = alignX < 0 ? 0 : alignX > 0 ? bw - w : (bw - w) * 0.5f;
  float y0 = alignY < 0 ? 0 : alignY > 0 ? bh - h : (bh - h) * 0.5f;
  glm::vec2 o = box[0] + ux * x0 + uy * y0;
  drawQuad({o, o + ux * w, o + ux * w + uy * h, o + uy * h}, t->texture, color);
}

void SdlRenderer::drawToast(const Toast& toast, double now, const std::string& framePath) {
  // Fades in and out over a quarter second, centred near the bottom: the art kit's toast frame
  // stretched between its round ends (a plain dark band without it), white text.
  double a = std::min({1.0, (now - toast.start) / 0.25, (toast.end() - now) / 0.25});
  if (a <= 0) return;
  const int size = 40;
  TextTexture* t = textTexture(toast.text, size, 1400);
  if (!t || !t->texture) return;
  float alpha = static_cast<float>(a);
  SDL_Texture* frame = framePath.empty() ? nullptr : texture(framePath);
  int fw = 0, fh = 0;
  if (frame) SDL_QueryTexture(frame, nullptr, nullptr, &fw, &fh);
  float w, h;
  if (frame && fw > 0 && fh > 0) {
    h = std::max(static_cast<float>(fh), t->h + 48.0f);
    w = std::max(static_cast<float>(fw), t->w + h);
    float cap = std::min(h * 0.5f, fw * 0.5f);
    float capU = cap / fw;
    float x = (kCanvasWidth - w) * 0.5f, y = kCanvasHeight - 140.0f - h;
    Color tint{1, 1, 1, alpha};
    auto quad = [&](float x0, float x1, float u0, float u1) {
      drawQuad({glm::vec2{x0, y}, {x1, y}, {x1, y + h}, {x0, y + h}}, frame, tint, {u0, 0, u1, 1});
    };
    quad(x, x + cap, 0, capU);
    quad(x + cap, x + w - cap, capU, 1 - capU);
    quad(x + w - cap, x + w, 1 - capU, 1);
  } else {
    w = t->w + 80.0f;
    h = t->h + 40.0f;
    float x = (kCanvasWidth - w) * 0.5f, y = kCanvasHeight - 140.0f - h;
    drawQuad({glm::vec2{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, nullptr,
             {0.13f, 0.13f, 0.13f, 0.85f * alpha});
  }
  float tx = (kCanvasWidth - t->w) * 0.5f, ty = kCanvasHeight - 140.0f - h + (h - t->h) * 0.5f;
  drawQuad({glm::vec2{tx, ty}, {tx + t->w, ty}, {tx + t->w, ty + t->h}, {tx, ty + t->h}}, t->texture,
           {1, 1, 1, alpha});
}

namespace {
// An ad rectangle (canvas units, centre origin, y up) as corners in canvas pixels.
std::array<glm::vec2, 4> adCorners(const AdRect& r) {
  float x0 = kCanvasWidth * 0.5f + r.centre.x - r.size.x * 0.5f;
  float y0 = kCanvasHeight * 0.5f - r.centre.y - r.size.y * 0.5f;
  float x1 = x0 + r.size.x, y1 = y0 + r.size.y;
  return {glm::vec2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}
std::array<glm::vec2, 4> band(float y0, float y1, float x0 = 0.0f, float x1 = kCanvasWidth) {
  return {glm::vec2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}
}  // namespace

void SdlRenderer::drawAdBanners(const AdScreen& ads) {
  for (const AdBannerStrip& b : ads.banners()) {
    if (!b.visible) continue;
    auto box = adCorners(AdScreen::bannerRect(b));
    drawQuad(box, nullptr, {0.16f, 0.45f, 0.85f, 1.0f});
    drawText(b.label, 34, box, {1, 1, 1, 1}, 0, 0, false);
  }
}

void SdlRenderer::drawAdCard(const AdScreen& ads) {
  const AdCard* card = ads.card();
  if (!card) return;
  const Color white{1, 1, 1, 1};
  drawQuad(band(0, kCanvasHeight), nullptr, {0.07f, 0.08f, 0.13f, 0.97f});
  drawText(AdScreen::kTestAdText, 150, band(220, 420), {1.0f, 0.82f, 0.2f, 1.0f}, 0, 0, false);
  drawText(card->network + " - " + card->kind, 64, band(450, 560), white, 0, 0, false);
  drawText(card->unitId, 40, band(570, 640), {0.75f, 0.78f, 0.85f, 1.0f}, 0, 0, false);
  if (card->rewarded) {
    double left = ads.secondsLeft();
    std::string line = left > 0.0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                  : "Reward earned";
    drawText(line, 56, band(700, 790), white, 0, 0, false);
    auto skip = adCorners(AdScreen::skipButton());
    drawQuad(skip, nullptr, {0.3f, 0.32f, 0.4f, 1.0f});
    drawText(left > 0.0 ? "Skip" : "Done", 48, skip, white, 0, 0, false);
  }
  auto close = adCorners(AdScreen::closeButton());
  drawQuad(close, nullptr, {0.85f, 0.25f, 0.25f, 1.0f});
  drawText("X", 80, close, white, 0, 0, false);
}

bool SdlRenderer::readPixels(Picture& out, std::string& error) {
  int w = 0, h = 0;
  outputSize(w, h);
  if (w <= 0 || h <= 0) {
    error = "nothing to capture: the screen has no size";
    return false;
  }
  out.width = w;
  out.height = h;
  carryOut(list_.commands.size());
  out.rgb.assign(static_cast<size_t>(w) * h * 3, 0);
  // The whole output: the canvas and, in a window of another shape, the black bars around it.
  SDL_Rect all{0, 0, w, h};
  if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGB24, out.rgb.data(), w * 3) != 0) {
    error = std::string("cannot read the screen: ") + SDL_GetError();
    out = {};
    return false;
  }
  return true;
}


}  // namespace nook
