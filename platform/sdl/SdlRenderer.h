#pragma once
// Draws the engine's scene with an SDL renderer: into a window (letterboxed 1920 x 1080 logical
// canvas) or, headless, with the software renderer into an offscreen surface. The conductor of
// the parts in render/: a frame is recorded (RecordedFrame) and carried out at present(), quads
// become the cheapest commands that draw them (Quads), pictures come from the raster cache
// (RasterCache) and texts from the text cache (TextCache). How a window gets its renderer is the
// back end's (backend/).
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/DrawOrder.h"
#include "platform/scene/Types.h"
#include "platform/sdl/render/Quads.h"
#include "platform/sdl/render/RasterCache.h"
#include "platform/sdl/render/RasterDiskCache.h"
#include "platform/sdl/render/RecordedFrame.h"
#include "platform/sdl/render/TextCache.h"
#include "platform/sdl/render/Textures.h"

namespace nook {

class Engine;
class SceneObject;
class Component;
class Image;
class Text;
class ParticleSystem;
class LineBuffer;
class LineDrawing;
struct SpriteAsset;
using SpriteRef = std::shared_ptr<const SpriteAsset>;
struct Picture;
struct Toast;
class AdScreen;

class SdlRenderer {
 public:
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Offscreen: a software renderer drawing into a width x height surface. Needs no video driver.
  static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height, std::string& error);
  // How a window draws: "gpu" (an accelerated renderer when one starts), "software" (SDL's own,
  // into the window's surface, loading no graphics driver), "auto" (gpu where the machine has a
  // graphics device, software elsewhere).
  static bool wantsGpu(const std::string& driver);
  // A window's renderer, letterboxing the canvas; software when `gpu` is false or no accelerated
  // one starts.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool gpu, std::string& error);
  // Whether this is SDL's software renderer.
  bool software() const { return software_; }

  SDL_Renderer* sdl() const { return renderer_; }
  // Pixel size of what is drawn into (the window's drawable size, or the surface).
  void outputSize(int& w, int& h) const;

  // Starts recording a frame.
  void beginFrame();
  // Everything active in the engine's loaded scenes, back to front.
  void drawScene(Engine& engine);
  // The toast overlay; `framePath` is the frame image ("" for a plain band).
  void drawToast(const Toast& toast, double now, const std::string& framePath = "");
  // The simulated ad networks' banner strips, and the full-screen test card when one is up.
  void drawAdBanners(const AdScreen& ads);
  void drawAdCard(const AdScreen& ads);
  // The pixels drawn so far (call before present()); carries out what was recorded.
  bool readPixels(Picture& out, std::string& error);
  // Carries out the frame and shows it, unless it is the same as the one on screen.
  void present();
  // Whether the frame recorded so far is the one on screen (present() would draw nothing).
  bool unchanged() const { return frame_.unchanged(); }
  // Whether the last present() drew anything (false: the screen already showed that frame).
  bool lastPresentDrew() const { return frame_.lastPresentDrew(); }
  // Frames carried out and presented so far.
  size_t framesDrawn() const { return frame_.framesDrawn(); }
  // Of them, drawn over a base layer of what did not change (SDL's software renderer only); and
  // turning base layers off (every frame drawn whole: the picture to compare with).
  size_t framesOverBase() const { return frame_.framesOverBase(); }
  void noBaseLayer() { frame_.setBaseLayer(0); }
  // Whether the renderer says present() waits for the display's refresh (SDL's software renderer
  // says so and does not wait: pace by time, not by this).
  bool vsync() const { return vsync_; }
  // The next frame is drawn even when unchanged (the window's picture was lost or resized).
  void invalidate() { frame_.invalidate(); }
  // Every quad as a mesh of the picture at its native size, where copies are otherwise used: the
  // picture to compare the fast drawing with.
  void setMeshesOnly(bool on) { quads_.setMeshesOnly(on); }

  // --- drawing in canvas pixels (1920 x 1080, origin top-left)
  // A quad with corners top-left, top-right, bottom-right, bottom-left; the texture (or plain colour
  // when null) is modulated by `color`. uv: u0, v0, u1, v1.
  void drawQuad(const std::array<glm::vec2, 4>& corners, SDL_Texture* texture, Color color,
                std::array<float, 4> uv = {0, 0, 1, 1}) {
    quads_.quad(corners, texture, color, uv);
  }
  void drawPolyline(const std::vector<glm::vec2>& points, Color color, float width);
  // A line buffer (glow stroke, then the line), its points taken through `toWorld` when local.
  void drawLineBuffer(const LineBuffer& buffer, const glm::mat4& toWorld);
  // Text laid out in a box (canvas pixels); alignment -1 left, 0 centre, 1 right (both axes).
  void drawText(const std::string& text, int pixelSize, const std::array<glm::vec2, 4>& box, Color color,
                int alignX = 0, int alignY = 0, bool wrap = true);

  // The cached texture of an image file (SVG rasterised at its native size), null when unreadable
  // (reported once). Textures stay for the run; over the budget, the least recently drawn go.
  SDL_Texture* texture(const std::string& path) { return rasters_.texture(path); }
  // The same for a sprite; a new sprite object for a file that changed on disk loads it again.
  SDL_Texture* texture(const SpriteRef& sprite) { return rasters_.texture(sprite); }
  // An SVG sprite rasterised at `w` x `h` output pixels (others at their native size); see
  // RasterCache::texture.
  SDL_Texture* texture(const SpriteRef& sprite, int w, int h) { return rasters_.texture(sprite, w, h); }
  size_t cachedTextures() const { return rasters_.cached(); }
  size_t textureLoads() const { return rasters_.loads(); }
  size_t textureBytes() const { return rasters_.bytes(); }
  // Sprites' textures, and backgrounds' (rasters of a quarter of the screen or more), each in a
  // budget of its own.
  void setTextureBudget(size_t bytes) { rasters_.setSpriteBudget(bytes); }
  void setBackgroundBudget(size_t bytes) { rasters_.setBackgroundBudget(bytes); }
  size_t backgroundBytes() const { return rasters_.backgroundBytes(); }
  // SVG rasters kept on disk as well, in `dir` within `boundBytes` ("": none), so that a later run
  // decodes them instead of rasterising.
  void useDiskCache(const std::string& dir, uintmax_t boundBytes) { rasters_.useDiskCache(dir, boundBytes); }
  RasterDiskCache* diskCache() const { return rasters_.diskCache(); }
  std::vector<RasterKey> rasterKeys() const { return rasters_.keys(); }
  // How many rasters the last batch of a scene's frame made side by side.
  size_t rastersInLastBatch() const { return rasters_.lastBatch(); }
  // The UI font at a pixel size; null with a logged error when the font is missing.
  TTF_Font* font(int pixelSize) { return texts_.font(pixelSize); }
  static std::string fontPath() { return TextCache::fontPath(); }

  // World units to canvas pixels through the main camera.
  static glm::vec2 worldToCanvas(const glm::vec3& world);

 private:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
  void init();

  // --- the scene (SdlRenderer.cpp)
  void drawEntry(const DrawEntry& e, LineDrawing* lines);
  void drawLinesOf(LineDrawing* lines, const SceneObject* owner);
  void drawObject(SceneObject& object);
  // The rasters the rest of this frame will make (RasterCache's planner).
  void planRasters(std::vector<RasterKey>& out);
  // Masks: the clip rect (canvas pixels) for an object under `mask`; false when nothing shows.
  bool clipRectOf(const SceneObject* mask, SDL_Rect& out);
  bool beginClip(const SceneObject* mask);
  struct Clip {
    const SceneObject* mask;
    SDL_Rect rect;
    bool visible;
  };
  std::vector<DrawEntry> entries_;  // this frame's draw order, kept for its room
  static constexpr size_t kNotDrawing = ~size_t{0};
  size_t drawing_ = kNotDrawing;  // the entry drawScene() is drawing
  std::vector<Clip> clips_;       // this frame's masks
  std::vector<glm::vec2> linePoints_;

  // --- what components draw (SceneDrawers.cpp)
  // The object being drawn and its local-to-world matrix.
  struct DrawnObject {
    SceneObject& object;
    glm::mat4 matrix;
    glm::vec2 toCanvas(float x, float y) const;     // local units to canvas pixels
    std::array<glm::vec2, 4> rectCorners() const;  // top-left, top-right, bottom-right, bottom-left
  };
  struct Drawer {
    bool (*accepts)(Component&);
    std::function<void(const DrawnObject&, Component&)> draw;
  };
  template <class T>
  void addDrawer(void (SdlRenderer::*draw)(const DrawnObject&, T&));
  void registerDrawers();
  int drawerFor(Component& c);  // index in drawers_, -1 when the type draws nothing
  void drawImage(const DrawnObject& o, Image& image);
  void drawTextComponent(const DrawnObject& o, Text& text);
  void drawParticles(const DrawnObject& o, ParticleSystem& particles);
  SDL_Texture* dot();
  std::vector<Drawer> drawers_;
  std::unordered_map<std::type_index, int> drawerOf_;
  std::vector<SDL_Vertex> lineVerts_;  // reused by every line buffer
  std::vector<int> lineIndices_;
  SDL_Texture* dot_ = nullptr;

  // What is drawn into; destroyed after every part, as the parts' textures belong to it.
  struct Output {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    ~Output();
  };
  Output output_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  bool software_ = false;
  bool vsync_ = false;
  uint64_t frameNumber_ = 0;
  RecordedFrame frame_;
  Textures textures_;
  Quads quads_;
  RasterCache rasters_;
  TextCache texts_;
};

}  // namespace nook
