/*
 * Holds a frame as a list of draw commands and draws it only at present, so a frame that looks
 * like the one on screen costs no drawing. begin opens the list, record and geometry fill it, and
 * present compares it with the list last shown, then either drops it or carries it out and keeps
 * it for the next comparison. When a long enough start of the list repeats exactly, it is drawn
 * once into a texture, the base layer, and later frames copy that texture and draw only the rest.
 * carriedOut_ counts the commands already drawn and ties these steps together.
 */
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
// A NaN on either side compares false, so such a frame counts as changed and is drawn.
bool near(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }
bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return near(a.position.x, b.position.x, kStillPixels) && near(a.position.y, b.position.y, kStillPixels) &&
         a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}
}  // namespace

RecordedFrame::~RecordedFrame() { dropBase(); }

// A format of 0 turns the base layer off. The old texture goes because it was created in the
// earlier format.
void RecordedFrame::setBaseLayer(Uint32 screenFormat) {
  dropBase();
  baseFormat_ = screenFormat;
}

// The next present then draws in full: unchanged() fails, and basePrefix() finds no frame to share
// a start with.
void RecordedFrame::invalidate() {
  shownValid_ = false;
  dropBase();
}

void RecordedFrame::dropBase() {
  if (base_) SDL_DestroyTexture(base_);
  base_ = nullptr;
  baseList_.clear();
}

void RecordedFrame::begin(float scale) {
  list_.clear();
  carriedOut_ = 0;
  // Set before the clear is recorded, or record() would draw it at once and empty the list.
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

// The same to the bit: a base layer stands for exactly the pixels its commands draw.
bool RecordedFrame::exactCommand(const DrawCommand& a, const DrawCommand& b) {
  // A mesh never matches, since its vertices lie in the list and not in the command, so a base
  // layer ends before the first one.
  return a.kind == b.kind && a.kind != DrawCommand::Kind::Geometry && a.blend == b.blend && a.flip == b.flip &&
         a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a && a.texture == b.texture && a.serial == b.serial &&
         a.angle == b.angle && std::equal(a.src, a.src + 4, b.src) && std::equal(a.dst, a.dst + 4, b.dst);
}

bool RecordedFrame::sameList(const List& a, const List& b) {
  return std::equal(a.commands.begin(), a.commands.end(), b.commands.begin(), b.commands.end(), sameCommand) &&
         a.indices == b.indices &&
         std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(), sameVertex);
}

// The comparison is with the frame last drawn, not the last one recorded, so slow movement adds
// up: shown at x 10, frames at 10.1 and 10.2 are skipped and 10.3 is drawn. A frame already partly
// carried out must be finished, hence the test for 0.
bool RecordedFrame::unchanged() const { return shownValid_ && carriedOut_ == 0 && sameList(list_, shown_); }

void RecordedFrame::copy(const DrawCommand& c) {
  // Tint, alpha and blend mode stay with the texture between copies, so each copy sets all of
  // them.
  SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(c.texture, c.a);
  SDL_SetTextureBlendMode(c.texture, blendMode(c.blend));
  SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
  SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
  if (c.angle == 0.0f && c.flip == 0) {
    // A source width of 0 stands for the whole texture.
    SDL_RenderCopyF(renderer_, c.texture, c.src[2] ? &src : nullptr, &dst);
  } else if (software_ && scale_ != 1.0f) {
    // SDL's software renderer adds the letterbox offset to a turned or flipped copy before
    // scaling it, which moves the copy; in output pixels at a scale of one it lands right.
    SDL_FRect out{dst.x * scale_, dst.y * scale_, dst.w * scale_, dst.h * scale_};
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    SDL_RenderCopyExF(renderer_, c.texture, c.src[2] ? &src : nullptr, &out, c.angle, nullptr,
                      static_cast<SDL_RendererFlip>(c.flip));
    // The commands that follow are in canvas units again. This puts back the scale given to
    // begin(), which therefore has to be the one the renderer is using.
    SDL_RenderSetScale(renderer_, scale_, scale_);
  } else {
    SDL_RenderCopyExF(renderer_, c.texture, c.src[2] ? &src : nullptr, &dst, c.angle, nullptr,
                      static_cast<SDL_RendererFlip>(c.flip));
  }
}

void RecordedFrame::carryOut(size_t upTo) {
  // Goes on from where the last call stopped, so commands covered by the base layer are skipped
  // and none is drawn twice.
  for (; carriedOut_ < upTo; ++carriedOut_) {
    const DrawCommand& c = list_.commands[carriedOut_];
    switch (c.kind) {
      case DrawCommand::Kind::Clear:
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
        break;
      case DrawCommand::Kind::Clip: {
        // The casts cut towards zero: a clip at 10.7 starts at 10.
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
        // A mesh without a texture takes its blending from the renderer's draw mode.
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
  // Offsets, not pointers, because the vectors move as they grow. After a mesh of 4 vertices and 6
  // indices the next starts at 4 and 6, and its indices still count from its own first vertex.
  c.firstVertex = static_cast<int>(list_.vertices.size());
  c.vertices = nv;
  c.firstIndex = static_cast<int>(list_.indices.size());
  c.indices = ni;
  // Vertices and indices go in before record(), which outside a frame draws the command
  // immediately.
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

// How much of this frame's start, shared exactly with the frame drawn last, is worth a base layer:
// it ends outside any clip and before any mesh, and its copies cover half the screen or more.
size_t RecordedFrame::basePrefix(int w, int h) const {
  if (!shownValid_) return 0;
  const auto& now = list_.commands;
  const auto& last = shown_.commands;
  size_t best = 0;
  bool clipped = false;
  double area = 0, bestArea = 0;
  for (size_t i = 0; i < now.size() && i < last.size() && exactCommand(now[i], last[i]); ++i) {
    const DrawCommand& c = now[i];
    if (c.kind == DrawCommand::Kind::Clip) clipped = true;
    if (c.kind == DrawCommand::Kind::NoClip) clipped = false;
    // Canvas units times the scale twice gives output pixels. Overlapping copies are counted each
    // time.
    if (c.kind == DrawCommand::Kind::Copy) area += static_cast<double>(c.dst[2]) * c.dst[3] * scale_ * scale_;
    // Inside a clip the end stays at the last unclipped command, with the area reached there.
    if (!clipped) best = i + 1, bestArea = area;
  }
  // At 1920 x 1080 the copies need 1036800 pixels; one of 960 x 540 at scale 2 gives 2073600 and,
  // with the clear before it, makes a prefix of 2.
  return best >= 2 && bestArea >= 0.5 * w * h ? best : 0;
}

bool RecordedFrame::makeBase(size_t upTo, int w, int h) {
  if (base_ && (baseW_ != w || baseH_ != h)) dropBase();
  if (!base_) {
    base_ = SDL_CreateTexture(renderer_, baseFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!base_) {
      // Stays off until setBaseLayer() gives a format again, so a failing creation is not tried
      // every frame.
      baseFormat_ = 0;  // not to be had here: draw every frame whole
      return false;
    }
    baseW_ = w, baseH_ = h;
  }
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  if (SDL_SetRenderTarget(renderer_, base_) != 0) {
    dropBase();
    baseFormat_ = 0;
    return false;
  }
  // A texture target starts unscaled; the screen's scale draws the commands to the same pixels.
  SDL_RenderSetScale(renderer_, sx, sy);
  carriedOut_ = 0;
  carryOut(upTo);
  SDL_SetRenderTarget(renderer_, nullptr);
  // Kept apart from the list, which present() swaps away, to test later frames against what the
  // texture holds.
  baseList_.assign(list_.commands.begin(), list_.commands.begin() + static_cast<std::ptrdiff_t>(upTo));
  ++basesMade_;
  return true;
}

void RecordedFrame::drawBase(int w, int h) {
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  // The layer replaces what is on the target, as the clear and copies it stands for would.
  SDL_SetTextureBlendMode(base_, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(base_, 255, 255, 255);
  SDL_SetTextureAlphaMod(base_, 255);
  // The layer is already in output pixels; the canvas scale would enlarge it a second time.
  SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
  const SDL_FRect all{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyF(renderer_, base_, nullptr, &all);
  SDL_RenderSetScale(renderer_, sx, sy);
  carriedOut_ = baseList_.size();
}

void RecordedFrame::carryOutOverBase() {
  const size_t n = list_.commands.size();
  int w = 0, h = 0;
  SDL_Rect view{0, 0, 0, 0};
  SDL_RenderGetViewport(renderer_, &view);
  // Only where the canvas fills the screen from its corner (no letterbox) do both targets agree.
  if (!baseFormat_ || carriedOut_ != 0 || view.x != 0 || view.y != 0 ||
      SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    dropBase();
    carryOut(n);
    return;
  }
  // The size test comes first because std::equal reads as many commands from this frame as the
  // layer has.
  const bool fits = base_ && baseW_ == w && baseH_ == h && baseList_.size() <= n &&
                    std::equal(baseList_.begin(), baseList_.end(), list_.commands.begin(), exactCommand);
  if (!fits) {
    // The prefix is measured against the last drawn frame, so a layer is made at the earliest on
    // the second drawn frame with the same start.
    const size_t prefix = basePrefix(w, h);
    if (!prefix || !makeBase(prefix, w, h)) {
      dropBase();
      carriedOut_ = 0;
      carryOut(n);
      return;
    }
  }
  drawBase(w, h);
  carryOut(n);
  ++framesOverBase_;
}

bool RecordedFrame::present() {
  if (unchanged()) {
    lastPresentDrew_ = false;  // the screen shows this frame already
  } else {
    carryOutOverBase();
    SDL_RenderPresent(renderer_);
    // The old shown list comes back as list_ and is cleared below, so its storage serves the next
    // recording. An unchanged frame skips this and leaves shown_ as it was.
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
