#include "platform/sdl/render/Quads.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/render/RecordedFrame.h"
#include "platform/sdl/render/Textures.h"

namespace nook {

SDL_Color toSdl(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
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

bool Quads::pixelSize(const std::array<glm::vec2, 4>& c, int& w, int& h) const {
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

void Quads::quad(const std::array<glm::vec2, 4>& corners, SDL_Texture* texture, Color color,
                 const std::array<float, 4>& uv) {
  SDL_Color col = toSdl(color);
  if (col.a == 0) return;
  for (auto& p : corners)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  const TextureInfo info = textures_.info(texture);
  DrawCommand c;
  c.r = col.r;
  c.g = col.g;
  c.b = col.b;
  c.a = col.a;
  c.texture = texture;
  c.serial = info.serial;
  if (texture && !cropTo(c, info, uv)) return;
  const glm::vec2 u = corners[1] - corners[0], v = corners[3] - corners[0];
  if (isUpright(u, v) && !meshesOnly_) return upright(c, corners, info, u, v);
  // A round picture drawn square is the same turned or not: an upright copy, without the cost of
  // turning it (SDL's software renderer maps a large one at some 45 ns a pixel).
  if (texture && info.round && !meshesOnly_ && isRectangle(u, v) && !c.src[2] &&
      std::abs(glm::length(u) - glm::length(v)) * scale_ <= 0.5f) {
    const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const float h = (glm::length(u) + glm::length(v)) * 0.25f;
    const std::array<glm::vec2, 4> square = {centre + glm::vec2(-h, -h), centre + glm::vec2(h, -h),
                                             centre + glm::vec2(h, h), centre + glm::vec2(-h, h)};
    return upright(c, square, info, square[1] - square[0], square[3] - square[0]);
  }
  // SDL's software renderer turns a copy by rotating the whole picture into a new one first, which
  // costs more than mapping it as a mesh once a sprite is large.
  constexpr float kLargestSoftwareTurn = 128.0f * 128.0f;  // output pixels
  if (texture && isRectangle(u, v) && !meshesOnly_ &&
      (!software_ || glm::length(u) * glm::length(v) * scale_ * scale_ <= kLargestSoftwareTurn)) {
    return turned(c, corners, u, v);
  }
  // Anything else (a sheared rectangle, a plain turned quad) is a mesh.
  mesh(corners, texture, col, uv);
}

void Quads::mesh(const std::array<glm::vec2, 4>& corners, SDL_Texture* texture, SDL_Color col,
                 const std::array<float, 4>& uv) {
  SDL_Vertex vx[4];
  const float us[4] = {uv[0], uv[2], uv[2], uv[0]};
  const float vs[4] = {uv[1], uv[1], uv[3], uv[3]};
  for (int i = 0; i < 4; ++i) vx[i] = {{corners[i].x, corners[i].y}, col, {us[i], vs[i]}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  frame_.geometry(texture, texture ? textures_.serial(texture) : 0, vx, 4, idx, 6, 1);
}

// Only part of the texture (uv not the whole of it): the source rectangle; false when it is empty.
bool Quads::cropTo(DrawCommand& c, const TextureInfo& info, const std::array<float, 4>& uv) {
  if (uv[0] == 0.0f && uv[1] == 0.0f && uv[2] == 1.0f && uv[3] == 1.0f) return true;
  const int tw = info.w, th = info.h;
  int x0 = static_cast<int>(std::lround(uv[0] * tw)), y0 = static_cast<int>(std::lround(uv[1] * th));
  c.src[0] = x0;
  c.src[1] = y0;
  c.src[2] = static_cast<int>(std::lround(uv[2] * tw)) - x0;
  c.src[3] = static_cast<int>(std::lround(uv[3] * th)) - y0;
  return c.src[2] > 0 && c.src[3] > 0;
}

void Quads::upright(DrawCommand& c, const std::array<glm::vec2, 4>& corners, const TextureInfo& info, glm::vec2 u,
                    glm::vec2 v) {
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
    c.kind = DrawCommand::Kind::Copy;
    c.blend = info.opaque && c.a == 255 && c.flip == 0 ? 0 : 1;
  } else {
    c.kind = DrawCommand::Kind::Fill;
    c.blend = c.a == 255 ? 0 : 1;
  }
  frame_.record(c);
}

void Quads::turned(DrawCommand& c, const std::array<glm::vec2, 4>& corners, glm::vec2 u, glm::vec2 v) {
  // A turned rectangle: one turned copy about its centre (mirrored ones flipped first).
  glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
  float w = glm::length(u), h = glm::length(v);
  bool mirrored = u.x * v.y - u.y * v.x < 0.0f;
  glm::vec2 right = mirrored ? -u : u;
  float angle = glm::degrees(std::atan2(right.y, right.x));
  c.kind = DrawCommand::Kind::Copy;
  c.angle = angle;
  c.flip = mirrored ? SDL_FLIP_HORIZONTAL : 0;
  c.blend = 1;
  c.dst[0] = centre.x - w * 0.5f;
  c.dst[1] = centre.y - h * 0.5f;
  c.dst[2] = w;
  c.dst[3] = h;
  frame_.record(c);
}

}  // namespace nook
