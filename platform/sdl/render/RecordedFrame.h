#pragma once
// A frame recorded as a list of draw commands and carried out at present() (or when the screen is
// read). A frame whose list is, within a fraction of a pixel, the one already on screen is not
// drawn again: a still room costs no drawing. With a base layer (SDL's software renderer), the
// start of the list that the last drawn frame shared exactly (the background and what does not
// move above it) is drawn once into a texture of the screen's format and copied, without blending,
// while frames keep starting with it: the same pixels for a fraction of the blending.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nook {

// Textures are named by serial as well, so a texture freed and another made at the same address
// never passes for it.
struct DrawCommand {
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

class RecordedFrame {
 public:
  explicit RecordedFrame(SDL_Renderer* renderer) : renderer_(renderer) {}
  // SDL's software renderer needs turned copies in output pixels (see carryOut).
  void setSoftware(bool software) { software_ = software; }
  // Keeps a base layer in textures of this format, the screen's (0: none).
  void setBaseLayer(Uint32 screenFormat);
  ~RecordedFrame();
  RecordedFrame(const RecordedFrame&) = delete;
  RecordedFrame& operator=(const RecordedFrame&) = delete;

  // Starts recording a frame drawn at `scale` output pixels per canvas pixel, cleared to black.
  void begin(float scale);
  void record(const DrawCommand& c);
  // A mesh; its vertices and indices are copied into the frame.
  void geometry(SDL_Texture* texture, uint64_t serial, const SDL_Vertex* v, int nv, const int* idx, int ni,
                uint8_t blend);
  // Carries out what was recorded so far (the screen is about to be read).
  void carryOutAll() { carryOut(list_.commands.size()); }
  // Carries out the frame and shows it unless it is the one on screen; whether it drew.
  bool present();
  // Whether the frame recorded so far is the one on screen (present() would draw nothing).
  bool unchanged() const;
  void invalidate();
  bool inFrame() const { return inFrame_; }
  bool lastPresentDrew() const { return lastPresentDrew_; }
  size_t framesDrawn() const { return framesDrawn_; }
  // Frames drawn over a base layer, and base layers made.
  size_t framesOverBase() const { return framesOverBase_; }
  size_t basesMade() const { return basesMade_; }

 private:
  struct List {
    std::vector<DrawCommand> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void clear() {
      commands.clear();
      vertices.clear();
      indices.clear();
    }
  };
  static bool sameCommand(const DrawCommand& a, const DrawCommand& b);
  static bool sameList(const List& a, const List& b);
  void carryOut(size_t upTo);
  void copy(const DrawCommand& c);
  static bool exactCommand(const DrawCommand& a, const DrawCommand& b);
  void carryOutOverBase();
  size_t basePrefix(int w, int h) const;
  bool makeBase(size_t upTo, int w, int h);
  void drawBase(int w, int h);
  void dropBase();

  SDL_Renderer* renderer_;
  bool software_ = false;
  float scale_ = 1.0f;
  List list_, shown_;       // this frame's list, and the one carried out last
  size_t carriedOut_ = 0;   // commands of this frame already carried out
  bool inFrame_ = false;    // between begin() and present(); outside, drawing is immediate
  bool shownValid_ = false;
  bool lastPresentDrew_ = false;
  size_t framesDrawn_ = 0;
  Uint32 baseFormat_ = 0;
  SDL_Texture* base_ = nullptr;
  int baseW_ = 0, baseH_ = 0;
  std::vector<DrawCommand> baseList_;  // what base_ holds drawn
  size_t framesOverBase_ = 0, basesMade_ = 0;
};

}  // namespace nook
