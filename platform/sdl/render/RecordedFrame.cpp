#include "platform/sdl/render/RecordedFrame.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nook {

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

void RecordedFrame::begin(float scale) {
  list_.clear();
  carriedOut_ = 0;
  inFrame_ = true;
  scale_ = scale;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Clear;
  c.r = c.g = c.b = 0;
  record(c);
}

bool RecordedFrame::sameCommand(const DrawCommand& a, const DrawCommand& b) {
  if (a.kind != b.kind || a.blend != b.blend || a.flip != b.flip || a.r != b.r || a.g != b.g || a.b != b.b ||
      a.a != b.a || a.texture != b.texture || a.serial != b.serial || a.firstVertex != b.firstVertex ||
      a.vertices != b.vertices || a.firstIndex != b.firstIndex || a.indices != b.indices ||
      !near(a.angle, b.angle, kStillDegrees))
    return false;
  for (int i = 0; i < 4; ++i)
    if (a.src[i] != b.src[i] || !near(a.dst[i], b.dst[i], kStillPixels)) return false;
  return true;
}

bool RecordedFrame::sameList(const List& a, const List& b) {
  return std::equal(a.commands.begin(), a.commands.end(), b.commands.begin(), b.commands.end(), sameCommand) &&
         a.indices == b.indices &&
         std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(), sameVertex);
}

bool RecordedFrame::unchanged() const { return shownValid_ && carriedOut_ == 0 && sameList(list_, shown_); }

void RecordedFrame::copy(const DrawCommand& c) {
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
}

void RecordedFrame::carryOut(size_t upTo) {
  for (; carriedOut_ < upTo; ++carriedOut_) {
    const DrawCommand& c = list_.commands[carriedOut_];
    switch (c.kind) {
      case DrawCommand::Kind::Clear:
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
        break;
      case DrawCommand::Kind::Clip: {
        SDL_Rect r{static_cast<int>(c.dst[0]), static_cast<int>(c.dst[1]), static_cast<int>(c.dst[2]),
                   static_cast<int>(c.dst[3])};
        SDL_RenderSetClipRect(renderer_, &r);
        break;
      }
      case DrawCommand::Kind::NoClip:
        SDL_RenderSetClipRect(renderer_, nullptr);
        break;
      case DrawCommand::Kind::Copy:
        copy(c);
        break;
      case DrawCommand::Kind::Fill: {
        SDL_SetRenderDrawBlendMode(renderer_, blendMode(c.blend));
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
        SDL_RenderFillRectF(renderer_, &dst);
        break;
      }
      case DrawCommand::Kind::Geometry:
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

void RecordedFrame::geometry(SDL_Texture* texture, uint64_t serial, const SDL_Vertex* v, int nv, const int* idx,
                             int ni, uint8_t blend) {
  if (nv <= 0 || ni <= 0) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Geometry;
  c.blend = blend;
  c.texture = texture;
  c.serial = serial;
  c.firstVertex = static_cast<int>(list_.vertices.size());
  c.vertices = nv;
  c.firstIndex = static_cast<int>(list_.indices.size());
  c.indices = ni;
  list_.vertices.insert(list_.vertices.end(), v, v + nv);
  list_.indices.insert(list_.indices.end(), idx, idx + ni);
  record(c);
}

void RecordedFrame::record(const DrawCommand& c) {
  list_.commands.push_back(c);
  if (inFrame_) return;
  // Outside a frame drawing goes straight to the target, which no longer shows the recorded frame.
  carryOut(list_.commands.size());
  list_.clear();
  carriedOut_ = 0;
  shownValid_ = false;
}

bool RecordedFrame::present() {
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
  return lastPresentDrew_;
}

}  // namespace nook
