#pragma once
// Draws the engine's scene with an SDL renderer: into a window (letterboxed 1920 x 1080 logical
// canvas) or, headless, with the software renderer into an offscreen surface. A frame is recorded
// as a list of draw commands and carried out at present() (or when the screen is read); a frame
// whose list is the one already on screen is not drawn again. Sprite textures are cached by file
// and drawn size for the renderer's life, so scene loads do not rasterise SVGs again.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/DrawOrder.h"
#include "platform/scene/Types.h"

namespace nook {

class Engine;
class SceneObject;
class Component;
class Image;
class Text;
class ParticleSystem;
class LineBuffer;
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
  bool unchanged() const;
  // Whether the last present() drew anything (false: the screen already showed that frame).
  bool lastPresentDrew() const { return lastPresentDrew_; }
  // Frames carried out and presented so far.
  size_t framesDrawn() const { return framesDrawn_; }
  // Whether present() waits for the display's refresh.
  bool vsync() const { return vsync_; }
  // The next frame is drawn even when unchanged (the window's picture was lost or resized).
  void invalidate() { shownValid_ = false; }
  // Every quad as a mesh of the picture at its native size, where copies are otherwise used: the
  // picture to compare the fast drawing with.
  void setMeshesOnly(bool on) { meshesOnly_ = on; }

  // --- drawing in canvas pixels (1920 x 1080, origin top-left)
  // A quad with corners top-left, top-right, bottom-right, bottom-left; the texture (or plain colour
  // when null) is modulated by `color`. uv: u0, v0, u1, v1.
  void drawQuad(const std::array<glm::vec2, 4>& corners, SDL_Texture* texture, Color color,
                std::array<float, 4> uv = {0, 0, 1, 1});
  void drawPolyline(const std::vector<glm::vec2>& points, Color color, float width);
  // A line buffer (glow stroke, then the line), its points taken through `toWorld` when local.
  void drawLineBuffer(const LineBuffer& buffer, const glm::mat4& toWorld);
  // Text laid out in a box (canvas pixels); alignment -1 left, 0 centre, 1 right (both axes).
  void drawText(const std::string& text, int pixelSize, const std::array<glm::vec2, 4>& box, Color color,
                int alignX = 0, int alignY = 0, bool wrap = true);

  // The cached texture of an image file (SVG rasterised at its native size), null when unreadable
  // (reported once). Textures stay for the run; over the budget, the least recently drawn go.
  SDL_Texture* texture(const std::string& path);
  // The same for a sprite; a new sprite object for a file that changed on disk loads it again.
  SDL_Texture* texture(const SpriteRef& sprite);
  // An SVG sprite rasterised at `w` x `h` output pixels (others at their native size). A size is
  // rasterised once it is asked for in two frames running (or when the file has no raster yet);
  // meanwhile the nearest raster of the file stands in, so a size that keeps changing costs none.
  SDL_Texture* texture(const SpriteRef& sprite, int w, int h);
  size_t cachedTextures() const { return textures_.size(); }
  size_t textureLoads() const { return textureLoads_; }
  size_t textureBytes() const { return bytes_; }
  // Sprites' textures, and backgrounds' (rasters of a quarter of the screen or more), each in a
  // budget of its own.
  void setTextureBudget(size_t bytes) { textureBudget_ = bytes; }
  void setBackgroundBudget(size_t bytes) { backgroundBudget_ = bytes; }
  size_t backgroundBytes() const { return largeBytes_; }
  // The UI font at a pixel size; null with a logged error when the font is missing.
  TTF_Font* font(int pixelSize);
  static std::string fontPath();

  // World units to canvas pixels through the main camera.
  static glm::vec2 worldToCanvas(const glm::vec3& world);

 private:
  SdlRenderer() = default;
  void init();
  void drawObject(Engine& engine, SceneObject& object);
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
  std::vector<Drawer> drawers_;
  std::unordered_map<std::type_index, int> drawerOf_;
  // Masks: the clip rect (canvas pixels) for an object under `mask`; false when nothing shows.
  bool clipRectOf(const SceneObject* mask, SDL_Rect& out);
  bool beginClip(const SceneObject* mask);
  struct Clip {
    const SceneObject* mask;
    SDL_Rect rect;
    bool visible;
  };
  std::vector<DrawEntry> entries_;  // this frame's draw order, kept for its room
  std::vector<glm::vec2> linePoints_;
  std::vector<Clip> clips_;  // this frame's masks
  std::vector<SDL_Vertex> lineVerts_;  // reused by every line buffer
  std::vector<int> lineIndices_;

  // The recorded frame. Textures are named by serial as well, so a texture freed and another made
  // at the same address never passes for it.
  struct Command {
    enum class Kind : uint8_t { Clear, Clip, NoClip, Copy, Fill, Geometry };
    Kind kind = Kind::Clear;
    uint8_t blend = 0;  // 0 none, 1 blend, 2 add
    uint8_t flip = 0;   // SDL_RendererFlip
    uint8_t r = 255, g = 255, b = 255, a = 255;
    SDL_Texture* texture = nullptr;
    uint64_t serial = 0;
    int src[4] = {0, 0, 0, 0};  // texture pixels; w 0: the whole texture
    float dst[4] = {0, 0, 0, 0};
    float angle = 0.0f;  // degrees, clockwise
    int firstVertex = 0, vertices = 0, firstIndex = 0, indices = 0;
  };
  struct FrameList {
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void clear() {
      commands.clear();
      vertices.clear();
      indices.clear();
    }
  };
  FrameList list_, shown_;  // this frame's list, and the one carried out last
  size_t carriedOut_ = 0;         // commands of this frame already carried out
  bool inFrame_ = false;          // between beginFrame() and present(); outside, drawing is immediate
  bool shownValid_ = false;
  bool lastPresentDrew_ = false;
  size_t framesDrawn_ = 0;
  bool vsync_ = false;
  float scale_ = 1.0f;  // output pixels per canvas pixel
  static bool sameCommand(const Command& a, const Command& b);
  static bool sameList(const FrameList& a, const FrameList& b);
  void carryOut(size_t upTo);
  void record(const Command& c);
  // A textured or plain quad: whole-pixel copies or fills where it is an upright rectangle, turned
  // copies for a turned rectangle, geometry otherwise.
  void quad(const std::array<glm::vec2, 4>& corners, SDL_Texture* texture, Color color,
            const std::array<float, 4>& uv);
  void geometry(SDL_Texture* texture, const SDL_Vertex* v, int nv, const int* idx, int ni, uint8_t blend);
  // The size in output pixels a rectangle is drawn at; false when the corners make no rectangle.
  bool pixelSize(const std::array<glm::vec2, 4>& corners, int& w, int& h) const;
  struct TextureInfo {
    uint64_t serial = 0;
    bool opaque = false;
    bool round = false;  // the same picture at any angle about its centre
    int w = 0, h = 0;
  };
  std::unordered_map<SDL_Texture*, TextureInfo> textureInfo_;
  static bool cropTo(Command& c, const TextureInfo& info, const std::array<float, 4>& uv);
  void uprightQuad(Command& c, const std::array<glm::vec2, 4>& corners, const TextureInfo& info, glm::vec2 u,
                   glm::vec2 v);
  void turnedQuad(Command& c, const std::array<glm::vec2, 4>& corners, glm::vec2 u, glm::vec2 v);
  uint64_t nextSerial_ = 1;
  SDL_Texture* makeTexture(SDL_Surface* s, bool scanOpaque);  // in the native format, registered
  void destroyTexture(SDL_Texture* t);  // after the frame that may still use it
  std::vector<SDL_Texture*> retired_;
  Uint32 nativeFormat_ = SDL_PIXELFORMAT_ARGB8888;
  bool software_ = false;
  bool meshesOnly_ = false;
  SDL_Texture* dot();
  struct TextKey {
    std::string text;
    int size;
    int wrap;
  };
  // Looked up by views, so drawing a text it knows copies no string.
  struct TextKeyView {
    std::string_view text;
    int size;
    int wrap;
  };
  struct TextKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.size != b.size) return a.size < b.size;
      if (a.wrap != b.wrap) return a.wrap < b.wrap;
      return std::string_view(a.text) < std::string_view(b.text);
    }
  };
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
  };
  TextTexture* textTexture(const std::string& text, int pixelSize, int wrapWidth);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  SDL_Window* window_ = nullptr;
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<const SpriteAsset> asset;  // the sprite last drawn with it
    int64_t mtime = 0;
    uintmax_t size = 0;
    size_t bytes = 0;
    uint64_t lastUsed = 0;
    bool large = false;  // a background
  };
  // A file at a raster size in output pixels; 0 x 0 is its native size.
  struct TextureKey {
    std::string path;
    int w = 0, h = 0;
    auto operator<=>(const TextureKey&) const = default;
  };
  struct TextureKeyView {
    std::string_view path;
    int w = 0, h = 0;
  };
  struct TextureKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      int c = std::string_view(a.path).compare(std::string_view(b.path));
      return c != 0 ? c < 0 : std::tie(a.w, a.h) < std::tie(b.w, b.h);
    }
  };
  SDL_Texture* load(const TextureKey& key, CachedTexture& c);
  SDL_Texture* cached(const SpriteRef& sprite, const TextureKeyView& key);
  static SDL_Surface* rasteriseSvg(const std::string& path, int w, int h);
  static SDL_Surface* decode(const TextureKey& key);  // the picture at the key's size, or native
  // The rasters the rest of this frame will make, made side by side when it makes its first (a
  // scene's first frame has a hundred or more), kept for load() to take.
  void prepareRasters();
  static constexpr size_t kNotDrawing = ~size_t{0};
  size_t drawing_ = kNotDrawing;  // the entry drawScene() is drawing
  bool rastersPrepared_ = false;
  bool willLoad(const SpriteRef& sprite, int w, int h, TextureKey& key) const;
  std::map<TextureKey, SDL_Surface*, TextureKeyLess> prepared_;
  std::vector<TextureKey> toPrepare_;
  void trimTextures();
  void trimSizes(const std::string& path, bool large);
  void forget(CachedTexture& c);  // frees its texture and bytes
  SDL_Texture* pixelTexture(const SpriteRef& sprite);  // a sprite that carries its own pixels
  std::map<TextureKey, CachedTexture, TextureKeyLess> textures_;
  std::map<TextureKey, uint64_t, TextureKeyLess> askedSizes_;  // sizes without a raster: the frame last asked
  std::map<const SpriteAsset*, CachedTexture> pixelTextures_;
  size_t textureLoads_ = 0;
  size_t bytes_ = 0;
  size_t largeBytes_ = 0;  // of bytes_, backgrounds'
  size_t textureBudget_ = size_t{48} << 20;
  size_t backgroundBudget_ = size_t{48} << 20;
  SDL_Texture* dot_ = nullptr;
  std::map<int, TTF_Font*> fonts_;
  bool fontMissingReported_ = false;
  std::map<TextKey, TextTexture, TextKeyLess> texts_;
  uint64_t frame_ = 0;
};

}  // namespace nook
