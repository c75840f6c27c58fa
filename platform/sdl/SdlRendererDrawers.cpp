// What the components of a scene's objects draw: images, texts, particles and lines.
#include <algorithm>
#include <cmath>

#include "platform/fx/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/LineDrawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nook {

// What a component of an object draws, by its type. Each drawer is registered once; the first
// component of a concrete type finds its drawer (by cast, so derived types draw as their base) and
// the answer is kept, so a frame does one lookup per component.
template <class T>
void SdlRenderer::addDrawer(void (SdlRenderer::*draw)(const DrawnObject&, T&)) {
  // `accepts` captures nothing, so it fits a plain function pointer. The static_cast relies on
  // `accepts` having matched the component's type before `draw` is called.
  drawers_.push_back({[](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
                      [this, draw](const DrawnObject& o, Component& c) { (this->*draw)(o, static_cast<T&>(c)); }});
}

// Registration order counts: drawerFor() takes the first drawer that accepts a component. The
// cached answers are indexes into this list, so entries must not be moved or removed once drawing
// has begun.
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
  // A miss is kept as well, so a type that draws nothing is tried against the casts only once.
  drawerOf_.emplace(type, found);
  return found;
}

glm::vec2 SdlRenderer::DrawnObject::toCanvas(float x, float y) const {
  // The w of 1 makes the matrix's translation apply to the point.
  return worldToCanvas(glm::vec3(matrix * glm::vec4(x, y, 0.0f, 1.0f)));
}

std::array<glm::vec2, 4> SdlRenderer::DrawnObject::rectCorners() const {
  // Local y points up and canvas y down, so +h.y is the top edge. A 200 x 100 object has its
  // top-left corner at local (-100, 50).
  glm::vec2 h = object.size() * 0.5f;
  return {toCanvas(-h.x, h.y), toCanvas(h.x, h.y), toCanvas(h.x, -h.y), toCanvas(-h.x, -h.y)};
}

void SdlRenderer::drawObject(SceneObject& object) {
  // The matrix is worked out once and shared by the object's components.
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
    // An SVG is asked for at the size it covers on the output, so that it can be copied unscaled.
    // In meshes-only mode, or when pixelSize() finds no such size, the sprite is asked for without
    // one. planRasters() mirrors this choice.
    t = !quads_.meshesOnly() && quads_.pixelSize(corners, w, h) ? texture(image.sprite, w, h) : texture(image.sprite);
    if (!t) return;  // unreadable file, reported once
  }
  // Without a sprite t is null and the quad is filled with the plain colour.
  quads_.quad(corners, t, image.color, {0, 0, 1, 1});
}

void SdlRenderer::drawTextComponent(const DrawnObject& o, Text& text) {
  auto box = o.rectCorners();
  float w = o.object.size().x;
  // Canvas pixels per local unit, measured along the top edge so that rotation does not matter. A
  // 200 unit box covering 300 pixels gives 1.5, and font size 40 becomes 60. An object without
  // width uses 1 to avoid dividing by zero.
  float pxPerUnit = w > 1e-6f ? glm::length(box[1] - box[0]) / w : 1.0f;
  int px = static_cast<int>(std::lround(text.fontSize * pxPerUnit));
  int align = text.alignment == TextAlignment::Left    ? -1
              : text.alignment == TextAlignment::Right ? 1
                                                       : 0;
  // Always centred vertically and wrapped to the box.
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
    // At 100 pixels per unit, a particle of size 0.5 reaches 25 pixels each way from its centre.
    float half = p.size * pxPerUnit * 0.5f;
    if (half <= 0.0f) continue;
    drawQuad({centre + glm::vec2(-half, -half), centre + glm::vec2(half, -half), centre + glm::vec2(half, half),
              centre + glm::vec2(-half, half)},
             t, p.color);
  }
}

// Made on first use and kept until the destructor. After a failure dot_ stays null, so the next
// call tries again.
SDL_Texture* SdlRenderer::dot() {
  // A soft round dot for particles without a sprite.
  if (dot_) return dot_;
  const int n = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Pixel centres mapped to -1..1, so that the dot is symmetric: x = 0 gives about -0.984 and
      // x = 63 about 0.984.
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      // Opaque out to three quarters of the radius, then fading to nothing at the rim: d = 0.875
      // gives 0.5.
      float a = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);
      // The pitch is in bytes, hence the division by 4. The colour is white throughout, so the
      // particle's own colour tints it.
      px[y * (s->pitch / 4) + x] = (static_cast<Uint32>(a * 255.0f) << 24) | 0x00FFFFFFu;
    }
  dot_ = textures_.make(s, false);
  SDL_FreeSurface(s);
  return dot_;
}

void SdlRenderer::drawLineBuffer(const LineBuffer& b, const glm::mat4& toWorld) {
  // A line needs two points to have a segment.
  if (b.lines() == 0 || b.pointsPerLine() < 2) return;
  // Collects the segments of all the buffer's lines into one mesh, so that a stroke is a single
  // command.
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
          // The segment's normal scaled to half the width: a step of (10, 0) with width 4 gives
          // (0, 2).
          glm::vec2 n = glm::vec2(-d.y, d.x) / len * half;
          int base = static_cast<int>(lineVerts_.size());
          for (glm::vec2 c : {prev + n, next + n, next - n, prev - n})
            lineVerts_.push_back({{c.x, c.y}, col, {0.0f, 0.0f}});
          // Two triangles sharing a diagonal, offset by the vertices already there: the second
          // segment uses 4, 5, 6 and 4, 6, 7.
          for (int i : {0, 1, 2, 0, 2, 3}) lineIndices_.push_back(base + i);
        }
        // Moves on even when the segment was too short or not finite, so each segment joins
        // neighbouring points.
        prev = next;
      }
    }
    if (lineIndices_.empty()) return;
    frame_.geometry(nullptr, 0, lineVerts_.data(), static_cast<int>(lineVerts_.size()), lineIndices_.data(),
                    static_cast<int>(lineIndices_.size()), b.additive ? 2 : 1);
  };
  // The glow goes first so that the line lies over it.
  stroke(b.glowColor, b.glowWidth);
  stroke(b.color, b.width);
}

void SdlRenderer::drawPolyline(const std::vector<glm::vec2>& pts, Color color, float width) {
  float half = std::max(width, 0.5f) * 0.5f;
  // Written as i + 1 < size because size - 1 would wrap round for an empty list. Each segment is a
  // quad of its own, and repeated points are skipped as they have no direction.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    glm::vec2 d = pts[i + 1] - pts[i];
    float len = glm::length(d);
    if (len <= 1e-6f) continue;
    glm::vec2 n = glm::vec2(-d.y, d.x) / len * half;
    drawQuad({pts[i] + n, pts[i + 1] + n, pts[i + 1] - n, pts[i] - n}, nullptr, color);
  }
}

}  // namespace nook
