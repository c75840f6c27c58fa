/*
 * Records one frame of the scene as draw commands, which the SDL renderer carries out at present()
 * or readPixels(). The factories hand an SDL renderer to the private constructor, and init() then
 * sets up the parts for that renderer's formats and abilities. A frame runs from beginFrame(),
 * which settles the scale, through drawScene(), which walks the sorted entries and brackets masked
 * ones with clip commands, to present(). The entry index and the list of mask rects are shared
 * state: the raster planner reads both to find what the rest of the frame will ask for.
 */
#include "platform/sdl/SdlRenderer.h"

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/input/Camera.h"
#include "platform/scene/DrawOrder.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/backend/WindowRenderer.h"
#include "platform/services/LineDrawing.h"
#include "platform/services/Screen.h"
#include "platform/ui/Image.h"

namespace nook {

// The renderer goes first because a software renderer draws into the surface. Both outlive the
// textures of the other members, as output_ is declared before them.
SdlRenderer::Output::~Output() {
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface),
      frame_(renderer),
      textures_(renderer, frame_),
      quads_(frame_, textures_),
      rasters_(renderer, textures_),
      texts_(textures_) {
  output_.renderer = renderer;
  output_.surface = surface;
}

// Runs before the members are destroyed, so the renderer that owns dot_ is still alive here.
SdlRenderer::~SdlRenderer() {
  if (dot_) SDL_DestroyTexture(dot_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, std::string& error) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("cannot make the software renderer: ") + SDL_GetError();
    // No Output owns the surface yet, so this failure path frees it by hand.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> r(new SdlRenderer(renderer, surface));
  r->init();
  return r;
}

bool SdlRenderer::wantsGpu(const std::string& driver) { return windowWantsGpu(driver); }

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool gpu, std::string& error) {
  SDL_Renderer* renderer = makeWindowRenderer(window, gpu, error);
  if (!renderer) return nullptr;
  std::unique_ptr<SdlRenderer> r(new SdlRenderer(renderer, nullptr));
  r->init();
  return r;
}

// Runs once, after construction: the factories call it before handing the object out.
void SdlRenderer::init() {
  registerDrawers();
  SDL_RenderSetLogicalSize(renderer_, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Textures in the renderer's own format copy without converting every pixel.
  Uint32 nativeFormat = SDL_PIXELFORMAT_ARGB8888;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Takes the first listed format that has alpha and is not a FOURCC (YUV-style) one; if there
    // is none, ARGB8888 stays.
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
      if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) && !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i])) {
        nativeFormat = info.texture_formats[i];
        break;
      }
  }
  // Comes after the search so that it overrides the result: offscreen, the surface decides the
  // format.
  if (surface_) nativeFormat = surface_->format->format;  // the offscreen target's own
  textures_.setNativeFormat(nativeFormat);
  frame_.setSoftware(software_);
  if (software_) {
    // The base layer is drawn in the screen's own format, so it blends to the screen's pixels.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* screen = surface_ ? surface_ : window ? SDL_GetWindowSurface(window) : nullptr;
    // A base layer is itself a render target, so without target support none is set and frames are
    // drawn whole.
    if (screen && SDL_RenderTargetSupported(renderer_)) frame_.setBaseLayer(screen->format->format);
  }
  quads_.setSoftware(software_);
  // The cache calls back into this object through the captured pointer, which holds because the
  // class can be neither copied nor moved.
  rasters_.setPlanner([this](std::vector<RasterKey>& out) { planRasters(out); });
}

void SdlRenderer::outputSize(int& w, int& h) const {
  // A failed query gives 0 x 0, which readPixels() reports as an error.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
}

glm::vec2 SdlRenderer::worldToCanvas(const glm::vec3& world) {
  // Depth is dropped: only x and y go through the camera.
  return Camera::canvasToScreen(Camera::main().worldToCanvas(glm::vec2(world)));
}

void SdlRenderer::beginFrame() {
  // Counted up first, so that the rasters and texts used in this frame are stamped with its own
  // number.
  ++frameNumber_;
  rasters_.beginFrame(frameNumber_);
  float sx = 1.0f, sy = 1.0f;
  // Output pixels per canvas pixel, read anew each frame as the window may have been resized. A
  // 960 x 540 output gives 0.5. A scale of zero falls back to 1.
  SDL_RenderGetScale(renderer_, &sx, &sy);
  quads_.setScale(sx > 0.0f ? sx : 1.0f);
  frame_.begin(quads_.scale());
}

void SdlRenderer::present() {
  frame_.present();
  textures_.afterPresent();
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
  // Recorded commands have not reached the target yet, so they must be carried out before the
  // pixels are read.
  frame_.carryOutAll();
  // Three bytes per pixel with no row padding, matching the pitch of w * 3 below. The cast comes
  // first so that the whole product is computed in size_t.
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

// ---------------------------------------------------------------- the scene

void SdlRenderer::drawScene(Engine& engine) {
  drawOrder(engine, entries_);
  // Mask rects hold for one frame only, since objects and the camera may move before the next.
  clips_.clear();
  if (!quads_.meshesOnly()) rasters_.openBatch();
  auto* lines = engine.system<LineDrawing>();
  // The loop index is a member so that planRasters(), called from inside the raster cache, knows
  // how far the scene has got.
  for (drawing_ = 0; drawing_ < entries_.size(); ++drawing_) drawEntry(entries_[drawing_], lines);
  drawLinesOf(lines, nullptr);  // lines of no object, over everything
  // From here on planRasters() adds nothing, so a texture asked for by an overlay does not plan
  // scene images again.
  drawing_ = kNotDrawing;
  rasters_.afterScene();
  texts_.trim(frameNumber_);
}

void SdlRenderer::drawEntry(const DrawEntry& e, LineDrawing* lines) {
  // Returns before a clip is recorded, so each Clip command is still paired with the NoClip below.
  if (!beginClip(e.mask)) return;  // clipped away entirely
  drawObject(*e.object);
  drawLinesOf(lines, e.object);
  if (e.mask) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::NoClip;
    frame_.record(c);
  }
}

// The lines an object owns (null: the lines of no object), and the line buffers attached to it.
void SdlRenderer::drawLinesOf(LineDrawing* lines, const SceneObject* owner) {
  if (!lines) return;
  for (auto& l : lines->lines())
    if (l.owner == owner) {
      linePoints_.clear();
      for (auto& p : l.points) linePoints_.push_back(worldToCanvas(p));
      drawPolyline(linePoints_, l.color, l.width);
    }
  // Attached buffers are drawn only with their owner's object, so the pass for lines of no object
  // ends here.
  if (!owner) return;
  for (auto& a : lines->attached()) {
    Component* by = a.owner.get();
    // An inactive or disabled component hides its buffer. The matrix matters only for buffers with
    // local points.
    if (by && by->gameObject() == owner && by->isActiveAndEnabled()) drawLineBuffer(*a.buffer, owner->localToWorld());
  }
}

// Lists the rasters that the current entry and those after it will need. The skip rules and the
// size must match drawObject() and drawImage(); otherwise the planned keys differ from the ones
// asked for later and the work is wasted.
void SdlRenderer::planRasters(std::vector<RasterKey>& out) {
  if (drawing_ == kNotDrawing) return;
  for (size_t i = drawing_; i < entries_.size(); ++i) {
    const auto& e = entries_[i];
    SDL_Rect clip;
    // Objects whose mask shows nothing will not be drawn, so their pictures are not made.
    if (e.mask && !clipRectOf(e.mask, clip)) continue;
    const DrawnObject drawn{*e.object, e.object->localToWorld()};
    for (auto& c : e.object->components()) {
      auto* image = dynamic_cast<Image*>(c.get());
      if (!image || c->isDestroyed() || !c->enabled() || !image->sprite || image->sprite->pixels) continue;
      int w = 0, h = 0;
      // Zero by zero stands for the case in which drawImage() asks for the sprite without a size.
      if (!quads_.pixelSize(drawn.rectCorners(), w, h)) w = h = 0;
      rasters_.plan(image->sprite, w, h, out);
    }
  }
}

// Computes each mask once per frame and remembers it, hidden ones included, so objects sharing a
// mask share the work. `out` is meaningful only when the result is true.
bool SdlRenderer::clipRectOf(const SceneObject* mask, SDL_Rect& out) {
  for (auto& c : clips_)
    if (c.mask == mask) {
      out = c.rect;
      return c.visible;
    }
  // The screen bounds of the mask's rect, cut by every mask above it.
  const glm::mat4 m = mask->localToWorld();
  // A negative size still spans the same area, hence the absolute value.
  glm::vec2 h = glm::abs(mask->size()) * 0.5f;
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (int i = 0; i < 4; ++i) {
    // The two low bits of i choose the signs: 0 is (-x, -y), 1 is (x, -y), 2 is (-x, y) and 3 is
    // (x, y). A rotated mask therefore clips to the upright box around its corners.
    glm::vec2 p = worldToCanvas(glm::vec3(m * glm::vec4((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, 0, 1)));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Bounds that are not finite hide the mask, and r stays empty instead of being cast from such
  // values.
  bool visible = std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y);
  SDL_Rect r{0, 0, 0, 0};
  if (visible) {
    // Rounded outwards so that partly covered pixels stay in, then cut to the canvas: x from -5.5
    // to 100.2 becomes 0 to 101.
    lo = glm::clamp(glm::floor(lo), glm::vec2(0.0f), glm::vec2(kCanvasWidth, kCanvasHeight));
    hi = glm::clamp(glm::ceil(hi), glm::vec2(0.0f), glm::vec2(kCanvasWidth, kCanvasHeight));
    r = {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x),
         static_cast<int>(hi.y - lo.y)};
  }
  // Recursion stores the outer masks first. If one of them is hidden or does not overlap, this
  // mask is hidden too.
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
  // No mask means no clip command at all, and drawEntry() then records no NoClip either.
  if (!mask) return true;
  SDL_Rect r;
  if (!clipRectOf(mask, r)) return false;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Clip;
  c.dst[0] = static_cast<float>(r.x);
  c.dst[1] = static_cast<float>(r.y);
  c.dst[2] = static_cast<float>(r.w);
  c.dst[3] = static_cast<float>(r.h);
  frame_.record(c);
  return true;
}

}  // namespace nook
